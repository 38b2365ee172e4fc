// The printing parameters and their start-up values.
#include "output/printparms.h"

#include <cstring>

char szDevice[DEVICENAMESIZE] = "";
char szPort[PORTNAMESIZE] = "";
char szDriver[DRIVERNAMESIZE] = "";

LOGFONT lf1XFont = {12, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""};
LOGFONT lfTitleFont;
INT16 n1XWidth = 6;
INT16 n1XHeight = 12;

POINT ptPageSize = {0, 0};
INT16 xPrintCell = 0;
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
    lf1XFont.lfWidth = 6;
    lf1XFont.lfHeight = 12;
    memset(&lfTitleFont, 0, sizeof(LOGFONT));
}
