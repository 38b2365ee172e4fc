// Device, logical and grid coordinates; the view origin.
#include "view/coords.h"

#include "model/chart.h"
#include "model/diagnostic.h"
#include "view/view.h"

// Translates positions between window pixels, MM_LOENGLISH units (hundredths of an inch) and grid
// cells, and holds the view offset those translations share. The window DCs used here get no
// origin of their own, so xOrigin and yOrigin are added after DPtoLP and subtracted before LPtoDP.
// Logical y grows upward, so a normalized rectangle has top as its larger y and is flipped on a
// copy before it reaches the system's rectangle routines. RecenterAfterZoom moves the offset
// through SetViewOrigin, which may refuse.
INT16 xOrigin = 0;
INT16 yOrigin = 0;

// A window DC in MM_LOENGLISH for one conversion.
static HDC GetConversionDC(HWND hWnd) {
    HDC hDC = GetDC(hWnd);
    // A common DC comes from GetDC with default attributes, one unit per pixel and y downward, so
    // the mode has to be set each time.
    if (hDC) SetMapMode(hDC, MM_LOENGLISH);
    return hDC;
}

// A failed conversion is reported but not returned, so callers carry on with whatever the points
// then hold.
static void DeviceToLogical(HWND hWnd, LPPOINT lpPoints, int nCount, LPCSTR lpszModule) {
    HDC hDC = GetConversionDC(hWnd);
    if (!DPtoLP(hDC, lpPoints, nCount)) {
        char szText[120];
        wsprintf(szText, "bResults = FALSE\nFunction: DPtoLP\nModule: %s", lpszModule);
        ReportDiagnostic(hWnd, szText);
    }
    ReleaseDC(hWnd, hDC);
}

static void LogicalToDevice(HWND hWnd, LPPOINT lpPoints, int nCount, LPCSTR lpszModule) {
    HDC hDC = GetConversionDC(hWnd);
    if (!LPtoDP(hDC, lpPoints, nCount)) {
        char szText[120];
        wsprintf(szText, "bResults = FALSE\nFunction: LPtoDP\nModule: %s", lpszModule);
        ReportDiagnostic(hWnd, szText);
    }
    ReleaseDC(hWnd, hDC);
}

void ConvertPointDPtoLP(HWND hWnd, LPPOINT lpPoint) {
    DeviceToLogical(hWnd, lpPoint, 1, "ConvertPointDPtoLP");
    // The offset is in logical units, so it is added only once the pixels are converted: with
    // xOrigin 200, a pixel that maps to 50 becomes 250.
    lpPoint->x = (INT16)(lpPoint->x + xOrigin);
    lpPoint->y = (INT16)(lpPoint->y + yOrigin);
}

void ConvertPointLPtoDP(HWND hWnd, LPPOINT lpPoint) {
    lpPoint->x = (INT16)(lpPoint->x - xOrigin);
    lpPoint->y = (INT16)(lpPoint->y - yOrigin);
    LogicalToDevice(hWnd, lpPoint, 1, "ConvertPointLPtoDP");
}

void ConvertRectDPtoLP(HWND hWnd, LPRECT lpRect) {
    // A RECT has the layout of two POINTs, left/top then right/bottom, so one call converts both
    // corners.
    DeviceToLogical(hWnd, (LPPOINT)lpRect, 2, "ConvertRectDPtoLP");
    lpRect->left = (INT16)(lpRect->left + xOrigin);
    lpRect->right = (INT16)(lpRect->right + xOrigin);
    lpRect->top = (INT16)(lpRect->top + yOrigin);
    lpRect->bottom = (INT16)(lpRect->bottom + yOrigin);
}

void ConvertRectLPtoDP(HWND hWnd, LPRECT lpRect) {
    lpRect->left = (INT16)(lpRect->left - xOrigin);
    lpRect->right = (INT16)(lpRect->right - xOrigin);
    lpRect->top = (INT16)(lpRect->top - yOrigin);
    lpRect->bottom = (INT16)(lpRect->bottom - yOrigin);
    LogicalToDevice(hWnd, (LPPOINT)lpRect, 2, "ConvertRectLPtoDP");
}

// Converting both ends and subtracting them cancels any constant offset, so the result is a pure
// length and the view origin plays no part.
void ConvertXDistanceDtoL(HWND hWnd, INT16* lpX) {
    POINT pt[2] = {{0, 0}, {*lpX, 0}};
    DeviceToLogical(hWnd, pt, 2, "ConvertXDistanceDtoL");
    *lpX = (INT16)(pt[1].x - pt[0].x);
}

