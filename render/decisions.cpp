// The decision family: diamonds, triangles, pointed boxes, selector pieces
// and a hexagon, all of straight lines.
#include "model/chart.h"
#include "model/diagnostic.h"
#include "render/render.h"
#include "render/shapes.h"

// Types a, b, c and s: the diamond through the mid-points of the sides.
static void DrawDiamond(HDC hDC, const SHAPEGEOM* g) {
    // The third member is 1 where a new stroke starts and 0 where it goes on. The last point
    // repeats the first, which closes the outline and ends the path at L, MY. The type letters in
    // these comments run from a for 70 and skip h, so m is 81, n is 82 and y is 93.
    PATHPT p[] = {{g->L, g->MY, 1}, {g->MX, g->T, 0}, {g->R, g->MY, 0}, {g->MX, g->B, 0}, {g->L, g->MY, 0}};
    DrawPath(hDC, p, NPTS(p));
}

// Types n, o and p: top line and the bottom line with its notch at MX;
// n closes the left end, p the right end.
static void DrawSelector(HDC hDC, const SHAPEGEOM* g, BOOL bLeft, BOOL bRight) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c, MX = g->MX;
    // Both lines lie 2 * c inside T and B, and the notch reaches from the lower line down to B
    // itself. The ends stay open here, because the 1 on the third point lifts the pen between the
    // lines.
    PATHPT p[] = {{L, T - 2 * c, 1}, {R, T - 2 * c, 0},      {L, B + 2 * c, 1}, {MX - c, B + 2 * c, 0},
                  {MX, B, 0},        {MX + c, B + 2 * c, 0}, {R, B + 2 * c, 0}};
    DrawPath(hDC, p, NPTS(p));
    if (bLeft) {
        Move(hDC, L, T - 2 * c);
        Line(hDC, L, B + 2 * c);
    }
    if (bRight) {
        Move(hDC, R, T - 2 * c);
        Line(hDC, R, B + 2 * c);
    }
}

// Types t and u: the diamond inset by a cell with a face along its lower
// (nSide -1) or upper (nSide 1) right.
static void DrawFacedDiamond(HDC hDC, const SHAPEGEOM* g, int nSide) {
    // The face is a copy of two edges of the diamond, shifted by c to the right and by nSide * c
    // in y. The inset of c on each side leaves room for it: the right corner R - c, MY shifts to
    // R, MY + nSide * c, still within the bounds.
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c, MX = g->MX, MY = g->MY;
    int yEdge = nSide > 0 ? T : B;
    int yNear = nSide > 0 ? T - c : B + c;
    // The first stroke runs round the diamond, on along the left half of the face and back to the
    // near corner; the second starts at the face's far corner and ends at the diamond's right
    // corner.
    PATHPT p[] = {{L + c, MY, 1},         {MX, T - c, 0}, {R - c, MY, 0},
                  {MX, B + c, 0},         {L + c, MY, 0}, {L + 2 * c, MY + nSide * c, 0},
                  {MX + c, yEdge, 0},     {MX, yNear, 0}, {MX + c, yEdge, 1},
                  {R, MY + nSide * c, 0}, {R - c, MY, 0}};
    DrawPath(hDC, p, NPTS(p));
}

