// The old list and the undo object numbers.
#include "edit/oldlist.h"

#include "render/render.h"
#include "shell/shell.h"

#include <cstring>

// Keeps what undo works from: copies of objects with their text and header, a list of chart slot
// numbers, and a state holding the last command. The Init routines allocate the blocks, the Clear
// routines shrink them back to an empty first slot, and AddUndoObjectNumber grows the number list.
// A command that replaces objects checks that the result fits, deletes the listed slots, adds its
// own objects and then sets the state. The handles, sizes and state are globals shared with the
// mouse commands.
HANDLE hOldList = 0;
HANDLE hOldData = 0;
HEADER OldHeader;
HANDLE hUndoNumbers = 0;
// Counts the unused slot 0 as well, so 1 means an empty list and the numbers lie at 1 to
// UndoObjectNumbersSize - 1.
INT16 UndoObjectNumbersSize = 1;
INT16 UndoState = UNDO_NONE;
INT16 bWrapExists = 0;

void InitOldHeader(void) { InitHeader(&OldHeader); }

BOOL InitOldListMemory(HWND hWnd) {
    hOldList = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(OBJECT));
    if (hOldList == 0) {
        ReportDiagnostic(hWnd, "hOldList = NULL\nFunction: GlobalAlloc\nModule: InitOldListMemory");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    // One byte rather than none, since a moveable block of size zero is a discarded block that
    // cannot be locked.
    hOldData = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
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

BOOL InitUndoMemory(HWND hWnd) {
    if (!InitOldListMemory(hWnd)) return FALSE;
    if (!InitUndoObjectNumbers(hWnd)) return FALSE;
    // Must come last, because clearing reallocates the three handles obtained above.
    return ClearUndoLists(hWnd);
}

BOOL ClearOldList(HWND hWnd) {
    // The result goes through hNew because a failed GlobalReAlloc leaves the old block valid, and
    // overwriting hOldList with 0 would lose it.
    HANDLE hNew = GlobalReAlloc(hOldList, sizeof(OBJECT), GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNew == 0) {
        ReportDiagnostic(hWnd, "hOldList = NULL\nFunction: GlobalReAlloc\nModule: ClearOldList");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    hOldList = hNew;
    hNew = GlobalReAlloc(hOldData, 1, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNew == 0) {
        ReportDiagnostic(hWnd, "hOldData = NULL\nFunction: GlobalReAlloc\nModule: ClearOldList");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    hOldData = hNew;
    InitOldHeader();
    return TRUE;
}

BOOL ClearUndoObjectNumbers(HWND hWnd) {
    // Reset before the reallocation, so the list counts as empty even if shrinking the block
    // fails.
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

// A failure in the first step skips the second, but the undo state is cleared either way.
BOOL ClearUndoLists(HWND hWnd) {
    BOOL bResults = ClearOldList(hWnd);
    if (bResults) bResults = ClearUndoObjectNumbers(hWnd);
    ClearUndoState();
    return bResults;
}

// Inserts the number in descending order, the order DeleteUndoObjects relies on. With 9, 4 stored,
// adding 6 grows the size from 3 to 4, stops at k = 2 where 4 < 6, shifts one entry up and leaves
// 9, 6, 4. An equal number does not stop the search, so duplicates are kept side by side.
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
    // Raised only after the lock succeeds, so a failed call leaves the old count in force.
    UndoObjectNumbersSize = iNewSize;
    // The zero in the new last slot is below any real slot number, so the loop finds a place even
    // when iObject is the smallest.
    lpNumbers[iNewSize - 1] = 0;
    lpNumbers[0] = 0;
    for (int k = 1; k < iNewSize; k++) {
        if (lpNumbers[k] < iObject) {
            memmove(&lpNumbers[k + 1], &lpNumbers[k], (size_t)(iNewSize - 1 - k) * sizeof(INT16));
            lpNumbers[k] = (INT16)iObject;
            break;
        }
    }
    GlobalUnlock(hUndoNumbers);
    return TRUE;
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
    // A failure part way leaves the earlier deletions done, which is why the undo state is dropped
    // on that path.
    for (int k = 1; k < UndoObjectNumbersSize; k++) {
        if (!DeleteGraphicsObject(hWnd, lpNumbers[k])) {
            GlobalUnlock(hUndoNumbers);
            ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteGraphicsObject\nModule: DeleteUndoObjects");
            ShowNoMemory(hWnd);
            ClearUndoState();
            return FALSE;
        }
    }
    // Unlocked before the clearing call, which reallocates this same block.
    GlobalUnlock(hUndoNumbers);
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
    // Without the list, the size is reported as if no text would leave the chart.
    if (lpNumbers == NULL) return CurHeader.dwDataSize;
    DWORD dwSize = RepackedDataSize(lpNumbers + 1, UndoObjectNumbersSize - 1);
    GlobalUnlock(hUndoNumbers);
    return dwSize;
}

BOOL UndoObjectsReplaceableBy(HWND hWnd, DWORD dwAddedText, int nAddedObjects, LPCSTR lpszModule) {
    // The size less one is the count of numbers leaving. With NumberOfObjects 10, size 3 and 3
    // objects added, the check is made for 10 - 2 + 3 = 11.
    DWORD dwObjects = (DWORD)(CurHeader.NumberOfObjects - (UndoObjectNumbersSize - 1) + nAddedObjects);
    return ChartFits(hWnd, DataSizeWithoutUndoObjects() + dwAddedText, dwObjects, lpszModule);
}

void SetUndoState(void) {
    bChartChanged = 1;
    UndoState = CurrentCommand;
}

void ClearUndoState(void) { UndoState = UNDO_NONE; }

void PaintUndoList(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView) {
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
    for (int k = 1; k < UndoObjectNumbersSize; k++) {
        int iObject = lpNumbers[k];
        // Numbers outside the chart's present slots are skipped, as is slot 0, so the array is not
        // read past its end.
        if (iObject < 1 || iObject >= CurHeader.NumberOfObjects) continue;
        // Works on a copy, so converting from grid to logical units leaves the chart's own slot in
        // grid units.
        OBJECT Object = lpObjects[iObject];
        ObjectFromGrid(&Object, xCell);
        DrawLogicalObject(hWnd, hDC, &Object, ObjectText(lpData, CurHeader.dwDataSize, &Object), xOrigin, yOrigin,
                          bShowText, bLargeView, xCell, 0);
    }
    GlobalUnlock(hObjects);
    GlobalUnlock(hData);
    GlobalUnlock(hUndoNumbers);
}

void FreeUndoMemory(void) {
    if (hOldList) GlobalFree(hOldList);
    if (hOldData) GlobalFree(hOldData);
    if (hUndoNumbers) GlobalFree(hUndoNumbers);
    // Zeroed handles make a second call harmless, and the tests above allow for an Init routine
    // that stopped half way.
    hOldList = hOldData = hUndoNumbers = 0;
}
