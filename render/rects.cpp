// The rectangle family, the shading of solid bands and the two polylines
// that stand in for arcs on plotters.
#include "model/chart.h"
#include "model/diagnostic.h"
#include "render/render.h"
#include "render/shapes.h"

// Draws and sizes the rectangle shapes, byType 10 to 33, in logical units whose y grows upwards,
// so T lies above B and T - c is inside the box. DrawAllRects reduces the object's bounds to a
// SHAPEGEOM, offers the type to DrawRectLines, and passes what that declines to the curved, shaded
// or boxed drawers. Solid bands go through LineDDA to SHADEXPROC, which learns its DC and row
// length from hdcShade and iShadeLength, so both must be set before LineDDA runs. SetUpAllRects
// switches on the same type numbers, so a new shape needs a case in both halves.
HDC hdcShade = 0;
INT16 iShadeLength = 0;
INT16 iArcEnlarge = 0;

void GetShapeGeometry(LPOBJECT lpObject, int xOrg, int yOrg, int nCell, SHAPEGEOM* lpg) {
    lpg->L = W16(lpObject->rcBound.left - xOrg);
    lpg->T = W16(lpObject->rcBound.top - yOrg);
    lpg->R = W16(lpObject->rcBound.right - xOrg);
    lpg->B = W16(lpObject->rcBound.bottom - yOrg);
    lpg->c = nCell;
    lpg->W = W16(lpg->R - lpg->L);
    // Top minus bottom, because y grows upwards; this keeps H positive for a normalized rectangle.
    lpg->H = W16(lpg->T - lpg->B);
    // Div truncates towards zero, so L = -3 and R = 0 give -1, not -2.
    lpg->MX = Div(lpg->L + lpg->R, 2);
    lpg->MY = Div(lpg->T + lpg->B, 2);
}

BOOL IsPlotter(HDC hDC) { return GetDeviceCaps(hDC, TECHNOLOGY) == DT_PLOTTER && !bMetaFile; }

// One shading row per point of the band's left edge.
void SHADEXPROC(int x, int y, LPSTR lpData) {
    (void)lpData;
    Move(hdcShade, x, y);
    Line(hdcShade, x + iShadeLength, y);
}

// The outline of a rectangle: one Rectangle call for a wide pen, so that its
// corners are square, four lines for a thin one.
static void DrawBox(HDC hDC, int l, int t, int r, int b, int w) {
    // Rectangle also fills the inside with the DC's current brush, whereas the four lines leave
    // the inside untouched.
    if (w != 0) {
        Rectangle(hDC, W16(l), W16(t), W16(r), W16(b));
        return;
    }
    Move(hDC, l, t);
    Line(hDC, r, t);
    Line(hDC, r, b);
    Line(hDC, l, b);
    Line(hDC, l, t);
}

// (x0, y0) is the top end of the diameter, not the centre. X and Y are hundredths of r, with Y
// running down to 200, and bRight picks the side of the bulge. With x0 = 100, y0 = 200, r = 50 and
// bRight set, point 7 is (150, 150) and point 14 is (100, 100).
void PolySemicircle(HDC hDC, int x0, int y0, int r, BOOL bRight) {
    static const int X[15] = {0, 20, 40, 60, 80, 92, 98, 100, 98, 92, 80, 60, 40, 20, 0};
    static const int Y[15] = {0, 2, 8, 20, 40, 60, 80, 100, 120, 140, 160, 180, 192, 198, 200};
    LONG g = bRight ? 1 : -1;
    POINT pt[15];
    for (int k = 0; k < 15; k++) {
        pt[k].x = (INT16)((100L * x0 + g * r * X[k]) / 100);
        pt[k].y = (INT16)((100L * y0 - (LONG)r * Y[k]) / 100);
    }
    Polyline(hDC, pt, 15);
}

