// The printing parameters that travel with the chart in chart files: the
// output device, its fonts and the page layout last computed for it.
#pragma once

#include "platform/win16.h"

#define DEVICENAMESIZE 81
#define PORTNAMESIZE 31
#define DRIVERNAMESIZE 81

// The chosen device; an empty szDevice means none has been chosen.
extern char szDevice[DEVICENAMESIZE];
extern char szPort[PORTNAMESIZE];
extern char szDriver[DRIVERNAMESIZE];

// The output fonts: 1X text and the title face of the magnified texts, and
// the 1X character size as the device realises it.
extern LOGFONT lf1XFont;
extern LOGFONT lfTitleFont;
extern INT16 n1XWidth;
extern INT16 n1XHeight;

// Page layout, in the device's logical units (y of the page size negative).
extern POINT ptPageSize;
extern INT16 xPrintCell;
