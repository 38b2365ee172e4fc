// How far an object's drawing reaches: whether an object draws only inside
// a rectangle, so that a paint which has clipped that rectangle away may
// leave it out.
#include "render/render.h"
#include "render/shapes.h"
#include "view/coords.h"
#include "view/view.h"

#include <algorithm>

static BOOL InsideWithMargin(int left, int top, int right, int bottom, const RECT* lpInside) {
    // Two units inside, for the rounding between logical units and pixels.
    return left >= lpInside->left + 2 && right <= lpInside->right - 2 && top <= lpInside->top - 2 &&
           bottom >= lpInside->bottom + 2;
}

// Whether everything an undo object draws (its logical coordinates, drawn
// at the view origin) falls inside lpInside (logical units of the DC, y
// up, normalised). A line is drawn from its ends, its heads up to 3 cells
// from them. An outline is drawn in its box, but for parts a fixed number
// of cells from one side of it, however small the box (up to 13 from the
// left side for the two further families, up to 5 from any other side, 3
// for the other families), and parts up to a cell from its centre. Two
// cells and the pens go on top. A shown text is laid out in a box of its
// own around pt1; it is inside only when every paragraph fits that box's
// width (no word breaks it, so it draws as one line each, from the top of
// the box down), with a character and a line more around it for the
// glyphs. A magnified text is never taken as inside.
BOOL DrawsOnlyInside(const OBJECT* lpObject, LPCSTR lpText, BOOL bShowText, const TEXTMETRIC* lptm,
                        const RECT* lpInside) {
    const int c = xCell;
    RECT rc = lpObject->rcBound;
    NormalizeRect(&rc);
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    int left = L, top = T, right = R, bottom = B;
    auto Widen = [&](int l, int t, int r, int b) {
        left = std::min(left, l);
        top = std::max(top, t);
        right = std::max(right, r);
        bottom = std::min(bottom, b);
    };
    if (lpObject->byClass == LINE) {
        const POINT p1 = lpObject->pt1, p2 = lpObject->pt2;
        Widen(std::min(p1.x, p2.x) - 4 * c, std::max(p1.y, p2.y) + 4 * c, std::max(p1.x, p2.x) + 4 * c,
              std::min(p1.y, p2.y) - 4 * c);
    } else {
        const BOOL bMore = lpObject->byClass == MOREOBJECTS1 || lpObject->byClass == MOREOBJECTS2;
        const int kLeft = bMore ? 14 : 5, kOther = bMore ? 6 : 5;
        const int MX = (L + R) / 2, MY = (T + B) / 2;
        Widen(R - kOther * c, T, L + kLeft * c, B);
        Widen(L, B + kOther * c, R, T - kOther * c);
        Widen(MX - 2 * c, MY + 2 * c, MX + 2 * c, MY - 2 * c);
        Widen(lpObject->pt1.x, lpObject->pt1.y, lpObject->pt1.x, lpObject->pt1.y);
    }
    const int nPens = lpObject->byPenWidth + (lpObject->byFillPenWidth == 3 ? 0 : lpObject->byFillPenWidth);
    const int nMargin = 2 * c + nPens;
    if (!InsideWithMargin(left - xOrigin - nMargin, top - yOrigin + nMargin, right - xOrigin + nMargin,
                          bottom - yOrigin - nMargin, lpInside))
        return FALSE;
    if (lpObject->byClass == LINE || !bShowText) return TRUE;

    switch (lpObject->byTextMag) {
        case 2:
        case 4:
        case 5:
        case 6: return FALSE;
        default: break;
    }
    char szText[MAXOBJECTTEXT + 1];
    CopyWithoutSoftBreaks(szText, lpText ? lpText : "");
    int nLines, nLongest;
    CountTextLines(szText, &nLines, &nLongest);
    int nParagraphs = 1;
    for (const char* p = szText; *p; p++)
        if (*p == '\r' || *p == '\n') nParagraphs++;
    const int nLine = lptm->tmHeight + lptm->tmExternalLeading;
    const int W = (nLongest + 2) * c, H = nLines * nLine;
    const int px = lpObject->pt1.x - xOrigin, py = lpObject->pt1.y - yOrigin;
    if (W > 32767 || H > 32767 || px != (INT16)px || py != (INT16)py) return FALSE;
    // Each character one unit wider and two more units, for the rounding
    // of the box and the characters to pixels.
    if (nLongest * (lptm->tmMaxCharWidth + 1) + 2 > W) return FALSE;
    int xLeft = (INT16)(px - Div(W, 2)), xRight = (INT16)(px + Div(W, 2));
    const int yTop = (INT16)(py + Div(H, 2));
    if (lpObject->byStyle == TEXT_LEFT) {
        xLeft += c;
        xRight += c;
    }
    const int nChar = lptm->tmMaxCharWidth;
    return InsideWithMargin(xLeft - nChar, yTop + nLine, xRight + nChar, yTop - (nParagraphs + 1) * (nLine + 1),
                            lpInside);
}
