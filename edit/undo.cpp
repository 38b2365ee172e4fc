// Undo: the last command that changed the chart, one deep, as a toggle:
// choosing it again redoes the command. It works only on what the command
// left in the old list, the undo numbers and the undo offsets.
#include "edit/edit.h"

#include "edit/undolist.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "resources/ids.h"
#include "view/mode.h"

void DoMiUndo(HWND hWnd, WORD wCommand) {
    if (UndoState == UNDO_NONE) {
        MessageBeep(0);
        MessageBox(hWnd,
                   "There is no main menu command to be undone. You may want to try the Clipboard Undo command in the "
                   "Edit menu.",
                   szAppName, MB_OK);
        return;
    }
    SetCurrentCommand(wCommand);
    switch (UndoState) {
        case IDM_ERASE:
        case IDM_COPY:
        case IDM_RECTANGLE:
        case IDM_CIRCLE:
        case IDM_DECISION:
        case IDM_LINE:
        case IDM_TEXT:
        case IDM_MOREOBJ1:
        case IDM_MOREOBJ2: ToggleUndo(hWnd); break;
        case IDM_MOVE:
        case IDM_CENTEROBJECTS: DoMoveUndo(hWnd); break;
        case IDM_STRETCH:
        case IDM_ALTER: DoAlterUndo(hWnd); break;
        default: ReportDiagnostic(hWnd, "We got the default UndoState\nMI_UNDO\nModule: DoMiUndo."); break;
    }
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}

// With undo numbers the objects are in the chart and leave it; without,
// the old list's copies come back at the end of the chart.
void ToggleUndo(HWND hWnd) {
    if (UndoObjectNumbersSize <= 1) {
        AddOldListToBigList(hWnd);
        if (bWrapInUndo) bWrapExists = 1;
    } else {
        DeleteUndoObjects(hWnd);
        if (bWrapInUndo) bWrapExists = 0;
    }
}

void DoMoveUndo(HWND hWnd) {
    INT16* lpUndoNumbers = (INT16*)GlobalLock(hUndoNumbers);
    if (lpUndoNumbers == NULL) {
        ReportDiagnostic(hWnd, "lpUndoNumbers = NULL\nFunction: GlobalLock\nModule: DoMoveUndo");
        ShowNoMemory(hWnd);
        return;
    }
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        GlobalUnlock(hUndoNumbers);
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: DoMoveUndo");
        ShowNoMemory(hWnd);
        return;
    }
    for (int k = 1; k < UndoObjectNumbersSize; k++) {
        int iObject = lpUndoNumbers[k];
        if (iObject < 1 || iObject >= CurHeader.NumberOfObjects) continue;
        OffsetObject(&lpObjects[iObject], xUndoOffset, yUndoOffset);
    }
    xUndoOffset = (INT16)-xUndoOffset;
    yUndoOffset = (INT16)-yUndoOffset;
    OffsetWrap();
    GlobalUnlock(hObjects);
    GlobalUnlock(hUndoNumbers);
}

// Swaps the two versions of an altered shape or a stretched line. The redo
// adds the copy kept when the command succeeded, not NewObject, which a
// shape or Line command started in between may have reloaded.
void DoAlterUndo(HWND hWnd) {
    DWORD dwAddedText = bAlteredInChart == 1            ? OldListTextSize()
                        : AlteredObject.byClass == LINE ? 0
                                                        : (DWORD)lstrlen(szAlteredText) + 1;
    int nAdded = bAlteredInChart == 1 ? OldHeader.NumberOfObjects - 1 : 1;
    if (!UndoObjectsReplaceableBy(hWnd, dwAddedText, nAdded, "DoAlterUndo")) return;
    if (!DeleteUndoObjects(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteUndoObjects\nModule: DoAlterUndo");
        ShowNoMemory(hWnd);
    }
    if (bAlteredInChart == 1) {
        if (!AddOldListToBigList(hWnd)) {
            ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddOldListToBigList\nModule: DoAlterUndo");
            ShowNoMemory(hWnd);
            return;
        }
    } else {
        OBJECT Object = AlteredObject;
        INT16 iNewIndex = 0;
        if (!AddObject(hWnd, &hObjects, &hData, &Object, szAlteredText, &CurHeader, &iNewIndex)) {
            ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddObject\nModule: DoAlterUndo");
            ShowNoMemory(hWnd);
            return;
        }
        if (!AddUndoObjectNumber(hWnd, iNewIndex)) {
            ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddUndoObjectNumber\nModule: DoAlterUndo");
            ShowNoMemory(hWnd);
            return;
        }
    }
    bAlteredInChart = bAlteredInChart ? 0 : 1;
}
