// The one routine through which every shape reaches a device, its pens and
// colours, and the sizing of shapes around their text.
#include "render/render.h"

#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/printparms.h"
#include "model/toggles.h"
#include "render/shapes.h"
#include "view/coords.h"
#include "view/view.h"

// Turns a stored colour index, 20 to 30, into a colour. The three mixtures with a partial channel
// go through GetNearestColor, so their result depends on the device; the others are returned as
// they are. An unknown index is reported and drawn black.
COLORREF UnPackPenColor(HWND hWnd, HDC hDC, BYTE byPenColor) {
    // A metafile has no colours of its own: the output device is asked.
    if (bMetaFile) hDC = hPrinterDC;
    switch (byPenColor) {
        case 20: return RGB(0, 0, 0);
        case 21: return RGB(255, 0, 0);
        case 22: return GetNearestColor(hDC, RGB(255, 128, 0));
        case 23: return RGB(255, 255, 0);
        case 24: return RGB(0, 255, 0);
        case 25: return RGB(0, 255, 255);
        case 26: return RGB(0, 0, 255);
        case 27: return RGB(255, 0, 255);
        case 28: return GetNearestColor(hDC, RGB(128, 0, 255));
        case 29: return GetNearestColor(hDC, RGB(255, 192, 0));
        case 30: return RGB(255, 255, 255);
        default:
            ReportDiagnostic(hWnd, "Got the default\nFunction: switch(byPenColor)\nModule: UnPackPenColor");
            return RGB(0, 0, 0);
    }
}

// A fill pen width of 3 means no pen is made and neither output handle is written. RestoreFillPen
// tests the same field, so the object's width must not change between the two calls.
void SelectFillPen(HWND hWnd, HDC hDC, LPOBJECT lpObject, HPEN* lphOldPen, HPEN* lphFillPen) {
    if (lpObject->byFillPenWidth == 3) return;
    *lphFillPen = CreatePen(PS_SOLID, lpObject->byFillPenWidth, UnPackPenColor(hWnd, hDC, lpObject->byPenColor));
    *lphOldPen = (HPEN)SelectObject(hDC, *lphFillPen);
}

void RestoreFillPen(HDC hDC, LPOBJECT lpObject, HPEN hOldPen, HPEN hFillPen) {
    if (lpObject->byFillPenWidth == 3 || bMetaFile) return;
    SelectObject(hDC, hOldPen);
    DeleteObject(hFillPen);
}

// Selects the object's outline pen, lets the routine for its class draw the shape, then adds text
// and guidelines on top. An unknown class is reported, yet its text is still drawn.
void DrawLogicalObject(HWND hWnd, HDC hDC, LPOBJECT lpObject, LPSTR lpText, int xOrg, int yOrg, BOOL bShowText,
                       BOOL bLargeView, int nCell, BOOL bOutputFont) {
    HPEN hPen = CreatePen(lpObject->byPenStyle, lpObject->byPenWidth, UnPackPenColor(hWnd, hDC, lpObject->byPenColor));
    HPEN hOldPen = (HPEN)SelectObject(hDC, hPen);

    BYTE byClass = lpObject->byClass;
    switch (byClass) {
        case RECTANGLE: DrawAllRects(hWnd, hDC, lpObject, lpText, xOrg, yOrg, nCell); break;
        case DECISION: DrawAllDecs(hWnd, hDC, lpObject, xOrg, yOrg, nCell); break;
        case CIRCLE: DrawAllCircles(hWnd, hDC, lpObject, xOrg, yOrg, nCell); break;
        case LINE: DrawAllLines(hWnd, hDC, lpObject, xOrg, yOrg, nCell); break;
        case TEXT: DrawAllText(hWnd, hDC, lpObject, lpText, nCell, xOrg, yOrg, bShowText, bOutputFont); break;
        case MOREOBJECTS1: DrawAllObj1(hWnd, hDC, lpObject, xOrg, yOrg, nCell); break;
        case MOREOBJECTS2: DrawAllObj2(hWnd, hDC, lpObject, xOrg, yOrg, nCell); break;
        default:
            ReportDiagnostic(hWnd, "Default case\nFunction: switch(lpObject->byClass)\nModule: DrawLogicalObject");
            break;
    }

    // The shape's own text, centred on pt1 over the outline.
    if (byClass != LINE && byClass != TEXT)
        DrawAllText(hWnd, hDC, lpObject, lpText, nCell, xOrg, yOrg, bShowText, bOutputFont);

    // Lines and text objects get no guidelines; for the rest, DrawGuidelines also checks
    // bGuidelines.
    if (bLargeView && byClass != LINE && byClass != TEXT) DrawGuidelines(hDC, lpObject);

    // The old pen goes back first, because a pen must not be deleted while it is selected into a
    // DC.
    SelectObject(hDC, hOldPen);
    DeleteObject(hPen);
}

