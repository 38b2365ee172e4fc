// The screen font and cell size of each zoom level.
#include "render/render.h"

#include "model/diagnostic.h"
#include "view/view.h"

#include <cstring>

HFONT hScreenFont = 0;
INT16 ySysFontLine = 0;
INT16 xSysFontChar = 0;

static HFONT hPrevScreenFont = 0;

void RestoreScreenFont(HDC hDC);

// Cell size from a font's metrics: the cell is half as wide as a line is
// high, both even.
static void NormalizeCell(const TEXTMETRIC* lptm, INT16* lpxCell, INT16* lpyCell) {
    INT16 x = lptm->tmAveCharWidth;
    INT16 y = (INT16)(lptm->tmHeight + lptm->tmExternalLeading);
    if (2 * x < y) {
        if (y % 2) y++;
        x = (INT16)(y / 2);
    } else {
        if (x % 2) x++;
        y = (INT16)(2 * x);
    }
    *lpxCell = x;
    *lpyCell = y;
}

void ChangeFonts(HWND hWnd, HDC hDC) {
    xPrevCell = xCell;
    yPrevCell = yCell;

    // A second call within one paint (a zoom step undone) replaces the font
    // the first call selected.
    if (hScreenFont) RestoreScreenFont(hDC);

    int nHeight;
    switch (FontNumber) {
        case 5: nHeight = 2; break;
        case 6: nHeight = 6; break;
        case 7: nHeight = 8; break;
        case 8: nHeight = 12; break;
        case 9: nHeight = 24; break;
        case 10: nHeight = 48; break;
        case 11: nHeight = 96; break;
        default:
            ReportDiagnostic(hWnd, "Default case\nFunction: switch(FontNumber)\nModule: ChangeFonts");
            nHeight = 24;
            break;
    }

    TEXTMETRIC tm;
    GetTextMetrics(hDC, &tm);
    ySysFontLine = (INT16)(tm.tmHeight + tm.tmExternalLeading);
    xSysFontChar = tm.tmAveCharWidth;

    LOGFONT lf;
    memset(&lf, 0, sizeof(lf));
    lf.lfHeight = (INT16)nHeight;
    lf.lfPitchAndFamily = FIXED_PITCH;
    hScreenFont = CreateFontIndirect(&lf);
    hPrevScreenFont = (HFONT)SelectObject(hDC, hScreenFont);

    GetTextMetrics(hDC, &tm);
    NormalizeCell(&tm, &xCell, &yCell);

    switch (FontNumber) {
        case 5:
            xCell = 1;
            yCell = 2;
            break;
        case 6:
            xCell = 3;
            yCell = 6;
            break;
        case 7:
            xCell = 4;
            yCell = 8;
            break;
        default: break;
    }
}

// Puts the font that ChangeFonts replaced back and deletes the screen font.
void RestoreScreenFont(HDC hDC) {
    if (hPrevScreenFont) SelectObject(hDC, hPrevScreenFont);
    if (hScreenFont) DeleteObject(hScreenFont);
    hScreenFont = 0;
    hPrevScreenFont = 0;
}

void InitCellSize(HWND hWnd) {
    HDC hDC = GetDC(hWnd);
    SetMapMode(hDC, MM_LOENGLISH);
    TEXTMETRIC tm;
    GetTextMetrics(hDC, &tm);
    ReleaseDC(hWnd, hDC);

    NormalizeCell(&tm, &xCell, &yCell);
    xPrevCell = xCell;
    yPrevCell = yCell;
    if (xCell <= 4)
        FontNumber = 7;
    else if (xCell <= 9)
        FontNumber = 8;
    else if (xCell <= 18)
        FontNumber = 9;
    else if (xCell <= 36)
        FontNumber = 10;
    else
        FontNumber = 11;
    PrevFontNumber = FontNumber;
    ZoomState = ZOOM_STARTUP;
}
