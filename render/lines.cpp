// Horizontal and vertical lines with their arrowheads, and the three special
// line types (double line, crossover hump, jog).
#include "model/chart.h"
#include "model/diagnostic.h"
#include "render/render.h"
#include "render/shapes.h"
#include "view/coords.h"

// Where a head sits: the tip P, the direction from the tip back along the
// line, and for the curved head the direction of its positive side.
typedef struct tagHEADFRAME {
    int Px, Py;
    int bx, by;  // back: one of (0, -1), (0, 1), (1, 0), (-1, 0)
    int sx, sy;  // the curved head's positive side
} HEADFRAME;

typedef struct tagLINEENDS {
    int X1, Y1, X2, Y2;
} LINEENDS;

static void GetLineEnds(LPOBJECT lpObject, int xOrg, int yOrg, LINEENDS* lpe) {
    lpe->X1 = W16(lpObject->pt1.x - xOrg);
    lpe->Y1 = W16(lpObject->pt1.y - yOrg);
    lpe->X2 = W16(lpObject->pt2.x - xOrg);
    lpe->Y2 = W16(lpObject->pt2.y - yOrg);
}

// FALSE for NOARROW and for a style outside the four directions.
static BOOL GetHeadFrame(int nStyle, const LINEENDS* e, HEADFRAME* f) {
    switch (nStyle) {
        case ARROWUP: *f = {e->X1, e->Y1, 0, -1, -1, 0}; return TRUE;
        case ARROWDOWN: *f = {e->X2, e->Y2, 0, 1, 1, 0}; return TRUE;
        case ARROWLEFT: *f = {e->X1, e->Y1, 1, 0, 0, -1}; return TRUE;
        case ARROWRIGHT: *f = {e->X2, e->Y2, -1, 0, 0, 1}; return TRUE;
        default: return FALSE;
    }
}

static BOOL IsVerticalStyle(int nStyle) { return nStyle == ARROWUP || nStyle == ARROWDOWN; }

// The point d back from the tip and e across the line: across means +x for
// vertical heads and +y for horizontal ones.
static POINT HeadPoint(const HEADFRAME* f, int d, int e) {
    POINT pt;
    BOOL bVertical = f->bx == 0;
    pt.x = (INT16)(f->Px + f->bx * d + (bVertical ? e : 0));
    pt.y = (INT16)(f->Py + f->by * d + (bVertical ? 0 : e));
    return pt;
}

static void DrawShaft(HDC hDC, const LINEENDS* e) {
    Move(hDC, e->X1, e->Y1);
    Line(hDC, e->X2, e->Y2);
}

// The shaft with its tip end stopped d back from the tip.
static void DrawShortShaft(HDC hDC, int nStyle, const LINEENDS* e, const HEADFRAME* f, int d) {
    POINT ptStop = HeadPoint(f, d, 0);
    if (nStyle == ARROWUP || nStyle == ARROWLEFT) {
        Move(hDC, ptStop.x, ptStop.y);
        Line(hDC, e->X2, e->Y2);
    } else {
        Move(hDC, e->X1, e->Y1);
        Line(hDC, ptStop.x, ptStop.y);
    }
}

// The sign across the line of a closed head's corner A (B is the other):
// left for UP, right for DOWN, lower for LEFT, upper for RIGHT.
static int ClosedCornerSide(int nStyle) { return (nStyle == ARROWUP || nStyle == ARROWLEFT) ? -1 : 1; }

// P, A, B, P; with a notch, P, A, N, B, P.
static void DrawHeadOutline(HDC hDC, int nStyle, const HEADFRAME* f, int hw, int len, int nNotch) {
    int a = ClosedCornerSide(nStyle);
    POINT pt[5];
    int n = 0;
    pt[n++] = HeadPoint(f, 0, 0);
    pt[n++] = HeadPoint(f, len, a * hw);
    if (nNotch) pt[n++] = HeadPoint(f, nNotch, 0);
    pt[n++] = HeadPoint(f, len, -a * hw);
    pt[n++] = HeadPoint(f, 0, 0);
    Polyline(hDC, pt, n);
}