// X is a percentage of the width and Y hundredths of h, so the curve climbs almost 2h by the last
// table entry, and the caller should pass y1 = y0 + 2h for a smooth end. From (0, 0) to (200, 20)
// with h = 10, point 6 is (100, 10) and point 11 is (180, 19).
void PolyWave(HDC hDC, int x0, int y0, int x1, int y1, int h) {
    static const int X[12] = {0, 10, 20, 30, 40, 45, 50, 55, 60, 70, 80, 90};
    static const int Y[12] = {0, 4, 12, 24, 48, 68, 100, 132, 152, 176, 188, 196};
    LONG D = W16(x1 - x0);
    POINT pt[13];
    for (int k = 0; k < 12; k++) {
        pt[k].x = (INT16)((100L * x0 + D * X[k]) / 100);
        pt[k].y = (INT16)((100L * y0 + (LONG)h * Y[k]) / 100);
    }
    // The end point is taken straight from the arguments, so rounding cannot keep the wave from
    // meeting the side line.
    pt[12].x = (INT16)x1;
    pt[12].y = (INT16)y1;
    Polyline(hDC, pt, 13);
}

// Types d and u: the box inset by a cell and two solid bands beside it.
static void DrawShadedBox(HWND hWnd, HDC hDC, LPOBJECT lpObject, const SHAPEGEOM* g, BOOL bUpper) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c;
    // The outline is drawn before SelectFillPen, so that it gets the shape's own pen rather than
    // the fill pen.
    DrawBox(hDC, L + c, T - c, R - c, B + c, lpObject->byPenWidth);

    HPEN hOldPen = 0, hFillPen = 0;
    hdcShade = hDC;
    FARPROC lpProc = MakeProcInstance((FARPROC)SHADEXPROC, hInst);
    SelectFillPen(hWnd, hDC, lpObject, &hOldPen, &hFillPen);
    // Rows start at L + 2c and end at R. With L = 0, R = 200, T = 100, B = 0 and c = 10, the upper
    // variant boxes (10, 90) to (190, 10), then draws rows 180 long from x = 20 for y 90 to 99, as
    // LineDDA leaves out the end point.
    iShadeLength = (INT16)(g->W - 2 * c);
    if (bUpper)
        LineDDA(W16(L + 2 * c), W16(T - c), W16(L + 2 * c), T, lpProc, NULL);
    else
        LineDDA(W16(L + 2 * c), W16(B + c), W16(L + 2 * c), B, lpProc, NULL);
    // The callback reads the length at each point, so it is changed only between the two bands;
    // the side band is c wide and runs from R - c to R.
    iShadeLength = (INT16)c;
    if (bUpper)
        LineDDA(W16(R - c), W16(T - c), W16(R - c), W16(B + 2 * c), lpProc, NULL);
    else
        LineDDA(W16(R - c), W16(T - 2 * c), W16(R - c), W16(B + c), lpProc, NULL);
    // The instance thunk must outlive both LineDDA calls, which call through it.
    FreeProcInstance(lpProc);
    RestoreFillPen(hDC, lpObject, hOldPen, hFillPen);
}

// Type c: straight top and bottom, half circles of the shape's height.
static void DrawRoundEnds(HDC hDC, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, H = g->H;
    int r = Div(H, 2);
    Move(hDC, L + r, T);
    Line(hDC, R - r, T);
    Move(hDC, L + r, B);
    Line(hDC, R - r, B);
    if (!IsPlotter(hDC)) {
        // Arc runs counterclockwise, so top to bottom gives the left half and, in the next call,
        // bottom to top gives the right half. Swapping the end points would draw the opposite
        // halves.
        DrawArc(hDC, L, T, L + H, B, L + r, T, L + r, B);
        DrawArc(hDC, R - H, T, R, B, R - r, B, R - r, T);
    } else {
        PolySemicircle(hDC, L + r, T, r, FALSE);
        PolySemicircle(hDC, R - r, T, r, TRUE);
    }
}

// Type i: the document with a wavy bottom.
static void DrawDocument(HDC hDC, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c, MX = g->MX;
    Move(hDC, R, B + 2 * c);
    Line(hDC, R, T);
    Line(hDC, L, T);
    Line(hDC, L, B);
    if (!IsPlotter(hDC)) {
        int hw = Div(R - L, 2);
        // Two quarter ellipses make the wave, centred on the left and right sides at height B + c
        // and meeting at MX. With L = 0, R = 200, B = 0 and c = 10 the curve goes from (0, 0)
        // through (100, 10) to (200, 20), where the right side began.
        DrawArc(hDC, L - hw, B + 2 * c, MX, B, L, B, MX, B + c);
        DrawArc(hDC, MX, B + 2 * c, R + hw, B, R, B + 2 * c, MX, B + c);
    } else {
        PolyWave(hDC, L, B, R, B + 2 * c, c);
    }
}