// The ends are subtracted in the opposite order to x, because logical y falls as device y grows; a
// positive pixel height stays positive.
void ConvertYDistanceDtoL(HWND hWnd, INT16* lpY) {
    POINT pt[2] = {{0, 0}, {0, *lpY}};
    DeviceToLogical(hWnd, pt, 2, "ConvertYDistanceDtoL");
    *lpY = (INT16)(pt[0].y - pt[1].y);
}

void ConvertPointDPtoGrid(HWND hWnd, LPPOINT lpPoint) {
    ConvertPointDPtoLP(hWnd, lpPoint);
    // xCell is the step for both axes, here and in ConvertRectGridtoDP.
    PointToGrid(lpPoint, xCell);
}

void ConvertRectGridtoDP(HWND hWnd, LPRECT lpRect) {
    RectFromGrid(lpRect, xCell);
    ConvertRectLPtoDP(hWnd, lpRect);
}

// Rounds to the nearest multiple of nStep, with halves going to the larger value on both sides of
// zero. With step 10, 14 gives 10 and 15 gives 20, while -15 gives -10 and -16 gives -20. The
// remainder takes the sign of the value, hence the two branches.
void SnapToStep(INT16* lpValue, int nStep) {
    if (nStep == 0) return;
    int value = *lpValue;
    int r = value % nStep;
    if (r == 0) return;
    if (r > 0) {
        value = (2 * r < nStep) ? value - r : value + (nStep - r);
    } else {
        value = (-2 * r <= nStep) ? value - r : value - (nStep + r);
    }
    *lpValue = (INT16)value;
}

// Points and rectangles may lie unaligned inside packed records, so their
// members are snapped through aligned copies.
static INT16 Snapped(INT16 value, int nStep) {
    SnapToStep(&value, nStep);
    return value;
}

void SnapPoint(LPPOINT lpPoint, int nStep) {
    lpPoint->x = Snapped(lpPoint->x, nStep);
    lpPoint->y = Snapped(lpPoint->y, nStep);
}

void SnapRect(LPRECT lpRect, int nStep) {
    lpRect->left = Snapped(lpRect->left, nStep);
    lpRect->top = Snapped(lpRect->top, nStep);
    lpRect->right = Snapped(lpRect->right, nStep);
    lpRect->bottom = Snapped(lpRect->bottom, nStep);
}

void PointToGrid(LPPOINT lpPoint, int nStep) {
    if (nStep == 0) return;
    // Snapping first makes the division exact; otherwise it would cut toward zero, and 19 with
    // step 10 would give cell 1 instead of 2.
    SnapPoint(lpPoint, nStep);
    lpPoint->x = (INT16)(lpPoint->x / nStep);
    lpPoint->y = (INT16)(lpPoint->y / nStep);
}

void RectToGrid(LPRECT lpRect, int nStep) {
    if (nStep == 0) return;
    SnapRect(lpRect, nStep);
    lpRect->left = (INT16)(lpRect->left / nStep);
    lpRect->top = (INT16)(lpRect->top / nStep);
    lpRect->right = (INT16)(lpRect->right / nStep);
    lpRect->bottom = (INT16)(lpRect->bottom / nStep);
}

// A zero step collapses the point to 0,0 here, whereas PointToGrid leaves it unchanged.
void PointFromGrid(LPPOINT lpPoint, int nStep) {
    lpPoint->x = (INT16)(lpPoint->x * nStep);
    lpPoint->y = (INT16)(lpPoint->y * nStep);
    SnapPoint(lpPoint, nStep);
}

void RectFromGrid(LPRECT lpRect, int nStep) {
    lpRect->left = (INT16)(lpRect->left * nStep);
    lpRect->top = (INT16)(lpRect->top * nStep);
    lpRect->right = (INT16)(lpRect->right * nStep);
    lpRect->bottom = (INT16)(lpRect->bottom * nStep);
    SnapRect(lpRect, nStep);
}

void ObjectToGrid(LPOBJECT lpObject, int nStep) {
    RectToGrid(&lpObject->rcBound, nStep);
    PointToGrid(&lpObject->pt1, nStep);
    PointToGrid(&lpObject->pt2, nStep);
}

void ObjectFromGrid(LPOBJECT lpObject, int nStep) {
    RectFromGrid(&lpObject->rcBound, nStep);
    PointFromGrid(&lpObject->pt1, nStep);
    PointFromGrid(&lpObject->pt2, nStep);
}

// Orders the corners for logical coordinates: left <= right and top >= bottom.
void NormalizeRect(LPRECT lpRect) {
    INT16 t;
    if (lpRect->left > lpRect->right) {
        t = lpRect->left;
        lpRect->left = lpRect->right;
        lpRect->right = t;
    }
    if (lpRect->top < lpRect->bottom) {
        t = lpRect->top;
        lpRect->top = lpRect->bottom;
        lpRect->bottom = t;
    }
}