void DRAWYLINES(int x, int y, LPSTR lpData) {
    INT16* iData = (INT16*)lpData;
    HDC hDC = (HDC)iData[LD_HDC];
    Move(hDC, x, y);
    Line(hDC, x, (LONG)iData[LD_B] + (LONG)iData[LD_DY] * x / iData[LD_DX]);
}

void DRAWXLINES(int x, int y, LPSTR lpData) {
    INT16* iData = (INT16*)lpData;
    HDC hDC = (HDC)iData[LD_HDC];
    Move(hDC, x, y);
    Line(hDC, (LONG)iData[LD_DX] * (y - iData[LD_B]) / iData[LD_DY], y);
}

// Fills a head with rows of lines: from ptFrom along to each base corner,
// one line per point to the side that joins that corner to the tip. nSteep
// is the slope of the sides (4 narrow, 2 wide).
static void FillHead(HDC hDC, int nStyle, const HEADFRAME* f, POINT ptFrom, int hw, int len, int nSteep) {
    BOOL bVertical = IsVerticalStyle(nStyle);
    FARPROC lpProc = MakeProcInstance((FARPROC)(bVertical ? DRAWYLINES : DRAWXLINES), hInst);
    int a = ClosedCornerSide(nStyle);
    for (int k = 0; k < 2; k++) {
        int side = k == 0 ? a : -a;
        POINT ptCorner = HeadPoint(f, len, side * hw);
        // The sign of the side's slope: the corner lies len back and hw
        // across from the tip, so the slope is back * side.
        int sign = side * (f->bx + f->by);
        INT16 iData[4];
        iData[LD_HDC] = (INT16)hDC;
        iData[LD_DX] = (INT16)(bVertical ? 1 : nSteep);
        iData[LD_DY] = (INT16)(bVertical ? sign * nSteep : sign);
        iData[LD_B] = (INT16)(f->Py - (LONG)iData[LD_DY] * f->Px / iData[LD_DX]);
        LineDDA(ptFrom.x, ptFrom.y, ptCorner.x, ptCorner.y, lpProc, (LPSTR)iData);
    }
    FreeProcInstance(lpProc);
}

static void ReportStyle(HWND hWnd, LPCSTR lpszModule) {
    char szText[120];
    wsprintf(szText, "Default case\nFunction: switch(lpObject->byStyle)\nModule: %s", lpszModule);
    ReportDiagnostic(hWnd, szText);
}

void DrawStickArrow(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int hw, int len) {
    LINEENDS e;
    HEADFRAME f;
    GetLineEnds(lpObject, xOrg, yOrg, &e);
    DrawShaft(hDC, &e);
    int nStyle = lpObject->byStyle;
    if (nStyle == NOARROW) return;
    if (!GetHeadFrame(nStyle, &e, &f)) {
        ReportStyle(hWnd, "DrawStickArrow");
        return;
    }
    // Corner A: left for UP, right for DOWN, upper for LEFT and RIGHT.
    int a = nStyle == ARROWUP ? -1 : 1;
    POINT ptA = HeadPoint(&f, len, a * hw), ptB = HeadPoint(&f, len, -a * hw);
    Move(hDC, ptA.x, ptA.y);
    Line(hDC, f.Px, f.Py);
    Move(hDC, ptB.x, ptB.y);
    Line(hDC, f.Px, f.Py);
}

void DrawSolidArrow(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int hw, int len) {
    LINEENDS e;
    HEADFRAME f;
    GetLineEnds(lpObject, xOrg, yOrg, &e);
    int nStyle = lpObject->byStyle;
    if (nStyle == NOARROW) {
        DrawShaft(hDC, &e);
        return;
    }
    if (!GetHeadFrame(nStyle, &e, &f)) {
        ReportStyle(hWnd, "DrawSolidArrow");
        return;
    }
    DrawShortShaft(hDC, nStyle, &e, &f, len);
    DrawHeadOutline(hDC, nStyle, &f, hw, len, 0);
}

