// The circle family: circles and ellipses, cylinders, arcs, connectors, the
// solid dot and the octagon-like shapes. Every arc takes the plotter
// enlargement; no type draws differently on a plotter.
#include "model/chart.h"
#include "model/diagnostic.h"
#include "render/render.h"
#include "render/shapes.h"

// The centre of the stored rectangle, then minus the origin.
static void GetStoredCentre(LPOBJECT lpObject, int xOrg, int yOrg, int* lpx, int* lpy) {
    *lpx = W16(Div(lpObject->rcBound.right + lpObject->rcBound.left, 2) - xOrg);
    *lpy = W16(Div(lpObject->rcBound.top + lpObject->rcBound.bottom, 2) - yOrg);
}

// Type r: concentric outlines down to a single pixel.
static void DrawSolidDot(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int c) {
    int x, y;
    GetStoredCentre(lpObject, xOrg, yOrg, &x, &y);
    // The y axis grows upwards, so y + n is the top edge. With c = 10 the outlines reach 5, 4, 3,
    // 2 and 1 units from the centre.
    for (int n = c / 2; n >= 1; n--) DrawEllipse(hDC, x - n, y + n, x + n, y - n);
    // The loop ends at 1, so the centre is set on its own; for c below 2 this pixel is the whole
    // dot.
    SetPixel(hDC, x, y, UnPackPenColor(hWnd, hDC, lpObject->byPenColor));
}

// Types q and s: a small circle or upright ellipse at the centre.
static void DrawSmallCircle(HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int c, BOOL bUpright) {
    int MX, MY;
    GetStoredCentre(lpObject, xOrg, yOrg, &MX, &MY);
    int h = c / 2;
    // The upright form is twice as tall as it is wide: c = 8 gives an ellipse 8 wide and 16 high,
    // the plain form 8 by 8.
    int dy = bUpright ? c : h;
    DrawEllipse(hDC, MX - h, MY + dy, MX + h, MY - dy);
}

// Type f: a circle whose lower-right quarter is a square corner.
static void DrawSquareCorner(HDC hDC, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, MX = g->MX;
    int h = g->W / 2;
    // Finds a point on the circle by the 3-4-5 triangle. With MX = MY = 100, R = 150 and h = 50,
    // px is 130 and py is 60: 30 right of and 40 below the centre, at distance 50.
    int px = Div(10 * R - 4 * h, 10);
    int py = Div(10 * g->MY - 8 * h, 10);
    // Arcs run counterclockwise, so this one goes from the point over the right, top and left to
    // the bottom. The three lines then close the outline through the corner at R, B.
    DrawArcPlus(hDC, L, T, R, B, px, py, MX, B);
    Move(hDC, px, py);
    Line(hDC, R, py);
    Line(hDC, R, B);
    Line(hDC, MX, B);
}

// Type u: each side four half-cell arcs.
static void DrawWavySides(HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, const SHAPEGEOM* g) {
    int T = g->T, B = g->B, c = g->c;
    int h = c / 2, xMid, Ym;
    GetStoredCentre(lpObject, xOrg, yOrg, &xMid, &Ym);
    int y1 = Ym + c, y3 = Ym - c;
    int x = g->L + c;
    // The bulges go left, right, right, left from top to bottom. Neighbouring arcs share their end
    // points on the vertical line x, which keeps the side unbroken.
    DrawArcPlus(hDC, x - h, T, x + h, y1, x, T, x, y1);
    DrawArcPlus(hDC, x - h, y1, x + h, Ym, x, Ym, x, y1);
    DrawArcPlus(hDC, x - h, Ym, x + h, y3, x, y3, x, Ym);
    DrawArcPlus(hDC, x - h, y3, x + h, B, x, y3, x, B);
    // The right side mirrors the left one: start and end points are swapped, so the bulges go
    // right, left, left, right.
    x = g->R - c;
    DrawArcPlus(hDC, x - h, T, x + h, y1, x, y1, x, T);
    DrawArcPlus(hDC, x - h, y1, x + h, Ym, x, y1, x, Ym);
    DrawArcPlus(hDC, x - h, Ym, x + h, y3, x, Ym, x, y3);
    DrawArcPlus(hDC, x - h, y3, x + h, B, x, B, x, y3);
}

