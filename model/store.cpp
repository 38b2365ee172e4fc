// The chart store: the object block, the text block and their header.
#include "model/chart.h"

#include "model/diagnostic.h"
#include "model/oldlist.h"

#include <cstring>
#include <vector>

HANDLE hObjects = 0;
HANDLE hData = 0;
HEADER CurHeader;
HEADER TempHeader;
OBJECT NewObject;
INT16 bChartChanged = 0;

void InitHeader(LPHEADER lpHeader) {
    memset(lpHeader, 0, sizeof(HEADER));
    lstrcpy(lpHeader->szId, "CHRT3");
    lpHeader->dwDataSize = 1;
    lpHeader->NumberOfObjects = 1;
}

LPSTR ObjectText(LPSTR lpData, DWORD dwDataSize, const OBJECT* lpObject) {
    WORD wOffset = LOWORD(lpObject->dwTextOffset);
    if (wOffset >= dwDataSize) return lpData;
    return lpData + wOffset;
}

BOOL InitListMemory(HWND hWnd) {
    hObjects = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(OBJECT));
    if (hObjects == NULL) {
        ReportDiagnostic(hWnd, "hObjects = NULL\nFunction: GlobalAlloc\nModule: InitListMemory");
        return FALSE;
    }
    hData = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
    if (hData == NULL) {
        ReportDiagnostic(hWnd, "hData = NULL\nFunction: GlobalAlloc\nModule: InitListMemory");
        GlobalFree(hObjects);
        hObjects = 0;
        return FALSE;
    }
    InitHeader(&CurHeader);
    return TRUE;
}

BOOL ClearOurFileData(HWND hWnd) {
    HANDLE hNew = GlobalReAlloc(hObjects, sizeof(OBJECT), GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNew == NULL) {
        ReportDiagnostic(hWnd, "hObjects = NULL\nFunction: GlobalReAlloc\nModule: ClearOurFileData");
        return FALSE;
    }
    hObjects = hNew;
    // The remaining slot must be the all-zero slot 0.
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects != NULL) {
        memset(lpObjects, 0, sizeof(OBJECT));
        GlobalUnlock(hObjects);
    }
    hNew = GlobalReAlloc(hData, 1, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNew == NULL) {
        ReportDiagnostic(hWnd, "hData = NULL\nFunction: GlobalReAlloc\nModule: ClearOurFileData");
        return FALSE;
    }
    hData = hNew;
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData != NULL) {
        lpData[0] = '\0';
        GlobalUnlock(hData);
    }
    InitHeader(&CurHeader);
    bChartChanged = 0;
    return TRUE;
}

