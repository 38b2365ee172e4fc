// The undo state, emptying the undo lists at the start of an undoable
// command, deleting the objects the last command added, and painting them.
#pragma once

#include "platform/win16.h"

#define UNDO_NONE 248

extern INT16 UndoState;

BOOL InitUndoMemory(HWND hWnd);
BOOL ClearUndoLists(HWND hWnd);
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
// Draws the objects the last command added. Objects that draw nothing
// outside lpSkip (logical units, y up; NULL: none) are left out: the caller
// has clipped that rectangle away.
void PaintUndoList(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView, const RECT* lpSkip);
