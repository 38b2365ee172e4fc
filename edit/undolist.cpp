// The undo state, the emptying of the undo lists, the deletion of the
// objects the last command added, and their painting.
#include "edit/undolist.h"

#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "render/render.h"
#include "render/shapes.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

#include <algorithm>

// Holds the id of the command that Undo would reverse, or UNDO_NONE. SetUndoState records it once
// a command has changed the chart, DoMiUndo chooses its action by it, and the clearing and failing
// paths below reset it so that Undo never works on lists that no longer match the chart.
INT16 UndoState = UNDO_NONE;

BOOL InitUndoMemory(HWND hWnd) {
    if (!InitOldListMemory(hWnd)) return FALSE;
    if (!InitUndoObjectNumbers(hWnd)) return FALSE;
    return ClearUndoLists(hWnd);
}

// The undo numbers are left alone if the old list could not be emptied, but the state is cleared
// in either case.
BOOL ClearUndoLists(HWND hWnd) {
    BOOL bResults = ClearOldList(hWnd);
    if (bResults) bResults = ClearUndoObjectNumbers(hWnd);
    ClearUndoState();
    return bResults;
}

// Largest slot first, so that each deletion leaves the smaller slot numbers
// still naming the same objects.
BOOL DeleteUndoObjects(HWND hWnd) {
    INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
    if (lpNumbers == NULL) {
        ReportDiagnostic(hWnd, "lpUndoNumbers = NULL\nFunction: GlobalLock\nModule: DeleteUndoObjects");
        ClearUndoState();
        return FALSE;
    }
    // Entry 0 of the list names no object, though UndoObjectNumbersSize counts it: a size of 4
    // means three objects, in entries 1 to 3.
    if (!DeleteGraphicsObjects(hWnd, lpNumbers + 1, UndoObjectNumbersSize - 1)) {
        GlobalUnlock(hUndoNumbers);
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteGraphicsObject\nModule: DeleteUndoObjects");
        ShowNoMemory(hWnd);
        ClearUndoState();
        return FALSE;
    }
    GlobalUnlock(hUndoNumbers);
    // With the objects gone, the numbers would name other objects or none, so they are dropped at
    // once.
    if (!ClearUndoObjectNumbers(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: ClearUndoObjectNumbers\nModule: DeleteUndoObjects");
        ShowNoMemory(hWnd);
        ClearUndoState();
        return FALSE;
    }
    return TRUE;
}

DWORD DataSizeWithoutUndoObjects(void) {
    INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
    // Without the list the full size is returned, as if the undo objects stayed in the chart.
    if (lpNumbers == NULL) return CurHeader.dwDataSize;
    DWORD dwSize = RepackedDataSize(lpNumbers + 1, UndoObjectNumbersSize - 1);
    GlobalUnlock(hUndoNumbers);
    return dwSize;
}

BOOL UndoObjectsReplaceableBy(HWND hWnd, DWORD dwAddedText, int nAddedObjects, LPCSTR lpszModule) {
    // With 10 slots in the chart, a list size of 3 and one object to add, this gives 10 - 2 + 1 =
    // 9.
    DWORD dwObjects = (DWORD)(CurHeader.NumberOfObjects - (UndoObjectNumbersSize - 1) + nAddedObjects);
    return ChartFits(hWnd, DataSizeWithoutUndoObjects() + dwAddedText, dwObjects, lpszModule);
}

// Takes the id from CurrentCommand, so SetCurrentCommand must have run first. Marking the chart as
// changed is what makes CheckWithUser ask before it is lost.
void SetUndoState(void) {
    bChartChanged = 1;
    UndoState = CurrentCommand;
}

void ClearUndoState(void) { UndoState = UNDO_NONE; }

void PaintUndoList(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView, const RECT* lpSkip) {
    INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
    if (lpNumbers == NULL) {
        ReportDiagnostic(hWnd, "lpUndoNumbers = NULL\nFunction: GlobalLock\nModule: PaintUndoList");
        return;
    }
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        GlobalUnlock(hUndoNumbers);
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: PaintUndoList");
        return;
    }
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData == NULL) {
        GlobalUnlock(hObjects);
        GlobalUnlock(hUndoNumbers);
        ReportDiagnostic(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: PaintUndoList");
        return;
    }
    TEXTMETRIC tm;
    // Without text metrics the extent of an object cannot be judged, so nothing is skipped.
    if (lpSkip && !GetTextMetrics(hDC, &tm)) lpSkip = NULL;
    for (int k = 1; k < UndoObjectNumbersSize; k++) {
        int iObject = lpNumbers[k];
        if (iObject < 1 || iObject >= CurHeader.NumberOfObjects) continue;
        // A copy, since ObjectFromGrid scales it to the current zoom and the chart must keep its
        // grid units.
        OBJECT Object = lpObjects[iObject];
        ObjectFromGrid(&Object, xCell);
        LPSTR lpText = ObjectText(lpData, CurHeader.dwDataSize, &Object);
        if (lpSkip && DrawsOnlyInside(&Object, lpText, bShowText, &tm, lpSkip)) continue;
        DrawLogicalObject(hWnd, hDC, &Object, lpText, xOrigin, yOrigin, bShowText, bLargeView, xCell, 0);
    }
    GlobalUnlock(hObjects);
    GlobalUnlock(hData);
    GlobalUnlock(hUndoNumbers);
}