// Types v and w: octagons with concave (arcs) or cut (lines) corners.
static void DrawOctagon(HDC hDC, const SHAPEGEOM* g, BOOL bConcave) {
    int L = g->L, T = g->T, R = g->R, B = g->B;
    // Each corner takes a third of either dimension: with g->W = 90 and g->H = 60, the top edge
    // runs from L + 30 to R - 30 and the side edges stop 20 short of the corners.
    int e = g->W / 3, d = g->H / 3;
    if (!bConcave) {
        // An entry whose third value is 1 starts a new stroke. The last point repeats the first to
        // close the outline.
        PATHPT p[] = {{L + e, T, 1}, {R - e, T, 0}, {R, T - d, 0}, {R, B + d, 0}, {R - e, B, 0},
                      {L + e, B, 0}, {L, B + d, 0}, {L, T - d, 0}, {L + e, T, 0}};
        DrawPath(hDC, p, NPTS(p));
        return;
    }
    // Here only the four straight sides are drawn, each as its own stroke; the gaps at the corners
    // are left for the arcs.
    PATHPT p[] = {{L + e, T, 1}, {R - e, T, 0}, {R, T - d, 1}, {R, B + d, 0},
                  {L + e, B, 1}, {R - e, B, 0}, {L, T - d, 1}, {L, B + d, 0}};
    DrawPath(hDC, p, NPTS(p));
    // Each ellipse is centred on a corner of the rectangle, and the quarter lying inside it is
    // drawn, which curves the corner inwards. The end points match those of the sides.
    DrawArcPlus(hDC, L - e, T + d, L + e, T - d, L, T - d, L + e, T);
    DrawArcPlus(hDC, L - e, B + d, L + e, B - d, L + e, B, L, B + d);
    DrawArcPlus(hDC, R - e, T + d, R + e, T - d, R - e, T, R, T - d);
    DrawArcPlus(hDC, R - e, B + d, R + e, B - d, R, B + d, R - e, B);
}

// Types g, x and y: the cylinders and the disk stack.
static void DrawCylinder(HDC hDC, int nType, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c;
    if (nType == 46) {
        // The upright cylinder has a full ellipse on top and only the lower half of one at the
        // bottom. With T = 100, B = 0 and c = 10, the top spans 100 to 80, the sides run from 90
        // to 10 and the bottom arc reaches 0.
        DrawEllipse(hDC, L, T, R, T - 2 * c);
        PATHPT p[] = {{L, T - c, 1}, {L, B + c, 0}, {R, T - c, 1}, {R, B + c, 0}};
        DrawPath(hDC, p, NPTS(p));
        DrawArcPlus(hDC, L, B + 2 * c, R, B, L, B + c, R, B + c);
    } else if (nType == 62) {
        // The same figure lying down: the full ellipse is the right end, and the left end shows
        // only its outer half.
        DrawEllipse(hDC, R - 2 * c, T, R, B);
        PATHPT p[] = {{L + c, T, 1}, {R - c, T, 0}, {L + c, B, 1}, {R - c, B, 0}};
        DrawPath(hDC, p, NPTS(p));
        DrawArcPlus(hDC, L, T, L + 2 * c, B, L + c, T, L + c, B);
    } else {
        // Below the full top ellipse come two more rims, each one cell lower and drawn as a lower
        // half. With T = 100, B = 0 and c = 10, the rims reach down to 70 and 60, the sides run
        // from 90 to 30 and the bottom arc reaches 20.
        DrawEllipse(hDC, L, T, R, T - 2 * c);
        DrawArcPlus(hDC, L, T - c, R, T - 3 * c, L, T - 2 * c, R, T - 2 * c);
        DrawArcPlus(hDC, L, T - 2 * c, R, T - 4 * c, L, T - 3 * c, R, T - 3 * c);
        DrawArcPlus(hDC, L, B + 4 * c, R, B + 2 * c, L, B + 3 * c, R, B + 3 * c);
        PATHPT p[] = {{L, T - c, 1}, {L, B + 3 * c, 0}, {R, T - c, 1}, {R, B + 3 * c, 0}};
        DrawPath(hDC, p, NPTS(p));
    }
}

