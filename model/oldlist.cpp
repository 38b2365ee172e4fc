// The old list's blocks and the undo object numbers.
#include "model/oldlist.h"

#include "model/chart.h"
#include "model/diagnostic.h"

#include <cstring>

// Allocates, resets, grows and frees three movable blocks: object records, their texts and a list
// of slot numbers. Entry 0 of each is a placeholder, so an empty list has size 1 and loops start
// at 1. InitOldListMemory and InitUndoObjectNumbers must succeed before the other functions resize
// the blocks; AddObject grows the first two and AddUndoObjectNumber the third.
HANDLE hOldList = 0;
HANDLE hOldData = 0;
HEADER OldHeader;
HANDLE hUndoNumbers = 0;
INT16 UndoObjectNumbersSize = 1;

void InitOldHeader(void) { InitHeader(&OldHeader); }

BOOL InitOldListMemory(HWND hWnd) {
    hOldList = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(OBJECT));
    if (hOldList == 0) {
        ReportDiagnostic(hWnd, "hOldList = NULL\nFunction: GlobalAlloc\nModule: InitOldListMemory");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    hOldData = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
    // The object block stays allocated on this path; FreeUndoMemory releases whichever handles are
    // set.
    if (hOldData == 0) {
        ReportDiagnostic(hWnd, "hOldData = NULL\nFunction: GlobalAlloc\nModule: InitOldListMemory");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    InitOldHeader();
    return TRUE;
}

BOOL InitUndoObjectNumbers(HWND hWnd) {
    hUndoNumbers = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(INT16));
    if (hUndoNumbers == 0) {
        ReportDiagnostic(hWnd, "hUndoNumbers = NULL\nFunction: GlobalAlloc\nModule: InitUndoObjectNumbers");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    UndoObjectNumbersSize = 1;
    return TRUE;
}

BOOL ClearOldList(HWND hWnd) {
    // The result goes to hNew first, because a failed GlobalReAlloc leaves the old block valid and
    // its handle must not be lost.
    HANDLE hNew = GlobalReAlloc(hOldList, sizeof(OBJECT), GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNew == 0) {
        ReportDiagnostic(hWnd, "hOldList = NULL\nFunction: GlobalReAlloc\nModule: ClearOldList");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    hOldList = hNew;
    // The list holds no objects now: its header says so before the data
    // area shrinks, which may fail.
    InitOldHeader();
    hNew = GlobalReAlloc(hOldData, 1, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNew == 0) {
        ReportDiagnostic(hWnd, "hOldData = NULL\nFunction: GlobalReAlloc\nModule: ClearOldList");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    hOldData = hNew;
    return TRUE;
}

BOOL ClearUndoObjectNumbers(HWND hWnd) {
    // Reset before the resize, so the list counts as empty even if that fails; AddOldListToBigList
    // carries on without checking the result.
    UndoObjectNumbersSize = 1;
    HANDLE hNew = GlobalReAlloc(hUndoNumbers, sizeof(INT16), GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNew == 0) {
        ReportDiagnostic(hWnd, "hUndoNumbers = NULL\nFunction: GlobalReAlloc\nModule: ClearUndoObjectNumbers");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    hUndoNumbers = hNew;
    return TRUE;
}

BOOL AddUndoObjectNumber(HWND hWnd, int iObject) {
    INT16 iNewSize = (INT16)(UndoObjectNumbersSize + 1);
    HANDLE hNew = GlobalReAlloc(hUndoNumbers, (DWORD)iNewSize * sizeof(INT16), GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNew == 0) {
        ReportDiagnostic(hWnd, "hUndoNumbers = NULL\nFunction: GlobalReAlloc\nModule: AddUndoObjectNumber");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    hUndoNumbers = hNew;
    INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
    if (lpNumbers == NULL) {
        ReportDiagnostic(hWnd, "lpNumbers = NULL\nFunction: GlobalLock\nModule: AddUndoObjectNumber");
        return FALSE;
    }
    // Counted only once the block has grown and is locked, so a failure above leaves the old list
    // in force.
    UndoObjectNumbersSize = iNewSize;
    // GMEM_ZEROINIT clears only added bytes, so this entry could hold an old number if an earlier
    // shrink failed. The 0 also ends the search below for any slot from 1 up.
    lpNumbers[iNewSize - 1] = 0;
    lpNumbers[0] = 0;
    for (int k = 1; k < iNewSize; k++) {
        if (lpNumbers[k] < iObject) {
            // Adding 6 to 0, 9, 4 stops at k = 2, moves one entry and gives 0, 9, 6, 4. Removing
            // slots in this order keeps the remaining numbers valid, since RemoveSlot shifts only
            // later slots down.
            memmove(&lpNumbers[k + 1], &lpNumbers[k], (size_t)(iNewSize - 1 - k) * sizeof(INT16));
            lpNumbers[k] = (INT16)iObject;
            break;
        }
    }
    GlobalUnlock(hUndoNumbers);
    return TRUE;
}

void FreeUndoMemory(void) {
    if (hOldList) GlobalFree(hOldList);
    if (hOldData) GlobalFree(hOldData);
    if (hUndoNumbers) GlobalFree(hUndoNumbers);
    // Cleared handles make a second call harmless.
    hOldList = hOldData = hUndoNumbers = 0;
}
