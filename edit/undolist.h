// The undo state, emptying the undo lists at the start of an undoable
// command, deleting the objects the last command added, and painting them.
#pragma once

#include "platform/win16.h"

#define UNDO_NONE 248

extern INT16 UndoState;

BOOL InitUndoMemory(HWND hWnd);
BOOL ClearUndoLists(HWND hWnd);
BOOL DeleteUndoObjects(HWND hWnd);
void SetUndoState(void);
void ClearUndoState(void);
void PaintUndoList(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView);