// Types b, c and i to o: arcs of the ellipse in the whole rectangle, b and c
// closed by three sides of a box.
static BOOL DrawCircleArcs(HDC hDC, int nType, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, MX = g->MX, MY = g->MY;
    switch (nType) {
        case 41: {
            // Counterclockwise from right to left is the upper half; the box closes it below.
            DrawArcPlus(hDC, L, T, R, B, R, MY, L, MY);
            PATHPT p[] = {{L, MY, 1}, {L, B, 0}, {R, B, 0}, {R, MY, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        case 42: {
            // Swapping the two end points gives the lower half, with the box closing it above.
            DrawArcPlus(hDC, L, T, R, B, L, MY, R, MY);
            PATHPT p[] = {{L, MY, 1}, {L, T, 0}, {R, T, 0}, {R, MY, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        // Left to top counterclockwise passes the bottom and the right, so this is three quarters
        // of the ellipse, without the upper left. Cases 52 and 53 are the single upper right and
        // upper left quarters.
        case 47: DrawArcPlus(hDC, L, T, R, B, L, MY, MX, T); return TRUE;
        case 48: DrawArcPlus(hDC, L, T, R, B, MX, B, MX, T); return TRUE;
        case 49: DrawArcPlus(hDC, L, T, R, B, MX, T, MX, B); return TRUE;
        case 50: DrawArcPlus(hDC, L, T, R, B, R, MY, L, MY); return TRUE;
        case 51: DrawArcPlus(hDC, L, T, R, B, L, MY, R, MY); return TRUE;
        case 52: DrawArcPlus(hDC, L, T, R, B, R, MY, MX, T); return TRUE;
        case 53: DrawArcPlus(hDC, L, T, R, B, MX, T, L, MY); return TRUE;
        default: return FALSE;
    }
}

void DrawAllCircles(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int nCell) {
    SHAPEGEOM g;
    GetShapeGeometry(lpObject, xOrg, yOrg, nCell, &g);
    int c = nCell;
    int nType = lpObject->byType;
    // The arc types are tried first; FALSE means the type is none of them and the switch below has
    // to deal with it.
    if (DrawCircleArcs(hDC, nType, &g)) return;
    switch (nType) {
        case 40:
        case 54: DrawEllipse(hDC, g.L, g.T, g.R, g.B); break;
        case 43:
            DrawEllipse(hDC, g.L, g.T, g.R, g.B);
            DrawEllipse(hDC, g.L + c, g.T - c, g.R - c, g.B + c);
            break;
        case 44:
            // Both ellipses have the same height, one cell short at top and bottom, so they touch
            // there. In a 60 by 60 box with c = 10, the outer one is 60 by 40 and the inner one 40
            // by 40.
            DrawEllipse(hDC, g.L, g.T - c, g.R, g.B + c);
            DrawEllipse(hDC, g.L + c, g.T - c, g.R - c, g.B + c);
            break;
        case 45: DrawSquareCorner(hDC, &g); break;
        case 46:
        case 62:
        case 63: DrawCylinder(hDC, nType, &g); break;
        case 55: DrawSmallCircle(hDC, lpObject, xOrg, yOrg, c, FALSE); break;
        case 56: DrawSolidDot(hWnd, hDC, lpObject, xOrg, yOrg, c); break;
        case 57: DrawSmallCircle(hDC, lpObject, xOrg, yOrg, c, TRUE); break;
        case 58:
            // The outer halves of two ellipses, each four cells wide, form a left and a right
            // bracket with nothing joining them.
            DrawArcPlus(hDC, g.L, g.T, g.L + 4 * c, g.B, g.L + 2 * c, g.T, g.L + 2 * c, g.B);
            DrawArcPlus(hDC, g.R - 4 * c, g.T, g.R, g.B, g.R - 2 * c, g.B, g.R - 2 * c, g.T);
            break;
        case 59: DrawWavySides(hDC, lpObject, xOrg, yOrg, &g); break;
        case 60: DrawOctagon(hDC, &g, TRUE); break;
        case 61: DrawOctagon(hDC, &g, FALSE); break;
        default:
            ReportDiagnostic(hWnd, "Default case\nFunction: switch(lpObject->byType)\nModule: DrawAllCircles");
            break;
    }
}

void SetUpSquare(LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit, int m) {
    int n = nChars > nHalfLines ? nChars : nHalfLines;
    // The larger text dimension plus a margin of m on both sides sets the square, and s is half
    // its side. With 6 characters, 4 half lines, m = 1 and a unit of 8, s is (6 + 2) * 8 / 2 = 32,
    // so the box reaches 32 from pt1 each way.
    int s = Div((n + 2 * m) * nUnit, 2);
    lpObject->rcBound.left = (INT16)(lpObject->pt1.x - s);
    lpObject->rcBound.top = (INT16)(lpObject->pt1.y + s);
    lpObject->rcBound.right = (INT16)(lpObject->pt1.x + s);
    lpObject->rcBound.bottom = (INT16)(lpObject->pt1.y - s);
}

void SetUpAllCircles(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit) {
    switch (lpObject->byType) {
        case 43:
        // These types draw a second ellipse one cell inside the first, so they get a margin of 2
        // instead of 1.
        case 44: SetUpSquare(lpObject, nChars, nHalfLines, nUnit, 2); break;
        case 46: SetUpRect(lpObject, nChars, nHalfLines, nUnit, 1, 3); break;
        case 54:
        case 59: SetUpRect(lpObject, nChars, nHalfLines, nUnit, 2, 1); break;
        case 55:
        case 56:
        case 57: SetUpRect(lpObject, nChars, nHalfLines, nUnit, 1, 1); break;
        case 58:
        case 62: SetUpRect(lpObject, nChars, nHalfLines, nUnit, 3, 1); break;
        case 60:
        case 61: SetUpRect(lpObject, nChars, nHalfLines, nUnit, 2, 2); break;
        case 63: SetUpRect(lpObject, nChars, nHalfLines, nUnit, 1, 5); break;
        case 40:
        case 41:
        case 42:
        case 45:
        case 47:
        case 48:
        case 49:
        case 50:
        case 51:
        case 52:
        case 53: SetUpSquare(lpObject, nChars, nHalfLines, nUnit, 1); break;
        default:
            ReportDiagnostic(hWnd, "Default case\nFunction: switch(lpObject->byType)\nModule: SetUpAllCircles");
            // An unknown type is reported but still gets a square, so rcBound is set in this case
            // as well.
            SetUpSquare(lpObject, nChars, nHalfLines, nUnit, 1);
            break;
    }
}
