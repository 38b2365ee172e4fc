// The output device and fonts: what output keeps beside the printing
// parameters of the chart, and their start-up values.
#pragma once

#include "model/printparms.h"
#include "platform/win16.h"

// The number of pages the chart covers with the current layout.
extern INT16 nPagesAcross;
extern INT16 nPagesDown;

// The font dialogs' working state.
extern LOGFONT lfWorkFont;
extern INT16 iFaceIndex;
extern INT16 i1XFaceIndex;
extern INT16 iTitleFaceIndex;

void ClearOutputDevice(void);
void ResetOutputFonts(void);
