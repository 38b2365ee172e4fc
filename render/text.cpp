// The text of every object: the title text of TEXT objects and the text
// inside shapes, its layout box, and the dotted frame that stands for a
// title when text cannot be shown.
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/printparms.h"
#include "render/render.h"
#include "render/shapes.h"

#include <cstring>

// Measures and draws the text of an object around its centre point pt1. DrawAllText cleans the
// text with CopyWithoutSoftBreaks, counts lines and longest line with CountTextLines, builds a box
// from those counts and the font's size, and hands it to DrawText. The caller must have the 1X
// font selected in the DC, because magnified fonts are sized from its metrics. When text is
// hidden, a TEXT object shows its rcBound as a dotted frame instead; SetUpText computes that
// rectangle. Tops are larger than bottoms throughout, since y grows upward.
void CountTextLines(LPCSTR lpText, int* lpnLines, int* lpnLongest) {
    int n = 1, nLongest = 0, nCurrent = 0;
    for (int i = 0; lpText[i]; i++) {
        char ch = lpText[i];
        if (ch == '\n') {
            // Only the line count changes here; the length run was already closed by the '\r' that
            // comes before '\n'.
            n++;
        } else if (ch == '\r') {
            if (nCurrent > nLongest) nLongest = nCurrent;
            nCurrent = 0;
            if (lpText[i + 1] == '\r') i++;
        } else {
            nCurrent++;
        }
    }
    if (nCurrent > nLongest) nLongest = nCurrent;
    // An even count keeps half the box a whole number of cells: 7 characters become 8, the box is
    // 10 cells wide and each half is 5.
    if (nLongest % 2) nLongest++;
    *lpnLines = n;
    *lpnLongest = nLongest;
}

// Drops each '\r' that another '\r' follows, so "A\r\r\nB" becomes "A\r\nB" and the wrapped line
// still breaks. lpDest must hold MAXOBJECTTEXT + 1 characters; longer text is cut there and still
// terminated.
void CopyWithoutSoftBreaks(LPSTR lpDest, LPCSTR lpText) {
    int n = 0;
    for (int i = 0; lpText[i] && n < MAXOBJECTTEXT; i++) {
        if (lpText[i] == '\r' && lpText[i + 1] == '\r') continue;
        lpDest[n++] = lpText[i];
    }
    lpDest[n] = '\0';
}