// Type l: solid top and bottom, dotted sides whatever the shape's pen.
static void DrawDottedSides(HWND hWnd, HDC hDC, LPOBJECT lpObject, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B;
    Move(hDC, L, T);
    Line(hDC, R, T);
    Move(hDC, L, B);
    Line(hDC, R, B);
    // Width 0 matters: GDI draws PS_DOT as a solid line once the pen is wider than one pixel.
    HPEN hDotPen = CreatePen(PS_DOT, 0, UnPackPenColor(hWnd, hDC, lpObject->byPenColor));
    HPEN hOldPen = (HPEN)SelectObject(hDC, hDotPen);
    Move(hDC, L, T);
    Line(hDC, L, B);
    Move(hDC, R, T);
    Line(hDC, R, B);
    if (!bMetaFile) {
        // The old pen goes back first, since a pen still selected into a DC must not be deleted.
        SelectObject(hDC, hOldPen);
        DeleteObject(hDotPen);
    }
}

// Types g and y: the line across the top, lower when there is text under it.
static void DrawTitleBar(HDC hDC, const SHAPEGEOM* g, int w, LPSTR lpText, int nEmptyCells) {
    BOOL bEmpty = lpText == NULL || lpText[0] == '\0';
    // With T = 200 and c = 10, text puts the line at 140; without text, type 16 puts it at 190 and
    // type 33 at 180. A NULL text counts as empty.
    int y = g->T - (bEmpty ? nEmptyCells : 6) * g->c;
    // The ends are drawn in by half the pen width to stay within the outline: L = 10, R = 110 and
    // w = 4 give 12 to 108.
    Move(hDC, Div(2 * g->L + w, 2), y);
    Line(hDC, Div(2 * g->R - w, 2), y);
}

static void DrawRoundRect(HDC hDC, const SHAPEGEOM* g) {
    // A quarter of the longer side is used for both corner axes, so corners stay circular in
    // logical units; 200 by 100 gives 50, a corner radius of 25.
    int k = (g->W > g->H ? g->W : g->H) / 4;
    RoundRect(hDC, g->L, g->T, g->R, g->B, k, k);
}

static void DrawInnerSides(HDC hDC, const SHAPEGEOM* g, int w) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c;
    DrawBox(hDC, L, T, R, B, w);
    // The inner lines stop half a pen width short of the top and bottom edges: T = 100, B = 0 and
    // w = 4 give 98 to 2.
    Move(hDC, L + c, Div(2 * T - w, 2));
    Line(hDC, L + c, Div(2 * B + w, 2));
    Move(hDC, R - c, Div(2 * T - w, 2));
    Line(hDC, R - c, Div(2 * B + w, 2));
}

static void DrawCurvedEnds(HDC hDC, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c;
    Move(hDC, L + 2 * c, T);
    Line(hDC, R, T);
    Move(hDC, L + 2 * c, B);
    Line(hDC, R, B);
    // Both arcs run from top to bottom and so are left halves: the left end bulges out to L + c,
    // while the right end curves inwards to R - c.
    DrawArcPlus(hDC, L + c, T, L + 3 * c, B, L + 2 * c, T, L + 2 * c, B);
    DrawArcPlus(hDC, R - c, T, R + c, B, R, T, R, B);
}

static void DrawCurvedTopBottom(HDC hDC, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c, MX = g->MX;
    Move(hDC, L, T - c);
    Line(hDC, L, B + c);
    Move(hDC, R, T - c);
    Line(hDC, R, B + c);
    // On each edge the left arc is a lower half and the right arc an upper half, so top and bottom
    // are parallel waves. With B = 0 and c = 10 the bottom swings between 0 and 20, crossing 10 at
    // MX.
    DrawArcPlus(hDC, L, B + 2 * c, MX, B, L, B + c, MX, B + c);
    DrawArcPlus(hDC, MX, B + 2 * c, R, B, R, B + c, MX, B + c);
    DrawArcPlus(hDC, L, T, MX, T - 2 * c, L, T - c, MX, T - c);
    DrawArcPlus(hDC, MX, T, R, T - 2 * c, R, T - c, MX, T - c);
}

