// The shape families: their drawers, the sizing of each shape around its
// text, the shading and arrowhead-filling callbacks, and the text drawing.
//
// Drawers receive an object whose rcBound, pt1 and pt2 are in logical units
// and subtract the view origin passed to them from every coordinate. All
// geometry is 16-bit: coordinates are taken modulo 2^16 before every
// division and when handed to the device (see the helpers below).
#pragma once

#include "model/chart.h"
#include "platform/win16.h"

// Shading of solid bands: the DC and the length of each shading row.
extern HDC hdcShade;
extern INT16 iShadeLength;
// The plotter arc enlargement, 0 or 1, added to the right and taken from the
// bottom of the bounding box of every "Arc+" (0 on the screen). Printing sets
// it when it asks for the plotter correction and puts it back to 0 afterwards.
extern INT16 iArcEnlarge;

// Callback data of the arrowhead fill lines: four int16 values, the DC, dx,
// dy and b of the head's side y = dy * x / dx + b.
#define LD_HDC 0
#define LD_DX 1
#define LD_DY 2
#define LD_B 3

// Rectangles.
void DrawAllRects(HWND hWnd, HDC hDC, LPOBJECT lpObject, LPSTR lpText, int xOrg, int yOrg, int nCell);
void SetUpAllRects(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit);
void SHADEXPROC(int x, int y, LPSTR lpData);
void PolySemicircle(HDC hDC, int x0, int y0, int r, BOOL bRight);
void PolyWave(HDC hDC, int x0, int y0, int x1, int y1, int h);
// A plotter that is not being recorded into a metafile: curves that are
// not enlarged arcs are drawn as polylines there.
BOOL IsPlotter(HDC hDC);

// Decisions.
void DrawAllDecs(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int nCell);
void SetUpAllDecs(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit);

// Circles.
void DrawAllCircles(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int nCell);
void SetUpAllCircles(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit);
void SetUpSquare(LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit, int m);

// Lines and arrowheads.
void DrawAllLines(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int nCell);
void DrawStickArrow(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int hw, int len);
void DrawSolidArrow(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int hw, int len);
void DrawBSFilled(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int hw, int len);
void DrawBWFilled(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int hw, int len);
void DrawArrowArrow(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int s);
void DrawBAFilled(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int s);
void DrawBigOpen(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int s);
void DRAWXLINES(int x, int y, LPSTR lpData);
void DRAWYLINES(int x, int y, LPSTR lpData);

// Text.
void DrawAllText(HWND hWnd, HDC hDC, LPOBJECT lpObject, LPSTR lpText, int nCell, int xOrg, int yOrg, BOOL bShowText,
                 BOOL bOutputFont);
void SetUpText(LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit);
void DrawDottedFrame(HDC hDC, LPRECT lpRect);
// Number of lines (1 + line feeds) and the longest line, rounded up to even.
void CountTextLines(LPCSTR lpText, int* lpnLines, int* lpnLongest);
// The text as the drawing shows it: every soft break (CR CR LF) made a plain
// CR LF, at most MAXOBJECTTEXT characters (lpDest holds MAXOBJECTTEXT + 1).
void CopyWithoutSoftBreaks(LPSTR lpDest, LPCSTR lpText);

// More objects.
void DrawAllObj1(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int nCell);
void DrawAllObj2(HWND hWnd, HDC hDC, LPOBJECT lpObject, int xOrg, int yOrg, int nCell);
void SetUpAllObj1(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit);
void SetUpAllObj2(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit);

// The corners of an object's rectangle minus the origin, and what the drawers
// measure from them: c the cell, W and H the size, MX and MY the
// mid-points (sums halved, truncating).
typedef struct tagSHAPEGEOM {
    int L, T, R, B;
    int c, W, H, MX, MY;
} SHAPEGEOM;
void GetShapeGeometry(LPOBJECT lpObject, int xOrg, int yOrg, int nCell, SHAPEGEOM* lpg);

// Straight-line figures: a list of points, each drawn to from the one before
// (Line) unless it is the first or flagged bMove (Move).
typedef struct tagPATHPT {
    int x, y;
    BOOL bMove;
} PATHPT;
void DrawPath(HDC hDC, const PATHPT* lpPts, int nCount);
#define NPTS(a) ((int)(sizeof(a) / sizeof((a)[0])))

// Drawing calls in 16-bit coordinates. Sums and products wrap the same way
// whether they are wrapped at every step or once at the end, so the drawers
// wrap only before dividing (Half, Div) and here.
inline int W16(int v) { return (INT16)v; }
inline int Div(int v, int d) { return (INT16)v / d; }
inline void Move(HDC hDC, int x, int y) { MoveTo(hDC, W16(x), W16(y)); }
inline void Line(HDC hDC, int x, int y) { LineTo(hDC, W16(x), W16(y)); }
inline void DrawArc(HDC hDC, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    Arc(hDC, W16(l), W16(t), W16(r), W16(b), W16(x3), W16(y3), W16(x4), W16(y4));
}
// "Arc+": the arc with the plotter enlargement added to its box.
inline void DrawArcPlus(HDC hDC, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    DrawArc(hDC, l, t, r + iArcEnlarge, b - iArcEnlarge, x3, y3, x4, y4);
}
inline void DrawEllipse(HDC hDC, int l, int t, int r, int b) { Ellipse(hDC, W16(l), W16(t), W16(r), W16(b)); }