// Rectangle also fills with the DC's current brush, so the caller needs a null brush selected to
// get an outline only.
void DrawDottedFrame(HDC hDC, LPRECT lpRect) {
    HPEN hDotPen = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    HPEN hOldPen = (HPEN)SelectObject(hDC, hDotPen);
    Rectangle(hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    // The old pen goes back first, because a pen must not be deleted while it is selected in a DC.
    SelectObject(hDC, hOldPen);
    DeleteObject(hDotPen);
}

// The magnifications the text dialog gives; any other value (a damaged
// chart file) is drawn at 1X, so that no number makes a font larger than
// 6X of the zoom level's font.
static int DrawnMagnification(BYTE byTextMag) {
    switch (byTextMag) {
        case 2:
        case 4:
        case 5:
        // 5 is a code for half size, not a factor, so callers must test for it before multiplying.
        case 6: return byTextMag;
        default: return 1;
    }
}

// Creates the font of a magnified text, sized from the 1X font now in the
// DC: the output device's title font while printing, a fixed-pitch face on
// the screen.
static HFONT CreateMagnifiedFont(HWND hWnd, const TEXTMETRIC* lptm, int nMag, BOOL bOutputFont) {
    LOGFONT lf;
    if (bOutputFont) {
        // Copying the whole title font keeps its other attributes; only height and width are
        // replaced below.
        lf = lfTitleFont;
    } else {
        memset(&lf, 0, sizeof(lf));
        lf.lfPitchAndFamily = FIXED_PITCH;
    }
    if (nMag == 5) {
        lf.lfHeight = (INT16)(lptm->tmHeight / 2);
        lf.lfWidth = (INT16)(lptm->tmAveCharWidth / 2);
    } else {
        // A positive lfHeight asks for a cell height, which is also what tmHeight measures: at
        // magnification 2 a 16-unit font gives 32, while code 5 gives 8.
        lf.lfHeight = (INT16)(nMag * lptm->tmHeight);
        lf.lfWidth = (INT16)(nMag * lptm->tmAveCharWidth);
    }
    HFONT hLocalFont = CreateFontIndirect(&lf);
    if (hLocalFont == 0) {
        ReportDiagnostic(hWnd, "hLocalFont = NULL\nFunction: CreateFontIndirect\nModule: DrawAllText");
        return 0;
    }
    return hLocalFont;
}

void DrawAllText(HWND hWnd, HDC hDC, LPOBJECT lpObject, LPSTR lpText, int nCell, int xOrg, int yOrg, BOOL bShowText,
                 BOOL bOutputFont) {
    char szText[MAXOBJECTTEXT + 1];
    CopyWithoutSoftBreaks(szText, lpText ? lpText : "");
    SetBkMode(hDC, TRANSPARENT);

    if (!bShowText) {
        if (lpObject->byClass == TEXT) {
            // Works on a copy, so the stored rcBound keeps its chart coordinates while the frame
            // is shifted by the origin.
            RECT rc = lpObject->rcBound;
            rc.left = (INT16)(rc.left - xOrg);
            rc.right = (INT16)(rc.right - xOrg);
            rc.top = (INT16)(rc.top - yOrg);
            rc.bottom = (INT16)(rc.bottom - yOrg);
            DrawDottedFrame(hDC, &rc);
        }
        return;
    }

    TEXTMETRIC tm;
    if (!GetTextMetrics(hDC, &tm))
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: GetTextMetrics\nModule: DrawAllText");
    int nLines, nLongest;
    CountTextLines(szText, &nLines, &nLongest);

    int nMag = DrawnMagnification(lpObject->byTextMag);
    int W, H;
    HFONT hLocalFont = 0, hOldFont = 0;
    // nCell is the 1X character width, so a magnified text has to be measured again with its own
    // font selected. Both branches add two characters to the width as a margin.
    if (nMag == 1) {
        W = (nLongest + 2) * nCell;
        H = nLines * (tm.tmHeight + tm.tmExternalLeading);
    } else {
        hLocalFont = CreateMagnifiedFont(hWnd, &tm, nMag, bOutputFont);
        if (hLocalFont == 0) return;
        hOldFont = (HFONT)SelectObject(hDC, hLocalFont);
        TEXTMETRIC tmLocal;
        GetTextMetrics(hDC, &tmLocal);
        W = (nLongest + 2) * tmLocal.tmMaxCharWidth;
        H = nLines * (tmLocal.tmHeight + tmLocal.tmExternalLeading);
    }

    int px = W16(lpObject->pt1.x - xOrg), py = W16(lpObject->pt1.y - yOrg);
    RECT rc;
    rc.left = (INT16)(px - Div(W, 2));
    // With py = -100 and H = 40 the box runs from -80 at the top to -120 at the bottom.
    rc.top = (INT16)(py + Div(H, 2));
    rc.right = (INT16)(px + Div(W, 2));
    rc.bottom = (INT16)(py - Div(H, 2));
    // DT_NOPREFIX prints '&' as itself, and DT_NOCLIP lets text that outgrows the computed box
    // still show.
    UINT uFormat = DT_WORDBREAK | DT_NOCLIP | DT_EXTERNALLEADING | DT_NOPREFIX;
    if (lpObject->byStyle == TEXT_LEFT) {
        // The box has one spare cell on each side, so left-aligned text would start in the margin.
        // At 1X with 8 characters and nCell 10, W is 100 and the left edge moves from px - 50 to
        // px - 40.
        rc.left = (INT16)(rc.left + nCell);
        rc.right = (INT16)(rc.right + nCell);
    } else {
        uFormat |= DT_CENTER;
    }
    DrawText(hDC, szText, -1, &rc, uFormat);

    if (hLocalFont) {
        SelectObject(hDC, hOldFont);
        DeleteObject(hLocalFont);
    }
}

// Sets rcBound around pt1 from counts the caller supplies. With magnification 2, 8 characters and
// a unit of 10 the width is 2 * 10 * 10 = 200, so the box reaches 100 to each side.
void SetUpText(LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit) {
    int w = nChars > 30 ? nChars + 2 : nChars;
    int m = lpObject->byTextMag;
    int nWidth, nHeight;
    if (m == 5) {
        nWidth = W16(w * nUnit);
        nHeight = W16(nHalfLines * nUnit);
    } else {
        nWidth = W16(m * (w + 2) * nUnit);
        nHeight = W16(m * nHalfLines * nUnit);
    }
    lpObject->rcBound.left = (INT16)(lpObject->pt1.x - nWidth / 2);
    lpObject->rcBound.top = (INT16)(lpObject->pt1.y + nHeight / 2);
    lpObject->rcBound.right = (INT16)(lpObject->pt1.x + nWidth / 2);
    lpObject->rcBound.bottom = (INT16)(lpObject->pt1.y - nHeight / 2);
}