static void DrawRoundedEnds(HDC hDC, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c;
    Move(hDC, L + c, T);
    Line(hDC, R - c, T);
    Move(hDC, L + c, B);
    Line(hDC, R - c, B);
    // Each end is half an ellipse 2c wide and as tall as the shape, unlike type 12, whose ends are
    // as wide as the height demands.
    DrawArcPlus(hDC, L, T, L + 2 * c, B, L + c, T, L + c, B);
    DrawArcPlus(hDC, R - 2 * c, T, R, B, R - c, B, R - c, T);
}

static void DrawPointedCurved(HDC hDC, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c;
    Move(hDC, R - 2 * c, B);
    Line(hDC, L + 2 * c, B);
    Line(hDC, L, g->MY);
    Line(hDC, L + 2 * c, T);
    Line(hDC, R - 2 * c, T);
    // The right half of an ellipse centred on R - 2c closes the open path, so the shape reaches
    // only to R - c.
    DrawArcPlus(hDC, R - 3 * c, T, R - c, B, R - 2 * c, B, R - 2 * c, T);
}

void DrawPath(HDC hDC, const PATHPT* lpPts, int nCount) {
    for (int i = 0; i < nCount; i++) {
        if (i == 0 || lpPts[i].bMove)
            Move(hDC, lpPts[i].x, lpPts[i].y);
        else
            Line(hDC, lpPts[i].x, lpPts[i].y);
    }
}

// Types f, j, k, m, o, r, t, v and w.
static BOOL DrawRectLines(HDC hDC, int nType, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c, MY = g->MY;
    switch (nType) {
        case 15: {
            PATHPT p[] = {{L + 2 * c, T, 1}, {R, T, 0}, {R - 2 * c, B, 0}, {L, B, 0}, {L + 2 * c, T, 0}};
            DrawPath(hDC, p, 5);
            return TRUE;
        }
        case 18: {
            // The path is left unclosed so that the right side stays open; type 19 mirrors it with
            // the left side open.
            PATHPT p[] = {{R, B, 1}, {L, B, 0}, {L, T, 0}, {R, T, 0}};
            DrawPath(hDC, p, 4);
            return TRUE;
        }
        case 19: {
            PATHPT p[] = {{L, B, 1}, {R, B, 0}, {R, T, 0}, {L, T, 0}};
            DrawPath(hDC, p, 4);
            return TRUE;
        }
        case 21: {
            PATHPT p[] = {{L, T, 1}, {R, T, 0}, {L, B, 1}, {R, B, 0}};
            DrawPath(hDC, p, 4);
            return TRUE;
        }
        case 23: {
            PATHPT p[] = {{L + c, T, 1}, {R, T, 0}, {R, B, 0}, {L, B, 0}, {L, T - c, 0}, {L + c, T, 0}};
            DrawPath(hDC, p, 6);
            return TRUE;
        }
        case 26: {
            PATHPT p[] = {{L, T - 2 * c, 1}, {R, T, 0}, {R, B + 2 * c, 0}, {L, B + 2 * c, 0}, {L, T - 2 * c, 0}};
            DrawPath(hDC, p, 5);
            return TRUE;
        }
        case 28: {
            PATHPT p[] = {{L + c, T - c, 1}, {R - 2 * c, T - c, 0}, {R - 2 * c, T, 0}, {R, MY, 0},
                          {R - 2 * c, B, 0}, {R - 2 * c, B + c, 0}, {L + c, B + c, 0}, {L + c, T - c, 0}};
            DrawPath(hDC, p, 8);
            return TRUE;
        }
        case 30: {
            // A front face inset by a cell, then the top and right faces behind it. The path runs
            // on from the front face's top left corner, and the final move adds the one edge it
            // could not reach, from (R, T) to the front corner.
            PATHPT p[] = {{L + c, T - c, 1}, {R - c, T - c, 0}, {R - c, B + c, 0}, {L + c, B + c, 0},
                          {L + c, T - c, 0}, {L + 2 * c, T, 0}, {R, T, 0},         {R, B + 2 * c, 0},
                          {R - c, B + c, 0}, {R, T, 1},         {R - c, T - c, 0}};
            DrawPath(hDC, p, 11);
            return TRUE;
        }
        case 31: {
            // The same front face as type 30, but with the depth towards the lower right, so the
            // bottom and right faces show.
            PATHPT p[] = {{L + c, T - c, 1}, {R - c, T - c, 0}, {R - c, B + c, 0}, {L + c, B + c, 0},
                          {L + c, T - c, 0}, {R - c, T - c, 1}, {R, T - 2 * c, 0}, {R, B, 0},
                          {L + 2 * c, B, 0}, {L + c, B + c, 0}, {R, B, 1},         {R - c, B + c, 0}};
            DrawPath(hDC, p, 12);
            return TRUE;
        }
        default: return FALSE;
    }
}