// The narrow and wide filled heads: full shaft, fill, outline.
static void DrawFilledHead(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int hw, int len, int nSteep,
                           LPCSTR lpszModule) {
    LINEENDS e;
    HEADFRAME f;
    GetLineEnds(lpObject, xOrg, yOrg, &e);
    DrawShaft(hDC, &e);
    HPEN hOldPen = 0, hFillPen = 0;
    SelectFillPen(hWnd, hDC, lpObject, &hOldPen, &hFillPen);
    int nStyle = lpObject->byStyle;
    if (GetHeadFrame(nStyle, &e, &f)) {
        FillHead(hDC, nStyle, &f, HeadPoint(&f, len, 0), hw, len, nSteep);
        DrawHeadOutline(hDC, nStyle, &f, hw, len, 0);
    } else if (nStyle != NOARROW) {
        ReportStyle(hWnd, lpszModule);
    }
    RestoreFillPen(hDC, lpObject, hOldPen, hFillPen);
}

void DrawBSFilled(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int hw, int len) {
    DrawFilledHead(hWnd, hDC, lpObject, xOrg, yOrg, hw, len, 4, "DrawBSFilled");
}

void DrawBWFilled(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int hw, int len) {
    DrawFilledHead(hWnd, hDC, lpObject, xOrg, yOrg, hw, len, 2, "DrawBWFilled");
}

void DrawArrowArrow(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int s) {
    LINEENDS e;
    HEADFRAME f;
    GetLineEnds(lpObject, xOrg, yOrg, &e);
    int nStyle = lpObject->byStyle;
    if (nStyle == NOARROW) {
        DrawShaft(hDC, &e);
        return;
    }
    if (!GetHeadFrame(nStyle, &e, &f)) {
        ReportDiagnostic(hWnd, "Default case\nFunction: switch(lpObject->byStyle\nModule: DrawArrowArrow");
        return;
    }
    int nNotch = 9 * s / 8;
    DrawShortShaft(hDC, nStyle, &e, &f, nNotch);
    DrawHeadOutline(hDC, nStyle, &f, 3 * s / 8, 3 * s / 2, nNotch);
}

void DrawBAFilled(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int s) {
    LINEENDS e;
    HEADFRAME f;
    GetLineEnds(lpObject, xOrg, yOrg, &e);
    DrawShaft(hDC, &e);
    HPEN hOldPen = 0, hFillPen = 0;
    SelectFillPen(hWnd, hDC, lpObject, &hOldPen, &hFillPen);
    int nStyle = lpObject->byStyle;
    if (GetHeadFrame(nStyle, &e, &f)) {
        int hw = 3 * s / 8, len = 3 * s / 2, nNotch = 9 * s / 8;
        FillHead(hDC, nStyle, &f, HeadPoint(&f, nNotch, 0), hw, len, 4);
        DrawHeadOutline(hDC, nStyle, &f, hw, len, nNotch);
    } else if (nStyle != NOARROW) {
        ReportStyle(hWnd, "DrawBAFilled");
    }
    RestoreFillPen(hDC, lpObject, hOldPen, hFillPen);
}

// The curved open head: one 14-point polyline from the tip round to the tip,
// in tenths of s (side, back).
static void DrawCurvedHead(HDC hDC, const HEADFRAME* f, int s) {
    static const int A[14] = {0, 1, 2, 3, 5, 7, 1, -1, -7, -5, -3, -2, -1, 0};
    static const int D[14] = {0, 6, 10, 13, 17, 20, 19, 19, 20, 17, 13, 10, 6, 0};
    POINT pt[14];
    for (int k = 0; k < 14; k++) {
        int a = A[k] * s / 10, d = D[k] * s / 10;
        pt[k].x = (INT16)(f->Px + f->bx * d + f->sx * a);
        pt[k].y = (INT16)(f->Py + f->by * d + f->sy * a);
    }
    Polyline(hDC, pt, 14);
}