// Types d, e, f, g, i, j, k, l and m.
static BOOL DrawDecPoints(HDC hDC, int nType, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c, MX = g->MX, MY = g->MY;
    int d = 2 * c;
    // Returns TRUE once the shape is drawn; FALSE tells DrawAllDecs to try elsewhere, so an
    // unknown type is no error here.
    switch (nType) {
        // An eight-sided outline: the four mid-points joined through corners pulled in by d on
        // both axes.
        case 73: {
            PATHPT p[] = {{L, MY, 1},        {L + d, T - d, 0}, {MX, T, 0},        {R - d, T - d, 0}, {R, MY, 0},
                          {R - d, B + d, 0}, {MX, B, 0},        {L + d, B + d, 0}, {L, MY, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        // Triangle pointing down, its flat edge 3 * c below T; type 75 is the same figure upside
        // down.
        case 74: {
            PATHPT p[] = {{L, T - 3 * c, 1}, {R, T - 3 * c, 0}, {MX, B, 0}, {L, T - 3 * c, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        case 75: {
            PATHPT p[] = {{MX, T, 1}, {R, B + 3 * c, 0}, {L, B + 3 * c, 0}, {MX, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        case 76:
        // A box with its point at R, MY. The uprights are 3 * c in from either side, so the width
        // must exceed 6 * c: with c 10 and a width of 50 they would stand at 30 and 20 and change
        // places.
        case 77: {
            PATHPT p[] = {{L + 3 * c, T, 1}, {R - 3 * c, T, 0}, {R, MY, 0},
                          {R - 3 * c, B, 0}, {L + 3 * c, B, 0}, {L + 3 * c, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            // 77 also draws the upright between box and point, which the outline leaves out; 79
            // does so for the point on the left.
            if (nType == 77) {
                Move(hDC, R - 3 * c, T);
                Line(hDC, R - 3 * c, B);
            }
            return TRUE;
        }
        case 78:
        case 79: {
            PATHPT p[] = {{L + 3 * c, T, 1}, {R - 3 * c, T, 0}, {R - 3 * c, B, 0},
                          {L + 3 * c, B, 0}, {L, MY, 0},        {L + 3 * c, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            if (nType == 79) {
                Move(hDC, L + 3 * c, T);
                Line(hDC, L + 3 * c, B);
            }
            return TRUE;
        }
        case 80: {
            PATHPT p[] = {{L + 3 * c, T, 1}, {R, MY, 0}, {L + 3 * c, B, 0}, {L + 3 * c, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        case 81: {
            PATHPT p[] = {{R - 3 * c, T, 1}, {L, MY, 0}, {R - 3 * c, B, 0}, {R - 3 * c, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        default: return FALSE;
    }
}

// Types q, r, v, w, x and y.
static BOOL DrawDecOthers(HDC hDC, int nType, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c, MX = g->MX, MY = g->MY;
    switch (nType) {
        // Two separate strokes, top and bottom, with both sides left open.
        case 85: {
            PATHPT p[] = {{L, T, 1}, {R, T, 0}, {L, B, 1}, {R, B, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        // One stroke along both diagonals, joined by the bottom and top edges, gives two triangles
        // meeting in the middle.
        case 86: {
            PATHPT p[] = {{L, T, 1}, {R, B, 0}, {L, B, 0}, {R, T, 0}, {L, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        case 90: {
            PATHPT p[] = {{L, T, 1}, {R, T, 0}, {R - 2 * c, B, 0}, {L + 2 * c, B, 0}, {L, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        case 91: {
            PATHPT p[] = {{L, T - c, 1}, {R, T - c, 0}, {R, MY, 0}, {MX, B, 0}, {L, MY, 0}, {L, T - c, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        // A small diamond sized by c alone, so it does not grow with the bounds. With c 10 it is
        // 10 wide and 20 high.
        case 92: {
            int h = c / 2;
            PATHPT p[] = {{MX, MY + c, 1}, {MX + h, MY, 0}, {MX, MY - c, 0}, {MX - h, MY, 0}, {MX, MY + c, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        case 93: {
            // The slanted ends take a quarter of the width each, so they scale with the shape: a
            // width of 100 leaves a flat top of 50.
            int q = g->W / 4;
            PATHPT p[] = {{L + q, T, 1}, {R - q, T, 0}, {R, MY, 0},   {R - q, B, 0},
                          {L + q, B, 0}, {L, MY, 0},    {L + q, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            return TRUE;
        }
        default: return FALSE;
    }
}

void DrawAllDecs(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int nCell) {
    SHAPEGEOM g;
    GetShapeGeometry(lpObject, xOrg, yOrg, nCell, &g);
    int nType = lpObject->byType;
    // The helpers draw as they test, and || stops at the first that knows the type. A type must be
    // handled in one place only, or the earlier one hides the later.
    if (DrawDecPoints(hDC, nType, &g) || DrawDecOthers(hDC, nType, &g)) return;
    switch (nType) {
        case 70:
        case 71:
        case 72: DrawDiamond(hDC, &g); break;
        case 82: DrawSelector(hDC, &g, TRUE, FALSE); break;
        case 83: DrawSelector(hDC, &g, FALSE, FALSE); break;
        case 84: DrawSelector(hDC, &g, FALSE, TRUE); break;
        case 87:
            DrawDiamond(hDC, &g);
            // Continues from L, MY, where the diamond's path ended, so DrawDiamond has to finish
            // at that corner.
            Line(hDC, g.R, g.MY);
            break;
        case 88: DrawFacedDiamond(hDC, &g, -1); break;
        case 89: DrawFacedDiamond(hDC, &g, 1); break;
        default: ReportDiagnostic(hWnd, "Default case\nFunction: switch(lpObject->byType)\nModule: DrawAllDecs"); break;
    }
}

// Picks the margins, in units of nUnit per side, that SetUpRect puts around the text. A new type
// needs a case here as well as in the drawing code.
void SetUpAllDecs(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit) {
    int mx, my;
    switch (lpObject->byType) {
        // 70, 71 and 72 draw the same diamond and differ just in size, with margins of 4, 2 and 6.
        case 70:
            mx = 4;
            my = 4;
            break;
        case 71:
        case 91:
        case 93:
            mx = 2;
            my = 2;
            break;
        case 72:
            mx = 6;
            my = 6;
            break;
        case 73:
        case 88:
        case 89:
            mx = 3;
            my = 3;
            break;
        case 74:
        case 75:
            mx = 2;
            my = 4;
            break;
        case 76:
        case 77:
        case 78:
        case 79:
            mx = 4;
            my = 1;
            break;
        case 80:
        case 81:
            mx = 4;
            my = 2;
            break;
        case 82:
        case 83:
        case 84:
            mx = 2;
            my = 3;
            break;
        case 85:
        case 86:
        case 87:
        case 92:
            mx = 1;
            my = 1;
            break;
        case 90:
            mx = 2;
            my = 1;
            break;
        // An unknown type still gets a usable rectangle after the report.
        default:
            ReportDiagnostic(hWnd, "Default case\nFunction: switch(lpObject->byType)\nModule: SetUpAllDecs");
            mx = 2;
            my = 2;
            break;
    }
    // For type 72 with 10 characters, 2 half lines and a unit of 10, the width is 10 * (10 + 12) =
    // 220 and the height 10 * (2 + 12) = 140.
    SetUpRect(lpObject, nChars, nHalfLines, nUnit, mx, my);
}
