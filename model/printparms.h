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

// The open output device, 0 when none: magnified text and a metafile's
// colours are taken from it while a chart goes to the device.
extern HDC hPrinterDC;

// Where the chart lies on the page grid (grid units), and the same in the
// units of view-page mode; New and the start clear the view's.
extern INT16 xPageOffset;
extern INT16 yPageOffset;
extern INT16 xViewOffset;
extern INT16 yViewOffset;