void DrawBigOpen(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int s) {
    LINEENDS e;
    HEADFRAME f;
    GetLineEnds(lpObject, xOrg, yOrg, &e);
    int nStyle = lpObject->byStyle;
    BOOL bSolid = lpObject->byPenStyle == PS_SOLID;
    HPEN hOldPen = 0, hFillPen = 0;
    if (nStyle == NOARROW) {
        DrawShaft(hDC, &e);
        if (!bSolid) {
            SelectFillPen(hWnd, hDC, lpObject, &hOldPen, &hFillPen);
            RestoreFillPen(hDC, lpObject, hOldPen, hFillPen);
        }
        return;
    }
    if (!GetHeadFrame(nStyle, &e, &f)) {
        ReportStyle(hWnd, "DrawBigOpen");
        return;
    }
    POINT ptStop = HeadPoint(&f, 19 * s / 10, 0);
    if (nStyle == ARROWUP) {
        Move(hDC, e.X2, e.Y2);
        Line(hDC, ptStop.x, ptStop.y);
    } else {
        DrawShortShaft(hDC, nStyle, &e, &f, 19 * s / 10);
    }
    if (!bSolid) SelectFillPen(hWnd, hDC, lpObject, &hOldPen, &hFillPen);
    DrawCurvedHead(hDC, &f, s);
    if (!bSolid) RestoreFillPen(hDC, lpObject, hOldPen, hFillPen);
}

// Type w: two lines half a cell either side of the line.
static void DrawDoubleLine(HDC hDC, const LINEENDS* e, BOOL bVertical, int v) {
    int d = v / 2;
    int dx = bVertical ? d : 0, dy = bVertical ? 0 : d;
    Move(hDC, e->X1 - dx, e->Y1 + dy);
    Line(hDC, e->X2 - dx, e->Y2 + dy);
    Move(hDC, e->X1 + dx, e->Y1 - dy);
    Line(hDC, e->X2 + dx, e->Y2 - dy);
}

// The mid-point of the line moved to the nearest multiple of the cell.
static void GetSnappedMiddle(const LINEENDS* e, BOOL bVertical, int v, INT16* lpmx, INT16* lpmy) {
    *lpmx = (INT16)(bVertical ? e->X1 : Div(e->X1 + e->X2, 2));
    *lpmy = (INT16)(bVertical ? Div(e->Y1 + e->Y2, 2) : e->Y1);
    SnapToStep(lpmx, v);
    SnapToStep(lpmy, v);
}

// Type x: a half-circle hump of diameter v at the middle.
static void DrawHumpLine(HDC hDC, const LINEENDS* e, BOOL bVertical, int v) {
    INT16 mx, my;
    GetSnappedMiddle(e, bVertical, v, &mx, &my);
    int h = v / 2;
    Move(hDC, e->X1, e->Y1);
    if (bVertical) {
        Line(hDC, e->X1, my + h);
        DrawArc(hDC, mx - h, my + h, mx + h, my - h, mx, my + h, mx, my - h);
        Move(hDC, e->X1, my - h);
    } else {
        Line(hDC, mx - h, e->Y1);
        DrawArc(hDC, mx - h, my + h, mx + h, my - h, mx + h, my, mx - h, my);
        Move(hDC, mx + h, e->Y1);
    }
    Line(hDC, e->X2, e->Y2);
}

// Type y: the line steps aside by one cell at the middle.
static void DrawJogLine(HDC hDC, const LINEENDS* e, BOOL bVertical, int v) {
    INT16 mx, my;
    GetSnappedMiddle(e, bVertical, v, &mx, &my);
    Move(hDC, e->X1, e->Y1);
    if (bVertical) {
        Line(hDC, e->X1, my);
        Line(hDC, e->X1 + v, my + v);
        Line(hDC, e->X2 + v, e->Y2);
    } else {
        Line(hDC, mx, e->Y1);
        Line(hDC, mx - v, e->Y1 + v);
        Line(hDC, e->X2, e->Y2 + v);
    }
}