BOOL AddObject(HWND hWnd, LPHANDLE lphInputObject, LPHANDLE lphInputData, LPOBJECT lpObject, LPSTR lpText,
               LPHEADER lpHeader, INT16* lpiNewIndex) {
    DWORD dwTextOffset = 0;
    *lpiNewIndex = 0;

    if (lpObject->rcBound.left > MAXPOSITION || lpObject->rcBound.left < -MAXPOSITION ||
        lpObject->rcBound.top > MAXPOSITION || lpObject->rcBound.top < -MAXPOSITION) {
        ReportDiagnostic(hWnd, "Object's position is outside of valid range\nModule: AddObject");
    }

    if (lpObject->byClass != LINE) {
        DWORD dwLength = (DWORD)lstrlen(lpText);
        DWORD dwBytes = lpHeader->dwDataSize + dwLength + 1;
        if (dwBytes > (DWORD)MAXMEMORY) {
            ReportDiagnostic(hWnd, "dwBytes > (DWORD)MAXMEMORY, lpHeader->dwDataSize\nModule: AddObject");
            ShowMemoryLimit(hWnd);
            return FALSE;
        }
        HANDLE hNewData = GlobalReAlloc(*lphInputData, dwBytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (hNewData == NULL) {
            ReportDiagnostic(hWnd, "hData = NULL\nFunction: GlobalReAlloc\nModule: AddObject");
            return FALSE;
        }
        *lphInputData = hNewData;
        LPSTR lpData = (LPSTR)GlobalLock(*lphInputData);
        if (lpData == NULL) {
            ReportDiagnostic(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: AddObject");
            return FALSE;
        }
        memcpy(lpData + lpHeader->dwDataSize, lpText, dwLength + 1);
        dwTextOffset = lpHeader->dwDataSize;
        lpHeader->dwDataSize += dwLength + 1;
        GlobalUnlock(*lphInputData);
    }

    *lpiNewIndex = lpHeader->NumberOfObjects;

    DWORD dwBytes = ((DWORD)lpHeader->NumberOfObjects + 1) * sizeof(OBJECT);
    if (dwBytes > (DWORD)MAXMEMORY) {
        ReportDiagnostic(hWnd, "dwBytes > (DWORD)MAXMEMORY, NumberOfObjects\nModule: AddObject");
        ShowMemoryLimit(hWnd);
        return FALSE;
    }
    HANDLE hNewObjects = GlobalReAlloc(*lphInputObject, dwBytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNewObjects == NULL) {
        ReportDiagnostic(hWnd, "hObjects = NULL\nFunction: GlobalReAlloc\nModule: AddObject");
        return FALSE;
    }
    *lphInputObject = hNewObjects;
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(*lphInputObject);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: AddObject");
        return FALSE;
    }
    LPOBJECT lpSlot = lpObjects + lpHeader->NumberOfObjects;
    memcpy(lpSlot, lpObject, sizeof(OBJECT));
    lpSlot->dwTextOffset = dwTextOffset & 0xFFFF;
    lpHeader->NumberOfObjects++;
    GlobalUnlock(*lphInputObject);
    return TRUE;
}

BOOL AddObjectToBigAndOldList(HWND hWnd, LPOBJECT lpObject, LPSTR lpText) {
    INT16 iBigIndex;
    INT16 iOldIndex;

    if (!AddObject(hWnd, &hObjects, &hData, lpObject, lpText, &CurHeader, &iBigIndex)) {
        ReportDiagnostic(
            hWnd, "bResults = FALSE, adding to big list.\nFunction: AddObject\nModule: AddObjectToBigAndOldList");
        return FALSE;
    }
    if (!AddObject(hWnd, &hOldList, &hOldData, lpObject, lpText, &OldHeader, &iOldIndex)) {
        ReportDiagnostic(hWnd,
                         "bResults = FALSE, adding to OldList.\nFunction: AddObject\nModule: AddObjectToBigAndOldList");
        return FALSE;
    }
    if (!AddUndoObjectNumber(hWnd, iBigIndex)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddUndoObjectNumber\nModule: AddObjectToBigAndOldList");
        return FALSE;
    }
    return TRUE;
}

BOOL ChartFits(HWND hWnd, DWORD dwDataSize, DWORD dwObjects, LPCSTR lpszModule) {
    char szText[120];
    if (dwDataSize > (DWORD)MAXMEMORY) {
        wsprintf(szText, "dwBytes > (DWORD)MAXMEMORY, dwDataSize\nModule: %s", lpszModule);
    } else if (dwObjects * sizeof(OBJECT) > (DWORD)MAXMEMORY) {
        wsprintf(szText, "dwBytes > (DWORD)MAXMEMORY, NumberOfObjects\nModule: %s", lpszModule);
    } else {
        return TRUE;
    }
    ReportDiagnostic(hWnd, szText);
    ShowMemoryLimit(hWnd);
    return FALSE;
}

DWORD OldListTextSize(void) {
    LPOBJECT lpOldObjects = (LPOBJECT)GlobalLock(hOldList);
    if (lpOldObjects == NULL) return 0;
    LPSTR lpOldData = (LPSTR)GlobalLock(hOldData);
    if (lpOldData == NULL) {
        GlobalUnlock(hOldList);
        return 0;
    }
    DWORD dwSize = 0;
    for (int i = 1; i < OldHeader.NumberOfObjects; i++) {
        if (lpOldObjects[i].byClass != LINE)
            dwSize += (DWORD)lstrlen(ObjectText(lpOldData, OldHeader.dwDataSize, &lpOldObjects[i])) + 1;
    }
    GlobalUnlock(hOldData);
    GlobalUnlock(hOldList);
    return dwSize;
}

// The objects are added one by one; on the first failure the ones added so
// far stay in the chart (and in the undo numbers). Callers that removed
// objects first check the total before they remove anything.
BOOL AddOldListToBigList(HWND hWnd) {
    ClearUndoObjectNumbers(hWnd);

    LPOBJECT lpOldObjects = (LPOBJECT)GlobalLock(hOldList);
    if (lpOldObjects == NULL) {
        ReportDiagnostic(hWnd, "lpOldObjects = NULL\nFunction: GlobalLock\nModule: AddOldListToBigList");
        return FALSE;
    }
    LPSTR lpOldData = (LPSTR)GlobalLock(hOldData);
    if (lpOldData == NULL) {
        GlobalUnlock(hOldList);
        ReportDiagnostic(hWnd, "lpOldData = NULL\nFunction: GlobalLock\nModule: AddOldListToBigList");
        return FALSE;
    }
    for (int i = 1; i < OldHeader.NumberOfObjects; i++) {
        INT16 iNewIndex;
        OBJECT Object = lpOldObjects[i];
        LPSTR lpText = ObjectText(lpOldData, OldHeader.dwDataSize, &Object);
        if (!AddObject(hWnd, &hObjects, &hData, &Object, lpText, &CurHeader, &iNewIndex) ||
            !AddUndoObjectNumber(hWnd, iNewIndex)) {
            ReportDiagnostic(
                hWnd, "bResults = FALSE\nFunction: AddObject or AddUndoObjectNumber\nModule: AddOldListToBigList");
            GlobalUnlock(hOldList);
            GlobalUnlock(hOldData);
            return FALSE;
        }
    }
    GlobalUnlock(hOldList);
    GlobalUnlock(hOldData);
    return TRUE;
}

static BOOL Repack(HWND hWnd, const OBJECT* lpRemoved, BOOL* lpbUnshared);

// Removes one slot. *lpbUnshared says that every remaining text owns its
// own string and the strings follow slot order from byte 1 (what a repack
// of a chart without shared texts leaves), so that the repack only has to
// cut out the removed string; it is kept up to date for the next removal.
static BOOL RemoveSlot(HWND hWnd, int iObject, BOOL* lpbUnshared) {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: DeleteGraphicsObject");
        return FALSE;
    }
    OBJECT Removed = lpObjects[iObject];
    BOOL bWasLine = Removed.byClass == LINE;
    if (iObject + 1 < CurHeader.NumberOfObjects)
        memmove(&lpObjects[iObject], &lpObjects[iObject + 1],
                (size_t)(CurHeader.NumberOfObjects - 1 - iObject) * sizeof(OBJECT));
    GlobalUnlock(hObjects);

    if (CurHeader.NumberOfObjects > 1) CurHeader.NumberOfObjects--;

    DWORD dwBytes = (DWORD)CurHeader.NumberOfObjects * sizeof(OBJECT);
    if (dwBytes > (DWORD)MAXMEMORY) {
        ReportDiagnostic(hWnd, "CurHeader.NumberOfObjects*sizeof(OBJECT) >MAXMEMORY\nModule: DeleteGraphicsObject");
        ShowMemoryLimit(hWnd);
        return FALSE;
    }
    HANDLE hNewObjects = GlobalReAlloc(hObjects, dwBytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNewObjects == NULL) {
        ReportDiagnostic(hWnd, "hObjects = NULL\nFunction: GlobalReAlloc\nModule: DeleteGraphicsObject");
        return FALSE;
    }
    hObjects = hNewObjects;

    if (!bWasLine && !Repack(hWnd, &Removed, lpbUnshared)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: RepackDataEntries\nModule: DeleteGraphicsObject");
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteGraphicsObject(HWND hWnd, int iObject) {
    BOOL bUnshared = FALSE;
    return RemoveSlot(hWnd, iObject, &bUnshared);
}

// A run of removals of slots listed largest first makes the memory calls of
// RemoveSlot one slot at a time, in the same order, with the same sizes and
// flags, but moves no bytes per slot: the blocks it works on stay locked
// (a locked block is shrunk in place), the slots and texts are kept aside
// as the run found them, and the blocks are written once, when the run ends
// or a call fails, with what removing the slots one at a time leaves there.
// Slots listed largest first keep the numbers of the smaller ones, and while
// no text is shared (see RemoveSlot) every remaining text lies in slot order
// from byte 1, each string its own: the area and the offsets follow from
// which strings are still in it. A full repack (shared texts) ends the run.
typedef struct tagREMOVALRUN {
    std::vector<OBJECT> Slots;  // the object block when the run began
    std::vector<BYTE> bRemoved;  // per slot: out of the object block
    std::vector<BYTE> bCut;      // per slot: its string out of the area
    std::vector<char> Data;      // the area at the first cut
    LPOBJECT lpObjects;          // hObjects, locked by the run
    LPSTR lpData;                // hData, locked by the run once it cuts
    int nBlockSlots;             // the slots the object block holds
    int iLast;                   // the last slot still in the block
    int iStale;                  // the slot copied into the block's extra last slot
    DWORD dwDataBlock;           // the size of the data block
} REMOVALRUN;

// Writes the blocks as the removals so far leave them, and unlocks them.
static void EndRemovalRun(REMOVALRUN* lpRun) {
    if (lpRun->lpObjects == NULL) return;
    const BOOL bCuts = lpRun->lpData != NULL;
    DWORD dwAt = 1;
    OBJECT Stale;
    memset(&Stale, 0, sizeof(Stale));
    int j = 0;
    for (int i = 0; i < (int)lpRun->Slots.size(); i++) {
        OBJECT Object = lpRun->Slots[(size_t)i];
        if (bCuts && i > 0 && Object.byClass != LINE && !lpRun->bCut[(size_t)i]) {
            LPCSTR lpText = lpRun->Data.data() + LOWORD(Object.dwTextOffset);
            DWORD dwLength = (DWORD)lstrlen(lpText) + 1;
            if (lpRun->lpData != NULL) memcpy(lpRun->lpData + dwAt, lpText, dwLength);
            Object.dwTextOffset = dwAt;
            dwAt += dwLength;
        }
        if (i == lpRun->iStale) Stale = Object;
        if (!lpRun->bRemoved[(size_t)i]) lpRun->lpObjects[j++] = Object;
    }
    // A failed shrink leaves the copy of the slot that was last.
    if (lpRun->nBlockSlots > j) lpRun->lpObjects[j] = Stale;
    GlobalUnlock(hObjects);
    lpRun->lpObjects = NULL;
    if (bCuts) {
        lpRun->lpData[0] = '\0';
        memset(lpRun->lpData + dwAt, 0, lpRun->dwDataBlock - dwAt);
        GlobalUnlock(hData);
        lpRun->lpData = NULL;
    }
}

// Ends the run, then tells what failed as RemoveSlot and Repack do.
static BOOL FailRemovalRun(HWND hWnd, REMOVALRUN* lpRun, LPCSTR lpszText, BOOL bInRepack) {
    EndRemovalRun(lpRun);
    ReportDiagnostic(hWnd, lpszText);
    if (bInRepack) ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: RepackDataEntries\nModule: DeleteGraphicsObject");
    return FALSE;
}

// The cut of the removed slot's string, with Repack's calls; the area's
// bytes wait for the end of the run.
static BOOL CutInRun(HWND hWnd, REMOVALRUN* lpRun, int iObject) {
    if (GlobalLock(hObjects) == NULL)
        return FailRemovalRun(hWnd, lpRun, "lpObjects = NULL\nFunction: GlobalLock\nModule: RepackDataEntries", TRUE);
    GlobalUnlock(hObjects);
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData == NULL)
        return FailRemovalRun(hWnd, lpRun, "lpData = NULL\nFunction: GlobalLock\nModule: RepackDataEntries", TRUE);
    if (lpRun->lpData == NULL) {
        // The first cut: the area as the run finds it, kept locked.
        lpRun->Data.assign(lpData, lpData + CurHeader.dwDataSize);
        lpRun->Data.push_back('\0');
        lpRun->lpData = lpData;
        lpRun->dwDataBlock = CurHeader.dwDataSize;
    } else {
        GlobalUnlock(hData);
    }
    HANDLE hRepackedData = GlobalAlloc(GMEM_MOVEABLE, CurHeader.dwDataSize);
    if (hRepackedData == NULL)
        return FailRemovalRun(hWnd, lpRun, "hRepackedData = NULL\nFunction: GlobalAlloc\nModule: RepackDataEntries",
                              TRUE);
    LPSTR lpRepackedData = (LPSTR)GlobalLock(hRepackedData);
    if (lpRepackedData == NULL) {
        GlobalFree(hRepackedData);
        return FailRemovalRun(hWnd, lpRun, "lpRepackedData = NULL\nFunction: GlobalLock\nModule: RepackDataEntries",
                              TRUE);
    }
    const OBJECT& Removed = lpRun->Slots[(size_t)iObject];
    DWORD dwLength = (DWORD)lstrlen(lpRun->Data.data() + LOWORD(Removed.dwTextOffset)) + 1;
    lpRun->bCut[(size_t)iObject] = TRUE;
    const DWORD dwOldSize = CurHeader.dwDataSize, dwNewSize = dwOldSize - dwLength;
    CurHeader.dwDataSize = dwNewSize;
    HANDLE hShrunk = GlobalReAlloc(hRepackedData, dwNewSize, GMEM_MOVEABLE | GMEM_ZEROINIT);
    GlobalUnlock(hData);
    GlobalFree(hData);
    hData = hShrunk ? hShrunk : hRepackedData;
    lpRun->lpData = lpRepackedData;
    lpRun->dwDataBlock = hShrunk ? dwNewSize : dwOldSize;
    if (hShrunk == NULL)
        return FailRemovalRun(hWnd, lpRun, "hRepackedData = NULL\nFunction: GlobalReAlloc\nModule: RepackDataEntries",
                              TRUE);
    return TRUE;
}

// RemoveSlot inside a run.
static BOOL RemoveInRun(HWND hWnd, REMOVALRUN* lpRun, int iObject, BOOL* lpbUnshared) {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL)
        return FailRemovalRun(hWnd, lpRun, "lpObjects = NULL\nFunction: GlobalLock\nModule: DeleteGraphicsObject",
                              FALSE);
    if (lpRun->lpObjects == NULL) {
        // The run begins: the slots as they are, the block kept locked.
        lpRun->Slots.assign(lpObjects, lpObjects + CurHeader.NumberOfObjects);
        lpRun->bRemoved.assign(lpRun->Slots.size(), FALSE);
        lpRun->bCut.assign(lpRun->Slots.size(), FALSE);
        lpRun->lpObjects = lpObjects;
        lpRun->lpData = NULL;
        lpRun->nBlockSlots = CurHeader.NumberOfObjects;
        lpRun->iLast = CurHeader.NumberOfObjects - 1;
        lpRun->iStale = -1;
    } else {
        GlobalUnlock(hObjects);
    }
    const OBJECT Removed = lpRun->Slots[(size_t)iObject];
    lpRun->iStale = lpRun->iLast;
    lpRun->bRemoved[(size_t)iObject] = TRUE;
    while (lpRun->iLast > 0 && lpRun->bRemoved[(size_t)lpRun->iLast]) lpRun->iLast--;
    if (CurHeader.NumberOfObjects > 1) CurHeader.NumberOfObjects--;

    DWORD dwBytes = (DWORD)CurHeader.NumberOfObjects * sizeof(OBJECT);
    if (dwBytes > (DWORD)MAXMEMORY) {
        FailRemovalRun(hWnd, lpRun, "CurHeader.NumberOfObjects*sizeof(OBJECT) >MAXMEMORY\nModule: DeleteGraphicsObject",
                       FALSE);
        ShowMemoryLimit(hWnd);
        return FALSE;
    }
    HANDLE hNewObjects = GlobalReAlloc(hObjects, dwBytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNewObjects == NULL)
        return FailRemovalRun(hWnd, lpRun, "hObjects = NULL\nFunction: GlobalReAlloc\nModule: DeleteGraphicsObject",
                              FALSE);
    hObjects = hNewObjects;
    lpRun->nBlockSlots = CurHeader.NumberOfObjects;

    if (Removed.byClass == LINE) return TRUE;
    if (*lpbUnshared) return CutInRun(hWnd, lpRun, iObject);
    // A full repack works on the blocks themselves: the run ends before it.
    EndRemovalRun(lpRun);
    if (!Repack(hWnd, &Removed, lpbUnshared)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: RepackDataEntries\nModule: DeleteGraphicsObject");
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteGraphicsObjects(HWND hWnd, const INT16* lpiObjects, int nObjects) {
    BOOL bUnshared = FALSE;
    // Slots that are not listed largest first, each in the chart, go one at a time.
    BOOL bRun = TRUE;
    for (int k = 0; k < nObjects; k++)
        if (lpiObjects[k] < 1 || lpiObjects[k] >= CurHeader.NumberOfObjects ||
            (k > 0 && lpiObjects[k] >= lpiObjects[k - 1]))
            bRun = FALSE;
    if (!bRun) {
        for (int k = 0; k < nObjects; k++)
            if (!RemoveSlot(hWnd, lpiObjects[k], &bUnshared)) return FALSE;
        return TRUE;
    }
    REMOVALRUN Run;
    Run.lpObjects = NULL;
    Run.lpData = NULL;
    for (int k = 0; k < nObjects; k++)
        if (!RemoveInRun(hWnd, &Run, lpiObjects[k], &bUnshared)) return FALSE;
    EndRemovalRun(&Run);
    return TRUE;
}

// Texts are grouped by the NUL that ends them: objects whose texts end at
// the same NUL (the same text, or the tail of a longer one, as a chart file
// may have them) keep sharing one copy, from the lowest start of any of them
// to that NUL. Every group is a distinct piece of the old area, so the new
// area is never larger than the old one. In a chart without shared texts
// every group is one object's string, and the strings follow slot order.
#define NOSTART 0xFFFF

// Where the text of an object starts and the NUL that ends it.
static void TextExtent(LPSTR lpData, DWORD dwDataSize, const OBJECT* lpObject, WORD* lpwStart, WORD* lpwEnd) {
    WORD wStart = (WORD)(ObjectText(lpData, dwDataSize, lpObject) - lpData);
    DWORD dwEnd = wStart;
    while (dwEnd + 1 < dwDataSize && lpData[dwEnd] != '\0') dwEnd++;
    *lpwStart = wStart;
    *lpwEnd = (WORD)dwEnd;
}

// The NUL that ends the text starting at byte 0 (or the area's last byte).
static WORD EndOfFirstText(LPSTR lpData, DWORD dwDataSize) {
    DWORD dwEnd = 0;
    while (dwEnd + 1 < dwDataSize && lpData[dwEnd] != '\0') dwEnd++;
    return (WORD)dwEnd;
}

// Fills lpwFirst (one entry per byte of the area) with the lowest start of
// the texts that end at each NUL, over the non-line slots not flagged in
// lpbLeaving (NULL: every slot), and returns the size of the repacked area.
static DWORD PlanRepack(LPOBJECT lpObjects, int nObjects, LPSTR lpData, DWORD dwDataSize, const BOOL* lpbLeaving,
                        WORD* lpwFirst) {
    for (DWORD i = 0; i < dwDataSize; i++) lpwFirst[i] = NOSTART;
    DWORD dwSize = 1;
    for (int i = 1; i < nObjects; i++) {
        if (lpObjects[i].byClass == LINE || (lpbLeaving && lpbLeaving[i])) continue;
        WORD wStart, wEnd;
        TextExtent(lpData, dwDataSize, &lpObjects[i], &wStart, &wEnd);
        if (lpwFirst[wEnd] == NOSTART) {
            lpwFirst[wEnd] = wStart;
            dwSize += (DWORD)(wEnd - wStart) + 1;
        } else if (wStart < lpwFirst[wEnd]) {
            dwSize += (DWORD)(lpwFirst[wEnd] - wStart);
            lpwFirst[wEnd] = wStart;
        }
    }
    // A text that starts at byte 0 stays there, in the place of the empty
    // string the area otherwise begins with.
    if (dwDataSize > 0 && lpwFirst[EndOfFirstText(lpData, dwDataSize)] == 0) dwSize--;
    return dwSize;
}

DWORD RepackedDataSize(const INT16* lpiLeaving, int nLeaving) {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) return CurHeader.dwDataSize;
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData == NULL) {
        GlobalUnlock(hObjects);
        return CurHeader.dwDataSize;
    }
    std::vector<BOOL> bLeaving((size_t)CurHeader.NumberOfObjects, FALSE);
    for (int k = 0; k < nLeaving; k++)
        if (lpiLeaving[k] > 0 && lpiLeaving[k] < CurHeader.NumberOfObjects) bLeaving[(size_t)lpiLeaving[k]] = TRUE;
    std::vector<WORD> wFirst(CurHeader.dwDataSize);
    DWORD dwSize =
        PlanRepack(lpObjects, CurHeader.NumberOfObjects, lpData, CurHeader.dwDataSize, bLeaving.data(), wFirst.data());
    GlobalUnlock(hObjects);
    GlobalUnlock(hData);
    return dwSize;
}

