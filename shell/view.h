// The view: zoom, the chart limits behind the scroll bars, scrolling by bar,
// keys and right-button drag, the Scroll command and the keyboard cursor.
#pragma once

#include "platform/win16.h"

// Change marks of the scroll bars' ranges and positions.
#define SCROLL_CHANGED 126
#define SCROLL_CURRENT 125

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

// Keyboard cursor state: the space bar standing in for the left button, and
// the step multiplier that grows while an arrow key is held.
extern INT16 bSpaceButton;
extern INT16 KeyRepeat;

void DoZoom(HWND hWnd, WORD wCommand);
void DoScrollCommand(HWND hWnd, WORD wCommand);

void SetDefaultLimits(HWND hWnd);
void AdjustChartLimits(HWND hWnd);
void UpdateScrollBars(HWND hWnd);

void DoScrollBar(HWND hWnd, UINT message, WORD wCode, int nPos);
void DoRightButton(HWND hWnd, UINT message, LPARAM lParam);

void OnKeyDown(HWND hWnd, WORD wKey);
void OnKeyUp(HWND hWnd, WORD wKey);
void DoKBCursorDown(HWND hWnd, WORD wKey);
