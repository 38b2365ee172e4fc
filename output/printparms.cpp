// Clearing the output device and the output fonts.
#include "output/printparms.h"

#include "model/printparms.h"

#include <cstring>

// Holds the page counts and the font dialogs' state, and resets the output device to empty strings
// and the fonts to zeroed records.
INT16 nPagesAcross = 0;
INT16 nPagesDown = 0;

LOGFONT lfWorkFont;
INT16 iFaceIndex = 0;
INT16 i1XFaceIndex = 0;
INT16 iTitleFaceIndex = 0;

void ClearOutputDevice(void) {
    szDevice[0] = '\0';
    szDriver[0] = '\0';
    szPort[0] = '\0';
}

void ResetOutputFonts(void) {
    iFaceIndex = 0;
    i1XFaceIndex = 0;
    iTitleFaceIndex = 0;
    memset(&lfWorkFont, 0, sizeof(LOGFONT));
    memset(&lf1XFont, 0, sizeof(LOGFONT));
    // Set after the memset, which would otherwise wipe the 6 by 12 size.
    lf1XFont.lfWidth = 6;
    lf1XFont.lfHeight = 12;
    memset(&lfTitleFont, 0, sizeof(LOGFONT));
}
