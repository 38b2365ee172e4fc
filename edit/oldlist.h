// The old list (copies of what the last command took out, copied or added),
// the undo object numbers and the undo state.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"

#define UNDO_NONE 248

extern HANDLE hOldList;
extern HANDLE hOldData;
extern HEADER OldHeader;
extern HANDLE hUndoNumbers;
extern INT16 UndoObjectNumbersSize;
extern INT16 UndoState;

// The wrap rectangle's existence flag, cleared at start-up.
extern INT16 bWrapExists;

BOOL InitUndoMemory(HWND hWnd);
BOOL InitOldListMemory(HWND hWnd);
BOOL InitUndoObjectNumbers(HWND hWnd);
void InitOldHeader(void);
BOOL ClearOldList(HWND hWnd);
BOOL ClearUndoObjectNumbers(HWND hWnd);
BOOL ClearUndoLists(HWND hWnd);
BOOL AddUndoObjectNumber(HWND hWnd, int iObject);
BOOL DeleteUndoObjects(HWND hWnd);
void SetUndoState(void);
void ClearUndoState(void);
void PaintUndoList(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView);
void FreeUndoMemory(void);