// Cuts the string of the removed object out of an unshared area: the later
// strings move down by its length, as a full repack would place them.
static DWORD CutString(LPOBJECT lpObjects, int nObjects, LPSTR lpData, DWORD dwDataSize, const OBJECT* lpRemoved,
                       LPSTR lpRepackedData) {
    DWORD dwStart = LOWORD(lpRemoved->dwTextOffset);
    DWORD dwLength = (DWORD)lstrlen(lpData + dwStart) + 1;
    memcpy(lpRepackedData, lpData, dwStart);
    memcpy(lpRepackedData + dwStart, lpData + dwStart + dwLength, dwDataSize - dwStart - dwLength);
    if (dwStart + dwLength < dwDataSize) {
        for (int i = 1; i < nObjects; i++)
            if (lpObjects[i].byClass != LINE && lpObjects[i].dwTextOffset > dwStart)
                lpObjects[i].dwTextOffset -= dwLength;
    }
    return dwDataSize - dwLength;
}

// The repack after lpRemoved left the chart (NULL: none did). *lpbUnshared
// (see RemoveSlot) chooses the cut over the full repack and is set again
// from what the full repack found.
static BOOL Repack(HWND hWnd, const OBJECT* lpRemoved, BOOL* lpbUnshared) {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: RepackDataEntries");
        return FALSE;
    }
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData == NULL) {
        GlobalUnlock(hObjects);
        ReportDiagnostic(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: RepackDataEntries");
        return FALSE;
    }
    // A cut writes every byte but the tail itself; a full repack places the
    // texts piece by piece into a zeroed area.
    const BOOL bCut = *lpbUnshared && lpRemoved != NULL;
    HANDLE hRepackedData = GlobalAlloc(bCut ? GMEM_MOVEABLE : GMEM_MOVEABLE | GMEM_ZEROINIT, CurHeader.dwDataSize);
    if (hRepackedData == NULL) {
        GlobalUnlock(hObjects);
        GlobalUnlock(hData);
        ReportDiagnostic(hWnd, "hRepackedData = NULL\nFunction: GlobalAlloc\nModule: RepackDataEntries");
        return FALSE;
    }
    LPSTR lpRepackedData = (LPSTR)GlobalLock(hRepackedData);
    if (lpRepackedData == NULL) {
        GlobalUnlock(hObjects);
        GlobalUnlock(hData);
        GlobalFree(hRepackedData);
        ReportDiagnostic(hWnd, "lpRepackedData = NULL\nFunction: GlobalLock\nModule: RepackDataEntries");
        return FALSE;
    }

    DWORD dwWrite = 1;
    if (bCut) {
        dwWrite =
            CutString(lpObjects, CurHeader.NumberOfObjects, lpData, CurHeader.dwDataSize, lpRemoved, lpRepackedData);
        memset(lpRepackedData + dwWrite, 0, CurHeader.dwDataSize - dwWrite);
    } else {
        // wFirst: the start of each group's copy in the old area; wPlaced:
        // where the copy went in the new one.
        std::vector<WORD> wFirst(CurHeader.dwDataSize);
        std::vector<WORD> wPlaced(CurHeader.dwDataSize, NOSTART);
        PlanRepack(lpObjects, CurHeader.NumberOfObjects, lpData, CurHeader.dwDataSize, NULL, wFirst.data());
        BOOL bUnshared = TRUE;
        // Texts that start at byte 0 (the area's own first string, as a chart
        // file may point at it) keep it: the new area is never larger.
        const WORD wEnd0 = EndOfFirstText(lpData, CurHeader.dwDataSize);
        if (CurHeader.dwDataSize > 0 && wFirst[wEnd0] == 0) {
            memcpy(lpRepackedData, lpData, (size_t)wEnd0 + 1);
            lpRepackedData[wEnd0] = '\0';
            wPlaced[wEnd0] = 0;
            dwWrite = (DWORD)wEnd0 + 1;
            bUnshared = FALSE;
        }
        for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
            if (lpObjects[i].byClass == LINE) continue;
            WORD wStart, wEnd;
            TextExtent(lpData, CurHeader.dwDataSize, &lpObjects[i], &wStart, &wEnd);
            if (wPlaced[wEnd] == NOSTART) {
                DWORD dwLength = (DWORD)(wEnd - wFirst[wEnd]) + 1;
                memcpy(lpRepackedData + dwWrite, lpData + wFirst[wEnd], dwLength);
                lpRepackedData[dwWrite + dwLength - 1] = '\0';
                wPlaced[wEnd] = (WORD)dwWrite;
                dwWrite += dwLength;
            } else {
                bUnshared = FALSE;
            }
            if (wStart != wFirst[wEnd]) bUnshared = FALSE;
            lpObjects[i].dwTextOffset = (DWORD)wPlaced[wEnd] + (DWORD)(wStart - wFirst[wEnd]);
        }
        *lpbUnshared = bUnshared;
    }
    CurHeader.dwDataSize = dwWrite;
    GlobalUnlock(hObjects);
    GlobalUnlock(hData);
    GlobalUnlock(hRepackedData);

    // The offsets now refer to the new block: install it even when it cannot
    // be shrunk, so that the data area and the offsets stay consistent.
    HANDLE hShrunk = GlobalReAlloc(hRepackedData, dwWrite, GMEM_MOVEABLE | GMEM_ZEROINIT);
    GlobalFree(hData);
    if (hShrunk == NULL) {
        hData = hRepackedData;
        ReportDiagnostic(hWnd, "hRepackedData = NULL\nFunction: GlobalReAlloc\nModule: RepackDataEntries");
        return FALSE;
    }
    hData = hShrunk;
    return TRUE;
}