// All four edges count as inside. The rectangle must already be normalized, or no point may match.
BOOL PtInRectLP(LPRECT lpRect, int x, int y) {
    return lpRect->left <= x && x <= lpRect->right && lpRect->bottom <= y && y <= lpRect->top;
}

// Puts top at the smaller y, as the system's rectangle routines expect.
static void TopFirst(LPRECT lpRect) {
    if (lpRect->top > lpRect->bottom) {
        INT16 t = lpRect->top;
        lpRect->top = lpRect->bottom;
        lpRect->bottom = t;
    }
}

// TopFirst orders only top and bottom, so left <= right must already hold. IntersectRect excludes
// the right and larger-y edges, so rectangles that merely touch do not intersect.
BOOL RectsIntersect(LPRECT lpRect1, LPRECT lpRect2) {
    RECT rc1 = *lpRect1;
    RECT rc2 = *lpRect2;
    RECT rcResult;
    TopFirst(&rc1);
    TopFirst(&rc2);
    return IntersectRect(&rcResult, &rc1, &rc2);
}

// Inverting the same rectangle a second time restores the pixels. The DC must use logical units
// without the view origin, which is subtracted here.
void InvertRectLP(HDC hDC, LPRECT lpRect) {
    RECT rc = *lpRect;
    TopFirst(&rc);
    OffsetRect(&rc, -xOrigin, -yOrigin);
    InvertRect(hDC, &rc);
}

void GetClientSizeLP(HWND hWnd, INT16* lpWidth, INT16* lpHeight) {
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    *lpWidth = rcClient.right;
    *lpHeight = rcClient.bottom;
    ConvertXDistanceDtoL(hWnd, lpWidth);
    ConvertYDistanceDtoL(hWnd, lpHeight);
}

// The origin 0,0 is accepted without an edge check. Any other must satisfy -DRAWING_LIMIT < x <
// DRAWING_LIMIT - nWidth and nHeight - DRAWING_LIMIT < y < DRAWING_LIMIT, which keeps the whole
// window inside the drawing area.
int SetViewOrigin(HWND hWnd, int x, int y) {
    if (x == 0 && y == 0) {
        xOrigin = 0;
        yOrigin = 0;
        return 1;
    }
    INT16 nWidth, nHeight;
    GetClientSizeLP(hWnd, &nWidth, &nHeight);

    LPCSTR lpszEdge = NULL;
    if (x <= -DRAWING_LIMIT)
        lpszEdge =
            "For this magnification, you have reached the left edge of the drawing area. Zoom out if you want to continue to add shapes.";
    else if (x >= DRAWING_LIMIT - nWidth)
        lpszEdge =
            "For this magnification, you have reached the right edge of the drawing area.  Zoom out if you want to continue to add shapes.";
    else if (y >= DRAWING_LIMIT)
        lpszEdge =
            "For this magnification, you have reached the upper edge of the drawing area.  Zoom out if you want to continue to add shapes.";
    else if (y <= nHeight - DRAWING_LIMIT)
        lpszEdge =
            "For this magnification, you have reached the lower edge of the drawing area.  Zoom out if you want to continue to add shapes.";
    if (lpszEdge) {
        MessageBox(hWnd, lpszEdge, szAppName, MB_OK);
        return 0;
    }
    xOrigin = (INT16)x;
    yOrigin = (INT16)y;
    return 1;
}

// Keeps the chart point at the window's centre in place across a zoom; the old and new cell sizes
// must be set beforehand. With xOrigin 100, half width 300 and cells going from 10 to 20, the
// centre 400 moves to 800 and the new origin is 500.
int RecenterAfterZoom(HWND hWnd) {
    INT16 cx, cy;
    GetClientSizeLP(hWnd, &cx, &cy);
    cx = (INT16)(cx / 2);
    cy = (INT16)(cy / 2);
    // LONG keeps the products with the cell size below from overflowing 16 bits.
    LONG X = (LONG)cx + xOrigin;
    LONG Y = (LONG)yOrigin - cy;
    LONG x = (xPrevCell ? X * xCell / xPrevCell : X) - cx;
    LONG y = (yPrevCell ? Y * yCell / yPrevCell : Y) + cy;
    int iResult = SetViewOrigin(hWnd, (int)x, (int)y);
    // The limits derive the scroll positions from the origin, so they follow its change; ZoomState
    // is set to done even when the move was refused.
    if (iResult) AdjustChartLimits(hWnd);
    ZoomState = ZOOM_DONE;
    return iResult;
}
