// Drawing the chart: the screen font, the painting of the chart and the old
// list, the drawing dispatch and the shapes' sizing.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"

extern HFONT hScreenFont;
extern BOOL bMetaFile;
// The default font's line height and average width as last measured; they
// size the Available Memory window.
extern INT16 ySysFontLine;
extern INT16 xSysFontChar;

// Painting.
void ChangeFonts(HWND hWnd, HDC hDC);
void InitCellSize(HWND hWnd);
// Draws the objects of a region of the chart on any device context (see
// paint.cpp); the window's paint, view-page mode, the printout and the
// export all call it.
BOOL DrawChartRegion(HWND hWnd, HDC hDC, LPRECT lpRect, int xOrg, int yOrg, int nCell, BOOL bShowText, BOOL bLargeView,
                     BOOL bOutputFont, BOOL bReportEmpty);
void PaintAllObjects(HWND hWnd, HDC hDC, LPRECT lpRect, BOOL bShowText, BOOL bLargeView);
// The old list; objects that draw nothing outside lpSkip (logical units of
// the DC, y up; NULL: none) are left out: the caller has clipped that
// rectangle away.
void PaintOldListObjects(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView, const RECT* lpSkip);
// Whether everything an object draws at the view origin falls inside
// lpInside (logical units, y up, normalised), with the DC's text metrics.
BOOL DrawsOnlyInside(const OBJECT* lpObject, LPCSTR lpText, BOOL bShowText, const TEXTMETRIC* lptm,
                     const RECT* lpInside);
void DrawLogicalObject(HWND hWnd, HDC hDC, LPOBJECT lpObject, LPSTR lpText, int xOrg, int yOrg, BOOL bShowText,
                       BOOL bLargeView, int nCell, BOOL bOutputFont);
COLORREF UnPackPenColor(HWND hWnd, HDC hDC, BYTE byPenColor);
void SelectFillPen(HWND hWnd, HDC hDC, LPOBJECT lpObject, HPEN* lphOldPen, HPEN* lphFillPen);
void RestoreFillPen(HDC hDC, LPOBJECT lpObject, HPEN hOldPen, HPEN hFillPen);
void DrawGrid(HDC hDC, LPRECT lpRect);
void DrawGuidelines(HDC hDC, LPOBJECT lpObject);
// The page boundaries (while nPageBoundary is set), on the paint context.
void DrawPageBoundary(HDC hDC);

// Shape sizing.
void SetUpBoundingRect(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit);
void SetUpRect(LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit, int mx, int my);
void SetUpSampleRect(LPOBJECT lpObject, int nHalfWidth, int nHalfHeight, int nInset);

void RestoreScreenFont(HDC hDC);