void DrawAllRects(HWND hWnd, HDC hDC, LPOBJECT lpObject, LPSTR lpText, int xOrg, int yOrg, int nCell) {
    SHAPEGEOM g;
    GetShapeGeometry(lpObject, xOrg, yOrg, nCell, &g);
    int w = lpObject->byPenWidth;
    int c = nCell;
    int nType = lpObject->byType;
    if (DrawRectLines(hDC, nType, &g)) return;
    switch (nType) {
        case 10: DrawBox(hDC, g.L, g.T, g.R, g.B, w); break;
        case 11: DrawRoundRect(hDC, &g); break;
        case 12: DrawRoundEnds(hDC, &g); break;
        case 13: DrawShadedBox(hWnd, hDC, lpObject, &g, TRUE); break;
        case 14: DrawInnerSides(hDC, &g, w); break;
        case 16:
            DrawBox(hDC, g.L, g.T, g.R, g.B, w);
            DrawTitleBar(hDC, &g, w, lpText, 1);
            break;
        case 17: DrawDocument(hDC, &g); break;
        case 20: DrawDottedSides(hWnd, hDC, lpObject, &g); break;
        case 22: DrawCurvedEnds(hDC, &g); break;
        case 24: DrawCurvedTopBottom(hDC, &g); break;
        case 25: DrawRoundedEnds(hDC, &g); break;
        case 27: DrawPointedCurved(hDC, &g); break;
        case 29: DrawShadedBox(hWnd, hDC, lpObject, &g, FALSE); break;
        case 32:
            DrawBox(hDC, g.L, g.T, g.R, g.B, w);
            // The inner box is inset by half a cell, rounded down: c = 5 gives 2.
            DrawBox(hDC, g.L + c / 2, g.T - c / 2, g.R - c / 2, g.B + c / 2, w);
            break;
        case 33:
            DrawRoundRect(hDC, &g);
            DrawTitleBar(hDC, &g, w, lpText, 2);
            break;
        // Reached only when DrawRectLines has declined the type too; the object is reported and
        // nothing is drawn.
        default:
            ReportDiagnostic(hWnd, "Got the default\nFunction: switch(lpObject->byType)\nModule: DrawAllRects");
            break;
    }
}

void SetUpAllRects(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit) {
    int mx = 1, my = 1;
    switch (lpObject->byType) {
        case 12:
        case 27:
            mx = 3;
            my = 1;
            break;
        case 13:
        case 28:
        case 29:
        case 30:
        case 31:
        case 32:
            mx = 2;
            my = 2;
            break;
        case 14:
        case 15:
        case 22:
            mx = 2;
            my = 1;
            break;
        // These shapes lose height to their outline: type 17 gives its lowest two cells to the
        // wave, and types 24 and 26 use two cells at both top and bottom.
        case 17:
        case 24:
        case 26:
            mx = 1;
            my = 3;
            break;
        // These keep the starting 1 and 1; they are listed so that the default reports only
        // unknown types.
        case 10:
        case 11:
        case 16:
        case 18:
        case 19:
        case 20:
        case 21:
        case 23:
        case 25:
        case 33: break;
        default:
            ReportDiagnostic(hWnd, "Got the default\nFunction: switch(lpObject->byType)\nModule: SetUpAllRects");
            break;
    }
    // An unknown type still gets here after its report and is sized with 1 and 1.
    SetUpRect(lpObject, nChars, nHalfLines, nUnit, mx, my);
}