static BOOL DrawSpecialLine(HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int v) {
    LINEENDS e;
    GetLineEnds(lpObject, xOrg, yOrg, &e);
    BOOL bVertical = lpObject->pt1.x == lpObject->pt2.x;
    switch (lpObject->byType) {
        case 101: DrawShaft(hDC, &e); return TRUE;
        case 121: DrawDoubleLine(hDC, &e, bVertical, v); return TRUE;
        case 122: DrawHumpLine(hDC, &e, bVertical, v); return TRUE;
        case 123: DrawJogLine(hDC, &e, bVertical, v); return TRUE;
        default: return FALSE;
    }
}

void DrawAllLines(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int nCell) {
    int v = nCell;
    if (DrawSpecialLine(hDC, lpObject, xOrg, yOrg, v)) return;
    switch (lpObject->byType) {
        case 100: DrawStickArrow(hWnd, hDC, lpObject, xOrg, yOrg, 3 * v / 8, 3 * v / 2); break;
        case 102: DrawStickArrow(hWnd, hDC, lpObject, xOrg, yOrg, 3 * v / 4, 3 * v); break;
        case 103: DrawStickArrow(hWnd, hDC, lpObject, xOrg, yOrg, v / 2, v); break;
        case 104: DrawStickArrow(hWnd, hDC, lpObject, xOrg, yOrg, v, 2 * v); break;
        case 105: DrawSolidArrow(hWnd, hDC, lpObject, xOrg, yOrg, 3 * v / 8, 3 * v / 2); break;
        case 106: DrawBSFilled(hWnd, hDC, lpObject, xOrg, yOrg, 3 * v / 8, 3 * v / 2); break;
        case 107: DrawSolidArrow(hWnd, hDC, lpObject, xOrg, yOrg, 3 * v / 4, 3 * v); break;
        case 108: DrawBSFilled(hWnd, hDC, lpObject, xOrg, yOrg, 3 * v / 4, 3 * v); break;
        case 109: DrawSolidArrow(hWnd, hDC, lpObject, xOrg, yOrg, v / 2, v); break;
        case 110: DrawBWFilled(hWnd, hDC, lpObject, xOrg, yOrg, v / 2, v); break;
        case 111: DrawSolidArrow(hWnd, hDC, lpObject, xOrg, yOrg, v / 4, v / 2); break;
        case 112: DrawBWFilled(hWnd, hDC, lpObject, xOrg, yOrg, v / 4, v / 2); break;
        case 113: DrawArrowArrow(hWnd, hDC, lpObject, xOrg, yOrg, v); break;
        case 114: DrawBAFilled(hWnd, hDC, lpObject, xOrg, yOrg, v); break;
        case 115: DrawArrowArrow(hWnd, hDC, lpObject, xOrg, yOrg, 2 * v); break;
        case 116: DrawBAFilled(hWnd, hDC, lpObject, xOrg, yOrg, 2 * v); break;
        case 117: DrawSolidArrow(hWnd, hDC, lpObject, xOrg, yOrg, v, 2 * v); break;
        case 118: DrawBWFilled(hWnd, hDC, lpObject, xOrg, yOrg, v, 2 * v); break;
        case 119: DrawBigOpen(hWnd, hDC, lpObject, xOrg, yOrg, v); break;
        case 120: DrawBigOpen(hWnd, hDC, lpObject, xOrg, yOrg, 10 * v / 7); break;
        default:
            DrawStickArrow(hWnd, hDC, lpObject, xOrg, yOrg, 3 * v / 8, 3 * v / 2);
            ReportDiagnostic(hWnd, "Default case\nFunction: switch(lpObject->byType)\nModule: DrawAllLines");
            break;
    }
}
