// Painting, the coordinate systems and the drawing dispatch.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"

// What the next paint draws.
#define PAINT_ALL 400
#define PAINT_UNDOLIST 422
#define PAINT_OLDLIST 426
#define PAINT_OLDLIST_XOR 427

// Zoom states.
#define ZOOM_OUT_PENDING 123
#define ZOOM_IN_PENDING 124
#define ZOOM_STARTUP 125
#define ZOOM_DONE 103

#define MIN_FONTNUMBER 5
#define MAX_FONTNUMBER 11
#define DRAWING_LIMIT 16000

extern INT16 FontNumber;
extern INT16 PrevFontNumber;
extern INT16 ZoomState;
extern INT16 xCell;
extern INT16 yCell;
extern INT16 xPrevCell;
extern INT16 yPrevCell;
extern INT16 xOrigin;
extern INT16 yOrigin;
extern HFONT hScreenFont;
extern INT16 PaintMode;
extern BOOL bDrawText;
extern BOOL bMetaFile;
// The default font's line height and average width as last measured; they
// size the Available Memory window.
extern INT16 ySysFontLine;
extern INT16 xSysFontChar;

// Painting.
int PaintWindow(HWND hWnd);
void ChangeFonts(HWND hWnd, HDC hDC);
void InitCellSize(HWND hWnd);
void RepaintByMode(HWND hWnd, HDC hDC, LPRECT lpRect);
void PaintAllObjects(HWND hWnd, HDC hDC, LPRECT lpRect, BOOL bShowText, BOOL bLargeView);
void PaintOldListObjects(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView);
void DrawLogicalObject(HWND hWnd, HDC hDC, LPOBJECT lpObject, LPSTR lpText, int xOrg, int yOrg, BOOL bShowText,
                       BOOL bLargeView, int nCell, BOOL bOutputFont);
COLORREF UnPackPenColor(HWND hWnd, HDC hDC, BYTE byPenColor);
void SelectFillPen(HWND hWnd, HDC hDC, LPOBJECT lpObject, HPEN* lphOldPen, HPEN* lphFillPen);
void RestoreFillPen(HDC hDC, LPOBJECT lpObject, HPEN hOldPen, HPEN hFillPen);
void DrawGrid(HDC hDC, LPRECT lpRect);
void DrawGuidelines(HDC hDC, LPOBJECT lpObject);
// The page boundaries (while nPageBoundary is set), on the paint context.
void DrawPageBoundary(HDC hDC);

// The view origin.
int SetViewOrigin(HWND hWnd, int x, int y);
int RecenterAfterZoom(HWND hWnd);

// Shape sizing.
void SetUpBoundingRect(HWND hWnd, LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit);
void SetUpRect(LPOBJECT lpObject, int nChars, int nHalfLines, int nUnit, int mx, int my);
void SetUpSampleRect(LPOBJECT lpObject, int nHalfWidth, int nHalfHeight, int nInset);

// Conversions between device, logical and grid coordinates.
void ConvertPointDPtoLP(HWND hWnd, LPPOINT lpPoint);
void ConvertPointLPtoDP(HWND hWnd, LPPOINT lpPoint);
void ConvertRectDPtoLP(HWND hWnd, LPRECT lpRect);
void ConvertRectLPtoDP(HWND hWnd, LPRECT lpRect);
void ConvertXDistanceDtoL(HWND hWnd, INT16* lpX);
void ConvertYDistanceDtoL(HWND hWnd, INT16* lpY);
void ConvertPointDPtoGrid(HWND hWnd, LPPOINT lpPoint);
// The client area's width and height in logical units, both positive.
void GetClientSizeLP(HWND hWnd, INT16* lpWidth, INT16* lpHeight);
void ConvertRectGridtoDP(HWND hWnd, LPRECT lpRect);

// Grid routines.
void SnapToStep(INT16* lpValue, int nStep);
void SnapPoint(LPPOINT lpPoint, int nStep);
void SnapRect(LPRECT lpRect, int nStep);
void PointToGrid(LPPOINT lpPoint, int nStep);
void RectToGrid(LPRECT lpRect, int nStep);
void PointFromGrid(LPPOINT lpPoint, int nStep);
void RectFromGrid(LPRECT lpRect, int nStep);
void ObjectToGrid(LPOBJECT lpObject, int nStep);
void ObjectFromGrid(LPOBJECT lpObject, int nStep);
void NormalizeRect(LPRECT lpRect);
BOOL PtInRectLP(LPRECT lpRect, int x, int y);
BOOL RectsIntersect(LPRECT lpRect1, LPRECT lpRect2);
void InvertRectLP(HDC hDC, LPRECT lpRect);
void RestoreScreenFont(HDC hDC);