BOOL RepackDataEntries(HWND hWnd) {
    BOOL bUnshared = FALSE;
    return Repack(hWnd, NULL, &bUnshared);
}

void OffsetObject(LPOBJECT lpObject, int dx, int dy) {
    lpObject->rcBound.left = (INT16)(lpObject->rcBound.left + dx);
    lpObject->rcBound.right = (INT16)(lpObject->rcBound.right + dx);
    lpObject->pt1.x = (INT16)(lpObject->pt1.x + dx);
    lpObject->rcBound.top = (INT16)(lpObject->rcBound.top + dy);
    lpObject->rcBound.bottom = (INT16)(lpObject->rcBound.bottom + dy);
    lpObject->pt1.y = (INT16)(lpObject->pt1.y + dy);
    if (lpObject->byClass == LINE) {
        lpObject->pt2.x = (INT16)(lpObject->pt2.x + dx);
        lpObject->pt2.y = (INT16)(lpObject->pt2.y + dy);
    }
}

BOOL AddOffsetToObjects(HWND hWnd, HANDLE hList, LPHEADER lpHeader, int dx, int dy) {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hList);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects=NULL\nFunction: GlobalLock\nModule: AddOffsetToObjects");
        return FALSE;
    }
    for (int i = 1; i < lpHeader->NumberOfObjects; i++) OffsetObject(&lpObjects[i], dx, dy);
    GlobalUnlock(hList);
    return TRUE;
}
