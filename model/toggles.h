// The display toggles of the Special menu and the page-boundary setting:
// they travel with the chart in chart files.
#pragma once

#include "platform/win16.h"

extern INT16 bAutoArrows;
extern INT16 bFreeze;
extern INT16 bShowGrid;
extern INT16 bGuidelines;
extern INT16 bErrorMessages;
extern INT16 bShowMemory;
extern INT16 bShowCenter;
extern INT16 nPageBoundary;

// The most pages per side the page boundaries show (BNDSIZE offers 1 to 6).
#define MAXPAGEBOUNDARY 6