// Draws four short red ticks inward from the middles of the bounding rectangle's edges. Y grows
// upwards here, so top is the larger value. With xCell 16, origin 0 and a rectangle from -40 to 40
// across and 20 to -20 down, the left tick runs from x -38 to -32 and the top one from y 18 to 12.
void DrawGuidelines(HDC hDC, LPOBJECT lpObject) {
    if (!bGuidelines) return;
    // Width 0 gives a line one pixel wide in every mapping mode.
    HPEN hPen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    HPEN hOldPen = (HPEN)SelectObject(hDC, hPen);
    const RECT& rc = lpObject->rcBound;
    int h = xCell / 2;
    // The sum is cut to 16 bits before it is halved, so opposite edges must add up to a value
    // within the INT16 range.
    int midX = (INT16)(rc.left + rc.right) / 2 - xOrigin;
    int midY = (INT16)(rc.top + rc.bottom) / 2 - yOrigin;
    MoveTo(hDC, rc.left - xOrigin + 2, midY);
    LineTo(hDC, rc.left + h - xOrigin, midY);
    MoveTo(hDC, rc.right - h - xOrigin, midY);
    LineTo(hDC, rc.right - xOrigin - 2, midY);
    MoveTo(hDC, midX, rc.top - yOrigin - 2);
    LineTo(hDC, midX, rc.top - h - yOrigin);
    MoveTo(hDC, midX, rc.bottom + h - yOrigin);
    LineTo(hDC, midX, rc.bottom - yOrigin + 2);
    SelectObject(hDC, hOldPen);
    DeleteObject(hPen);
}

// Centres a rectangle on pt1, sized from the text plus a margin of mx and my units on each side.
// For 10 characters, 4 half-lines, unit 8, margins of 1 and pt1 at (100, -50), the half sizes are
// 48 and 24, giving left 52, top -26, right 148 and bottom -74.
void SetUpRect(LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit, int mx, int my) {
    // Text longer than 30 characters gets two more units of width: 30 counts as 30, but 31 as 33.
    INT16 w = (INT16)(nChars <= 30 ? nChars : nChars + 2);
    // The product is cut to 16 bits before halving, so unit times width has to stay below 32768.
    INT16 hw = (INT16)((INT16)(nUnit * (w + 2 * mx)) / 2);
    INT16 hh = (INT16)((INT16)(nUnit * (nHalfLines + 2 * my)) / 2);
    lpObject->rcBound.left = (INT16)(lpObject->pt1.x - hw);
    lpObject->rcBound.top = (INT16)(lpObject->pt1.y + hh);
    lpObject->rcBound.right = (INT16)(lpObject->pt1.x + hw);
    lpObject->rcBound.bottom = (INT16)(lpObject->pt1.y - hh);
}

// Hands the sizing to the routine for the object's class. LINE has no case, so a line passed here
// is reported and gets the plain rectangle with margins of 1.
void SetUpBoundingRect(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit) {
    switch (lpObject->byClass) {
        case RECTANGLE: SetUpAllRects(hWnd, lpObject, nChars, nHalfLines, nUnit); break;
        case DECISION: SetUpAllDecs(hWnd, lpObject, nChars, nHalfLines, nUnit); break;
        case CIRCLE: SetUpAllCircles(hWnd, lpObject, nChars, nHalfLines, nUnit); break;
        case TEXT: SetUpText(lpObject, nChars, nHalfLines, nUnit); break;
        case MOREOBJECTS1: SetUpAllObj1(hWnd, lpObject, nChars, nHalfLines, nUnit); break;
        case MOREOBJECTS2: SetUpAllObj2(hWnd, lpObject, nChars, nHalfLines, nUnit); break;
        default:
            ReportDiagnostic(hWnd, "Default case\nFunction: switch(lpObject->byClass)\nModule: SetUpBoundingRect");
            SetUpRect(lpObject, nChars, nHalfLines, nUnit, 1, 1);
            break;
    }
}

// Sizes a sample shape around the point (0, 0). nHalfHeight is expected to be negative, since y
// grows upwards: the code negates it to get the top edge. A line's bounds are left untouched.
void SetUpSampleRect(LPOBJECT lpObject, int nHalfWidth, int nHalfHeight, int nInset) {
    int a = nHalfWidth;
    int b = nHalfHeight;
    int c = nInset;
    BYTE byClass = lpObject->byClass;
    BYTE byType = lpObject->byType;
    if (byClass == LINE) return;
    // These shapes get a square fitted to the smaller half size. With 60, -40 and an inset of 10,
    // s is 40 - 5 = 35, so the edges lie at -35 and 35 both ways.
    if (byClass == CIRCLE ||
        (byClass == MOREOBJECTS2 && (byType == 163 || byType == 164 || byType == 166 || byType == 167))) {
        INT16 s = (INT16)((a < -b ? a : -b) - c / 2);
        lpObject->rcBound.left = (INT16)-s;
        lpObject->rcBound.top = s;
        lpObject->rcBound.right = s;
        lpObject->rcBound.bottom = (INT16)-s;
        return;
    }
    int i = c / 2;
    // The two decision types are inset further. With the same 60, -40 and 10, the usual inset of 5
    // gives right 55 and top 35, type 70 gives 50 and 30, and type 71 gives 45 and 25.
    if (byClass == DECISION && byType == 70) i = c;
    if (byClass == DECISION && byType == 71) i = 3 * c / 2;
    lpObject->rcBound.left = (INT16)(i - a);
    lpObject->rcBound.top = (INT16) - (i + b);
    lpObject->rcBound.right = (INT16)(a - i);
    lpObject->rcBound.bottom = (INT16)(i + b);
}
