// Device, logical (MM_LOENGLISH) and grid coordinates: the view origin, the
// conversions between them and the grid routines.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"

// The logical point at the window's top left corner.
extern INT16 xOrigin;
extern INT16 yOrigin;

// Moves the origin; at the edge of the drawing area it says so and keeps the
// old one (0).
int SetViewOrigin(HWND hWnd, int x, int y);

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
