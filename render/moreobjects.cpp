// The two More Objects families: wide-arrow pieces, file and computer cards
// and boxed arrows (1); stacked documents, delay and gate shapes and two
// quarter arcs (2).
#include "model/chart.h"
#include "model/diagnostic.h"
#include "render/render.h"
#include "render/shapes.h"

// Wide-arrow pieces (types a to n): fixed sizes around the centre (X, Y) of
// the stored rectangle, b half a cell, q three quarters; a stroke that ends
// on the cell boundary ends one unit further out (o = c + 1).
static void DrawPipePiece(HDC hDC, int nType, int X, int Y, int c) {
    // Integer division drops the remainder: c = 8 gives b = 4, q = 6 and o = 9, while c = 5 gives
    // b = 2, q = 3 and o = 6. In the point tables a third value of 1 starts a new stroke at that
    // point and 0 draws on to it. Y grows upward, so Y + c is the upper edge.
    int b = c / 2, q = 3 * c / 4, o = c + 1;
    switch (nType) {
        case 160: {
            // Down arrow: the head spreads to q on both sides and its tip lies at Y - c. The shaft
            // stays open at the upper edge so that an adjoining piece can continue it. With X = Y
            // = 0 and c = 8 the stroke runs (-4, 8), (-4, 0), (-6, 0), (0, -8), (6, 0), (4, 0),
            // (4, 9).
            PATHPT p[] = {{X - b, Y + c, 1}, {X - b, Y, 0}, {X - q, Y, 0},    {X, Y - c, 0},
                          {X + q, Y, 0},     {X + b, Y, 0}, {X + b, Y + o, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 161: {
            // Up arrow, the case above with the signs of the Y offsets reversed, so the open end
            // and its extra unit are at the lower edge.
            PATHPT p[] = {{X - b, Y - c, 1}, {X - b, Y, 0}, {X - q, Y, 0},    {X, Y + c, 0},
                          {X + q, Y, 0},     {X + b, Y, 0}, {X + b, Y - o, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 162: {
            // Left arrow, open at the right edge: the stroke starts at X + c but ends at X + o.
            PATHPT p[] = {{X + c, Y + b, 1}, {X, Y + b, 0}, {X, Y + q, 0},    {X - c, Y, 0},
                          {X, Y - q, 0},     {X, Y - b, 0}, {X + o, Y - b, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 163: {
            // Right arrow, open at the left edge.
            PATHPT p[] = {{X - c, Y + b, 1}, {X, Y + b, 0}, {X, Y + q, 0},    {X + c, Y, 0},
                          {X, Y - q, 0},     {X, Y - b, 0}, {X - o, Y - b, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 164: {
            // A crossing open on all four sides, built from four separate corner strokes. Each
            // corner starts at distance c and ends at distance o, so reversing a stroke's
            // direction means moving the extra unit to the other end.
            PATHPT p[] = {{X - c, Y + b, 1}, {X - b, Y + b, 0}, {X - b, Y + o, 0}, {X + b, Y + c, 1},
                          {X + b, Y + b, 0}, {X + o, Y + b, 0}, {X + c, Y - b, 1}, {X + b, Y - b, 0},
                          {X + b, Y - o, 0}, {X - b, Y - c, 1}, {X - b, Y - b, 0}, {X - o, Y - b, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 165: {
            // Tee open to the left, the right and the top: two upper corners over one straight
            // lower wall.
            PATHPT p[] = {{X - c, Y + b, 1}, {X - b, Y + b, 0}, {X - b, Y + o, 0}, {X + b, Y + c, 1},
                          {X + b, Y + b, 0}, {X + o, Y + b, 0}, {X - c, Y - b, 1}, {X + o, Y - b, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 166: {
            // Tee open to the left, the right and the bottom: a straight upper wall over two lower
            // corners.
            PATHPT p[] = {{X - c, Y + b, 1}, {X + o, Y + b, 0}, {X + c, Y - b, 1}, {X + b, Y - b, 0},
                          {X + b, Y - o, 0}, {X - b, Y - c, 1}, {X - b, Y - b, 0}, {X - o, Y - b, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        default: break;
    }
}

// Continues the wide-arrow pieces with the remaining tees and the elbows. It keeps the wall
// distance b and the end distance o of DrawPipePiece, so walls of adjoining pieces line up; a
// change to either value has to be made in both functions.
static void DrawPipeJunction(HDC hDC, int nType, int X, int Y, int c) {
    int b = c / 2, o = c + 1;
    switch (nType) {
        case 167: {
            // Tee open to the left, the top and the bottom; the right wall is one unbroken line.
            PATHPT p[] = {{X - c, Y + b, 1}, {X - b, Y + b, 0}, {X - b, Y + o, 0}, {X + b, Y + c, 1},
                          {X + b, Y - o, 0}, {X - b, Y - c, 1}, {X - b, Y - b, 0}, {X - o, Y - b, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 168: {
            // Tee open to the right, the top and the bottom; the left wall is the unbroken one.
            PATHPT p[] = {{X - b, Y + c, 1}, {X - b, Y - o, 0}, {X + b, Y + c, 1}, {X + b, Y + b, 0},
                          {X + o, Y + b, 0}, {X + c, Y - b, 1}, {X + b, Y - b, 0}, {X + b, Y - o, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 169: {
            // Elbow joining the top and the right edge. The first stroke is the outer wall,
            // turning at (X - b, Y - b), and the second the inner wall, turning at (X + b, Y + b).
            PATHPT p[] = {{X - b, Y + c, 1}, {X - b, Y - b, 0}, {X + o, Y - b, 0},
                          {X + b, Y + c, 1}, {X + b, Y + b, 0}, {X + o, Y + b, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 170: {
            // Elbow joining the left and the top edge, the inner wall first.
            PATHPT p[] = {{X - c, Y + b, 1}, {X - b, Y + b, 0}, {X - b, Y + o, 0},
                          {X + b, Y + c, 1}, {X + b, Y - b, 0}, {X - o, Y - b, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 171: {
            // Elbow joining the bottom and the right edge, the outer wall first.
            PATHPT p[] = {{X - b, Y - c, 1}, {X - b, Y + b, 0}, {X + o, Y + b, 0},
                          {X + c, Y - b, 1}, {X + b, Y - b, 0}, {X + b, Y - o, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 172: {
            // Elbow joining the left and the bottom edge, the outer wall first.
            PATHPT p[] = {{X - c, Y + b, 1}, {X + b, Y + b, 0}, {X + b, Y - o, 0},
                          {X - b, Y - c, 1}, {X - b, Y - b, 0}, {X - o, Y - b, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        default: break;
    }
}

// Types o to t: the notched box, file cards and computer cards.
static void DrawCards(HDC hDC, int nType, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c, MY = g->MY;
    switch (nType) {
        case 173: {
            // Both sides are notched inward by one cell at mid height, and repeating the first
            // corner closes the outline.
            PATHPT p[] = {{L, T, 1}, {R, T, 0}, {R - c, MY, 0}, {R, B, 0}, {L, B, 0}, {L + c, MY, 0}, {L, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 174: {
            // The body lies between T - c and B + c, and the tab rises to T between L + c and L +
            // 5c. The offsets are fixed cells from L, so the outline needs R to lie beyond L + 5c
            // to keep from doubling back.
            PATHPT p[] = {{L, T - c, 1}, {L + c, T - c, 0}, {L + 2 * c, T, 0}, {L + 4 * c, T, 0}, {L + 5 * c, T - c, 0},
                          {R, T - c, 0}, {R, B + c, 0},     {L, B + c, 0},     {L, T - c, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 175: {
            // Two file cards. The front card is a closed outline inset by two cells at each side.
            // The second stroke traces just the visible part of the rear card: it starts at L + 5c
            // on top of the front tab, which spans L + 4c to L + 6c, and ends on the front card's
            // right edge at R - 2c.
            PATHPT p[] = {{L + 2 * c, T - 2 * c, 1}, {L + 3 * c, T - 2 * c, 0},
                          {L + 4 * c, T - c, 0},     {L + 6 * c, T - c, 0},
                          {L + 7 * c, T - 2 * c, 0}, {R - 2 * c, T - 2 * c, 0},
                          {R - 2 * c, B + 2 * c, 0}, {L + 2 * c, B + 2 * c, 0},
                          {L + 2 * c, T - 2 * c, 0}, {L + 5 * c, T - c, 1},
                          {L + 6 * c, T, 0},         {L + 8 * c, T, 0},
                          {L + 9 * c, T - c, 0},     {R, T - c, 0},
                          {R, B + 3 * c, 0},         {R - 2 * c, B + 3 * c, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 176: {
            // Three file cards, each rear card shifted two cells right and one up. The rear
            // strokes start in the middle of the tab before them, at L + 7c and L + 9c, and end on
            // the right edge of the card before them, at R - 4c and R - 2c. Nothing is erased, so
            // hidden parts have to be left out of the table.
            PATHPT p[] = {{L + 4 * c, T - 3 * c, 1},  {L + 5 * c, T - 3 * c, 0}, {L + 6 * c, T - 2 * c, 0},
                          {L + 8 * c, T - 2 * c, 0},  {L + 9 * c, T - 3 * c, 0}, {R - 4 * c, T - 3 * c, 0},
                          {R - 4 * c, B + 3 * c, 0},  {L + 4 * c, B + 3 * c, 0}, {L + 4 * c, T - 3 * c, 0},
                          {L + 7 * c, T - 2 * c, 1},  {L + 8 * c, T - c, 0},     {L + 10 * c, T - c, 0},
                          {L + 11 * c, T - 2 * c, 0}, {R - 2 * c, T - 2 * c, 0}, {R - 2 * c, B + 4 * c, 0},
                          {R - 4 * c, B + 4 * c, 0},  {L + 9 * c, T - c, 1},     {L + 10 * c, T, 0},
                          {L + 12 * c, T, 0},         {L + 13 * c, T - c, 0},    {R, T - c, 0},
                          {R, B + 5 * c, 0},          {R - 2 * c, B + 5 * c, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 177: {
            // Two cards with the upper left corner cut off. The rear one begins at L + 4c on the
            // front card's top edge, climbs its own cut corner to T and returns to the front
            // card's right edge at R - 2c.
            PATHPT p[] = {{L + 2 * c, T - 2 * c, 1}, {L + 3 * c, T - c, 0},    {R - 2 * c, T - c, 0},
                          {R - 2 * c, B + c, 0},     {L + 2 * c, B + c, 0},    {L + 2 * c, T - 2 * c, 0},
                          {L + 4 * c, T - c, 1},     {L + 5 * c, T, 0},        {R, T, 0},
                          {R, B + 2 * c, 0},         {R - 2 * c, B + 2 * c, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 178: {
            // Three cut-corner cards by the same scheme: the rear strokes leave the top edges at L
            // + 6c and L + 8c and return to the right edges at R - 4c and R - 2c.
            PATHPT p[] = {{L + 4 * c, T - 3 * c, 1}, {L + 5 * c, T - 2 * c, 0},
                          {R - 4 * c, T - 2 * c, 0}, {R - 4 * c, B + 2 * c, 0},
                          {L + 4 * c, B + 2 * c, 0}, {L + 4 * c, T - 3 * c, 0},
                          {L + 6 * c, T - 2 * c, 1}, {L + 7 * c, T - c, 0},
                          {R - 2 * c, T - c, 0},     {R - 2 * c, B + 3 * c, 0},
                          {R - 4 * c, B + 3 * c, 0}, {L + 8 * c, T - c, 1},
                          {L + 9 * c, T, 0},         {R, T, 0},
                          {R, B + 4 * c, 0},         {R - 2 * c, B + 4 * c, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        default: break;
    }
}

// Types u to y: boxed arrows, the curved-and-pointed box, the pointed top.
static void DrawBoxedArrows(HDC hDC, int nType, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c, MX = g->MX, MY = g->MY;
    switch (nType) {
        case 179: {
            // The tip is at the middle of the left edge and the head takes two cells of width. The
            // box is one cell lower and higher than the head, which leaves the two shoulders at L
            // + 2c.
            PATHPT p[] = {{L, MY, 1},        {L + 2 * c, T, 0},     {L + 2 * c, T - c, 0}, {R - c, T - c, 0},
                          {R - c, B + c, 0}, {L + 2 * c, B + c, 0}, {L + 2 * c, B, 0},     {L, MY, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 180: {
            // Tip at the bottom: the head is two cells high and the full width, the box one cell
            // narrower at each side.
            PATHPT p[] = {{MX, B, 1},        {L, B + 2 * c, 0},     {L + c, B + 2 * c, 0}, {L + c, T - c, 0},
                          {R - c, T - c, 0}, {R - c, B + 2 * c, 0}, {R, B + 2 * c, 0},     {MX, B, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 181: {
            // Tip at the top, with the same proportions as the downward case.
            PATHPT p[] = {{MX, T, 1},        {R, T - 2 * c, 0},     {R - c, T - 2 * c, 0}, {R - c, B + c, 0},
                          {L + c, B + c, 0}, {L + c, T - 2 * c, 0}, {L, T - 2 * c, 0},     {MX, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 182: {
            // The arc runs counterclockwise from its top to its bottom point, which makes it the
            // left half of an ellipse 2c wide. Swapping the last two points would draw the right
            // half, inside the box.
            DrawArcPlus(hDC, L + c, T, L + 3 * c, B, L + 2 * c, T, L + 2 * c, B);
            // The stroke starts where the arc starts and ends one unit left of the arc's lower
            // end, at L + 2c - 1, so that no gap is left where they meet.
            PATHPT p[] = {{L + 2 * c, T, 1}, {R - 2 * c, T, 0}, {R, MY, 0}, {R - 2 * c, B, 0}, {L + 2 * c - 1, B, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        case 183: {
            // The peak is at (MX, T) with shoulders two cells lower; the sides then slope inward
            // by two cells on the way down to B.
            PATHPT p[] = {{L, T - 2 * c, 1}, {MX, T, 0},        {R, T - 2 * c, 0},
                          {R - 2 * c, B, 0}, {L + 2 * c, B, 0}, {L, T - 2 * c, 0}};
            DrawPath(hDC, p, NPTS(p));
            break;
        }
        default: break;
    }
}

// Draws one object of the first family. DrawAllObj2 uses the same type numbers for other shapes,
// so the caller has to pick the function by family before the type means anything.
void DrawAllObj1(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int nCell) {
    int nType = lpObject->byType;
    if (nType < 160 || nType > 183) {
        ReportDiagnostic(hWnd, "Got the default\nFunction: switch(lpObject->byType)\nModule: DrawAllObj1");
        return;
    }
    SHAPEGEOM g;
    GetShapeGeometry(lpObject, xOrg, yOrg, nCell, &g);
    // The centre is taken from the stored rectangle itself and then shifted by the origin: left =
    // 40, right = 56 and xOrg = 10 give X = 38. The wide-arrow pieces work from this centre, the
    // other shapes from the edges in g.
    int X = W16(Div(lpObject->rcBound.left + lpObject->rcBound.right, 2) - xOrg);
    int Y = W16(Div(lpObject->rcBound.top + lpObject->rcBound.bottom, 2) - yOrg);
    // The limits must stay in ascending order. The check at the top has already kept out numbers
    // outside 160 to 183, so the last branch gets 179 to 183.
    if (nType <= 166)
        DrawPipePiece(hDC, nType, X, Y, nCell);
    else if (nType <= 172)
        DrawPipeJunction(hDC, nType, X, Y, nCell);
    else if (nType <= 178)
        DrawCards(hDC, nType, &g);
    else
        DrawBoxedArrows(hDC, nType, &g);
}

// The wavy bottom of MOREOBJECTS2 a and b from (L', B) to (R', B + 2c).
static void DrawWavyBottom(HDC hDC, const SHAPEGEOM* g, int Ls, int Rs) {
    int B = g->B, c = g->c, MX = g->MX;
    // A plotter gets the wave from PolyWave over the same end points; other devices get two
    // quarter ellipses.
    if (IsPlotter(hDC)) {
        PolyWave(hDC, Ls, B, Rs, B + 2 * c, c);
        return;
    }
    // The left ellipse is centred on Ls, and its lower right quarter rises from (Ls, B) to (MX, B
    // + c). The right one starts at MX and contributes its upper left quarter, from there to (Rs,
    // B + 2c). With Ls = 10, Rs = 50 and MX = 30 the boxes span -10 to 30 and 30 to 70, so the
    // join is smooth provided MX lies midway between Ls and Rs.
    DrawArc(hDC, 2 * Ls - MX, B + 2 * c, MX, B, Ls, B, MX, B + c);
    DrawArc(hDC, MX, B + 2 * c, MX + Rs - Ls, B, Rs, B + 2 * c, MX, B + c);
}

// Types a and b: two or three stacked documents (n = 1 or 2).
static void DrawDocuments(HDC hDC, const SHAPEGEOM* g, int n) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c;
    // The front sheet is inset by one cell per sheet behind it, at both sides, which keeps MX in
    // its middle as DrawWavyBottom needs.
    int k = n * c;
    // The front sheet's outline is left open below, from (L + k, B) to (R - k, B + 2c), for the
    // wave to close.
    PATHPT p[] = {{R - k, B + 2 * c, 1}, {R - k, T - 2 * c, 0}, {L + k, T - 2 * c, 0}, {L + k, B, 0}};
    DrawPath(hDC, p, NPTS(p));
    if (n == 1) {
        // The visible edge of the single rear sheet, from the front sheet's top edge round to its
        // right edge at R - c.
        PATHPT q[] = {
            {L + 2 * c, T - 2 * c, 1}, {L + 2 * c, T - c, 0}, {R, T - c, 0}, {R, B + 3 * c, 0}, {R - c, B + 3 * c, 0}};
        DrawPath(hDC, q, NPTS(q));
    } else {
        // Two rear sheets, each one cell further right and up; the second starts on the top edge
        // of the first and ends on its right edge.
        PATHPT q[] = {{L + 3 * c, T - 2 * c, 1}, {L + 3 * c, T - c, 0}, {R - c, T - c, 0}, {R - c, B + 3 * c, 0},
                      {R - 2 * c, B + 3 * c, 0}, {L + 4 * c, T - c, 1}, {L + 4 * c, T, 0}, {R, T, 0},
                      {R, B + 4 * c, 0},         {R - c, B + 4 * c, 0}};
        DrawPath(hDC, q, NPTS(q));
    }
    DrawWavyBottom(hDC, g, L + k, R - k);
}

// Arcs run counterclockwise from the first given point to the second, and the straight strokes
// supply the rest of each outline, so both must share their end points.
static void DrawObj2Shape(HDC hDC, int nType, const SHAPEGEOM* g) {
    int L = g->L, T = g->T, R = g->R, B = g->B, c = g->c, MX = g->MX, MY = g->MY;
    int b = c / 2;
    switch (nType) {
        case 160: DrawDocuments(hDC, g, 1); break;
        case 161: DrawDocuments(hDC, g, 2); break;
        case 162: {
            // The lower right corner is left open between (R, B) and (MX, B + 2c). The arc fills
            // it with the upper right quarter of an ellipse centred on (MX, B), so nothing is
            // drawn below B.
            PATHPT p[] = {{MX, B + 2 * c, 1}, {L, B + 2 * c, 0}, {L, T - 2 * c, 0}, {R, T - 2 * c, 0}, {R, B, 0}};
            DrawPath(hDC, p, NPTS(p));
            DrawArcPlus(hDC, L, B + 2 * c, R, B - 2 * c, R, B, MX, B + 2 * c);
            break;
        }
        case 163: {
            // Three straight sides with the right half of the ellipse as the fourth.
            PATHPT p[] = {{MX, B, 1}, {L, B, 0}, {L, T, 0}, {MX, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            DrawArcPlus(hDC, L, T, R, B, MX, B, MX, T);
            break;
        }
        case 164: {
            // The half-ellipse shape pulled in by one cell, which leaves the last cell before R
            // for the small circle that touches it at R - c.
            PATHPT p[] = {{MX, B + c, 1}, {L, B + c, 0}, {L, T - c, 0}, {MX, T - c, 0}};
            DrawPath(hDC, p, NPTS(p));
            DrawArcPlus(hDC, L + c, T - c, R - c, B + c, MX, B + c, MX, T - c);
            DrawEllipse(hDC, R - c, MY + b, R, MY - b);
            break;
        }
        case 165: {
            // A triangle whose tip at R - c touches the small circle.
            PATHPT p[] = {{L + c, T, 1}, {R - c, MY, 0}, {L + c, B, 0}, {L + c, T, 0}};
            DrawPath(hDC, p, NPTS(p));
            DrawEllipse(hDC, R - c, MY - b, R, MY + b);
            break;
        }
        // The lower left quarter of the ellipse; the next case draws the lower right one.
        case 166: DrawArcPlus(hDC, L, T, R, B, L, MY, MX, B); break;
        case 167: DrawArcPlus(hDC, L, T, R, B, MX, B, R, MY); break;
        default: break;
    }
}

void DrawAllObj2(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int nCell) {
    int nType = lpObject->byType;
    // Types 168 to 183 pass this check although DrawObj2Shape has no case for them, so they draw
    // nothing and raise no message.
    if (nType < 160 || nType > 183) {
        ReportDiagnostic(hWnd, "Got the default\nFunction: switch(lpObject->byType)\nModule: DrawAllObj2");
        return;
    }
    SHAPEGEOM g;
    GetShapeGeometry(lpObject, xOrg, yOrg, nCell, &g);
    DrawObj2Shape(hDC, nType, &g);
}

// Chooses the two margin values for SetUpRect. For the cards they are one more than the inset of
// the front outline in cells: type 176 has its front card 4 cells in from the sides and 3 from the
// top, hence 5 and 4. Moving an outline in DrawCards therefore calls for a matching change here.
void SetUpAllObj1(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit) {
    int mx = 1, my = 1;
    int nType = lpObject->byType;
    if (nType >= 160 && nType <= 172) {
        mx = 1;
        my = 1;
    } else {
        switch (nType) {
            case 173:
                mx = 2;
                my = 1;
                break;
            case 174:
                mx = 1;
                my = 2;
                break;
            case 175:
                mx = 3;
                my = 3;
                break;
            case 176:
                mx = 5;
                my = 4;
                break;
            case 177:
                mx = 3;
                my = 2;
                break;
            case 178:
                mx = 5;
                my = 3;
                break;
            case 179:
            case 180:
            case 181:
            case 183:
                mx = 2;
                my = 2;
                break;
            case 182:
                mx = 3;
                my = 1;
                break;
            default:
                // An unknown type is reported but still set up, with the initial margins of 1 and
                // 1.
                ReportDiagnostic(hWnd, "Got the default\nFunction: switch(lpObject->byType)\nModule: SetUpAllObj1");
                break;
        }
    }
    SetUpRect(lpObject, nChars, nHalfLines, nUnit, mx, my);
}

// Shapes based on a circle or its quarters go through SetUpSquare, the others through SetUpRect.
// The documents' margins follow DrawDocuments: front sheets inset by 1 or 2 cells give 2 or 3, and
// a top edge at T - 2c gives 3.
void SetUpAllObj2(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit) {
    int nType = lpObject->byType;
    switch (nType) {
        case 160: SetUpRect(lpObject, nChars, nHalfLines, nUnit, 2, 3); return;
        case 161: SetUpRect(lpObject, nChars, nHalfLines, nUnit, 3, 3); return;
        case 162: SetUpRect(lpObject, nChars, nHalfLines, nUnit, 1, 3); return;
        case 163:
        case 166:
        case 167: SetUpSquare(lpObject, nChars, nHalfLines, nUnit, 1); return;
        case 164: SetUpSquare(lpObject, nChars, nHalfLines, nUnit, 2); return;
        case 165: SetUpRect(lpObject, nChars, nHalfLines, nUnit, 3, 2); return;
        default:
            // Types 168 to 183 quietly take margins of 1 and 1; numbers outside the family's range
            // get the same after a message.
            if (nType < 168 || nType > 183)
                ReportDiagnostic(hWnd, "Got the default\nFunction: switch(lpObject->byType)\nModule: SetUpAllObj2");
            SetUpRect(lpObject, nChars, nHalfLines, nUnit, 1, 1);
            return;
    }
}
