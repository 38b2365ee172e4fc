// The view: zoom, the chart limits behind the scroll bars, scrolling by bar,
// keys and right-button drag, and the Scroll command.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"

// Zoom states.
#define ZOOM_OUT_PENDING 123
#define ZOOM_IN_PENDING 124
#define ZOOM_STARTUP 125
#define ZOOM_DONE 103

#define MIN_FONTNUMBER 5
#define MAX_FONTNUMBER 11
#define DRAWING_LIMIT 16000

// Change marks of the scroll bars' ranges and positions.
#define SCROLL_CHANGED 126
#define SCROLL_CURRENT 125

// The zoom level, its step in progress and the grid cell it gives.
extern INT16 FontNumber;
extern INT16 PrevFontNumber;
extern INT16 ZoomState;
extern INT16 xCell;
extern INT16 yCell;
extern INT16 xPrevCell;
extern INT16 yPrevCell;

// The logical rectangle the scroll bars cover (top > bottom).
extern RECT rcChartLimits;
// The union of the objects' bounds, one grid unit larger on every side, in
// grid units.
extern RECT rcChartExtent;
// The logical centre of the view; the vertical bar shows -yScrollPos.
extern INT16 xScrollPos;
extern INT16 yScrollPos;
extern INT16 HorzRangeMark;
extern INT16 VertRangeMark;
extern INT16 HorzPosMark;
extern INT16 VertPosMark;

void DoZoom(HWND hWnd, WORD wCommand);
void DoScrollCommand(HWND hWnd, WORD wCommand);

// The chart's extent in grid units (see limits.cpp); FALSE without objects.
BOOL GetChartExtent(LPOBJECT lpObjects, int nObjects, LPRECT lpExtent);
void SetDefaultLimits(HWND hWnd);
void AdjustChartLimits(HWND hWnd);
void UpdateScrollBars(HWND hWnd);

void DoScrollBar(HWND hWnd, UINT message, WORD wCode, int nPos);
void DoRightButton(HWND hWnd, UINT message, LPARAM lParam);

// The zoom step that the next paint completes.
int RecenterAfterZoom(HWND hWnd);
