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
// The chart's data size once the objects named by the undo numbers have
// left it.
DWORD DataSizeWithoutUndoObjects(void);
// Checked before a command deletes the undo objects and adds others in
// their place: TRUE when the chart then keeps within the limits (with
// dwAddedText text bytes and nAddedObjects slots added), else the limit
// message and FALSE, and nothing has changed.
BOOL UndoObjectsReplaceableBy(HWND hWnd, DWORD dwAddedText, int nAddedObjects, LPCSTR lpszModule);
void SetUndoState(void);
void ClearUndoState(void);
void PaintUndoList(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView);
void FreeUndoMemory(void);
