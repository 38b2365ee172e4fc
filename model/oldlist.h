// The old list, a second instance of the chart store: copies of what the
// last command took out of, copied from or added to the chart, in the
// chart's layout; and the undo object numbers, the chart slots the last
// command filled, largest first.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"

extern HANDLE hOldList;
extern HANDLE hOldData;
extern HEADER OldHeader;
extern HANDLE hUndoNumbers;
extern INT16 UndoObjectNumbersSize;

BOOL InitOldListMemory(HWND hWnd);
BOOL InitUndoObjectNumbers(HWND hWnd);
void InitOldHeader(void);
BOOL ClearOldList(HWND hWnd);
BOOL ClearUndoObjectNumbers(HWND hWnd);
BOOL AddUndoObjectNumber(HWND hWnd, int iObject);
void FreeUndoMemory(void);
