// The old list written to the clipboard block for block, and read back from
// it. What is read may have been put there by any program under our format
// names, so every size is checked against the header before a byte is used.
#include "clipboard/clipboard.h"

#include "edit/edit.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/view.h"

// 1 only when the last MoveClipboardToList found blocks that disagree with their header; its other
// failures leave it 0.
INT16 bClipDataRefused = 0;

// Upper limit in bytes for the objects and for the text area of a pasted list.
#define MAXBLOCKSIZE 65500L

// Frees the blocks not handed to the clipboard.
static void FreeClipBlocks(HGLOBAL hHeader, HGLOBAL hObjects, HGLOBAL hText) {
    // Handles of NULL are skipped, so a caller passes NULL in place of a block the clipboard
    // already owns. All three are freed alike, so their order does not matter.
    if (hHeader) GlobalFree(hHeader);
    if (hObjects) GlobalFree(hObjects);
    if (hText) GlobalFree(hText);
}

// A new block holding a copy of nBytes from the block hFrom (or from lpFrom
// when hFrom is 0); 0 with the diagnostic shown on failure.
static HGLOBAL CopyToClipBlock(HWND hWnd, HGLOBAL hFrom, const void* lpFrom, DWORD nBytes, LPCSTR lpszAlloc,
                               LPCSTR lpszLock, LPCSTR lpszLockFrom) {
    // The clipboard requires moveable memory. The source must hold at least nBytes, as no size is
    // checked here.
    HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nBytes);
    if (hBlock == NULL) {
        ReportDiagnostic(hWnd, lpszAlloc);
        return NULL;
    }
    LPSTR lpBlock = (LPSTR)GlobalLock(hBlock);
    if (lpBlock == NULL) {
        ReportDiagnostic(hWnd, lpszLock);
        GlobalFree(hBlock);
        return NULL;
    }
    if (hFrom) {
        LPSTR lpSource = (LPSTR)GlobalLock(hFrom);
        if (lpSource == NULL) {
            ReportDiagnostic(hWnd, lpszLockFrom);
            // The new block is released before returning, so after a NULL the caller has only its
            // earlier blocks to free.
            GlobalUnlock(hBlock);
            GlobalFree(hBlock);
            return NULL;
        }
        memcpy(lpBlock, lpSource, nBytes);
        GlobalUnlock(hFrom);
    } else {
        memcpy(lpBlock, lpFrom, nBytes);
    }
    GlobalUnlock(hBlock);
    return hBlock;
}

// Works on copies, so the old list itself stays usable. The three blocks and the offers are
// complete before the clipboard is opened; from then on each failure has to close the clipboard
// and free just what it has not taken over. Failing after EmptyClipboard leaves the clipboard
// without its former contents.
BOOL MoveOldListToClipboard(HWND hWnd) {
    HGLOBAL hClipHeader =
        CopyToClipBlock(hWnd, NULL, &OldHeader, sizeof(HEADER),
                        "hClipHeader = NULL\nFunction: GlobalAlloc\nModule: MoveOldListToClipboard",
                        "lpClipHeader = NULL\nFunction: GlobalLock\nModule: MoveOldListToClipboard", NULL);
    if (hClipHeader == NULL) return FALSE;
    HGLOBAL hClipData = CopyToClipBlock(hWnd, hOldData, NULL, OldHeader.dwDataSize,
                                        "hClipData = NULL\nFunction: GlobalAlloc\nModule: MoveOldListToClipboard",
                                        "lpClipData = NULL\nFunction: GlobalLock\nModule: MoveOldListToClipboard",
                                        "lpData = NULL\nFunction: GlobalLock\nModule: MoveOldListToClipboard");
    if (hClipData == NULL) {
        FreeClipBlocks(hClipHeader, NULL, NULL);
        return FALSE;
    }
    // The count includes slot 0, so the block starts with that slot and the object indexes stay
    // the same after a paste.
    HGLOBAL hClipObjects = CopyToClipBlock(hWnd, hOldList, NULL, (DWORD)OldHeader.NumberOfObjects * sizeof(OBJECT),
                                           "hClipObjects = NULL\nFunction: GlobalAlloc\nModule: MoveOldListToClipboard",
                                           "lpClipObjects = NULL\nFunction: GlobalLock\nModule: MoveOldListToClipboard",
                                           "lpObjects = NULL\nFunction: GlobalLock\nModule: MoveOldListToClipboard");
    if (hClipObjects == NULL) {
        FreeClipBlocks(hClipHeader, hClipData, NULL);
        return FALSE;
    }
    // The picture and the texts for other programs, made before the
    // clipboard is touched, so that a failure leaves it as it was.
    WRAPOFFERS Offers;
    if (!MakeWrapOffers(hWnd, &Offers)) {
        FreeClipBlocks(hClipHeader, hClipObjects, hClipData);
        return FALSE;
    }

    if (!OpenClipboard(hWnd)) {
        MessageBox(hWnd, "Some Application has left the clipboard open!", szAppName, MB_OK | MB_ICONEXCLAMATION);
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: OpenClipboard\nModule: MoveOldListToClipboard");
        FreeClipBlocks(hClipHeader, hClipObjects, hClipData);
        FreeWrapOffers(&Offers);
        return FALSE;
    }
    // Besides erasing the contents this makes the window the clipboard's owner, so it must come
    // before the first SetClipboardData.
    if (!EmptyClipboard()) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: EmptyClipboard\nModule: MoveOldListToClipboard");
        FreeClipBlocks(hClipHeader, hClipObjects, hClipData);
        CloseClipboard();
        FreeWrapOffers(&Offers);
        return FALSE;
    }
    // Each successful SetClipboardData passes its block to the system. The calls to FreeClipBlocks
    // below therefore name one block fewer at each step; freeing a block already handed over would
    // destroy clipboard data.
    if (SetClipboardData(wHeaderFormat, hClipHeader) == NULL) {
        ReportDiagnostic(
            hWnd, "hClipReturn = NULL\nFunction: SetClipboardData wHeaderFormat\nModule: MoveOldListToClipboard");
        FreeClipBlocks(hClipHeader, hClipObjects, hClipData);
        CloseClipboard();
        FreeWrapOffers(&Offers);
        return FALSE;
    }
    if (SetClipboardData(wObjectsFormat, hClipObjects) == NULL) {
        ReportDiagnostic(
            hWnd, "hClipReturn = NULL\nFunction: SetClipboardData wObjectsFormat\nModule: MoveOldListToClipboard");
        FreeClipBlocks(NULL, hClipObjects, hClipData);
        CloseClipboard();
        FreeWrapOffers(&Offers);
        return FALSE;
    }
    if (SetClipboardData(wDataFormat, hClipData) == NULL) {
        ReportDiagnostic(hWnd,
                         "hClipReturn = NULL\nFunction: SetClipboardData wDataFormat\nModule: MoveOldListToClipboard");
        FreeClipBlocks(NULL, NULL, hClipData);
        CloseClipboard();
        FreeWrapOffers(&Offers);
        return FALSE;
    }
    PutWrapOffers(hWnd, &Offers);
    // All blocks belong to the system by now, so nothing is freed even when closing fails.
    if (!CloseClipboard()) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: CloseClipboard\nModule: MoveOldListToClipboard");
        return FALSE;
    }
    return TRUE;
}

// Logical y grows upwards, so the border takes the largest top and the smallest bottom. Objects
// with left, top, right, bottom of (0, 10, 20, -10) and (5, 30, 40, 0) give (0, 30, 40, -10). Slot
// 1 is read without a test, so the list must hold at least one object besides slot 0.
BOOL FindBorder(HWND hWnd, HANDLE hList, LPHEADER lpHeader, LPRECT lpRect) {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hList);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: FindBorder");
        return FALSE;
    }
    *lpRect = lpObjects[1].rcBound;
    for (int i = 2; i < lpHeader->NumberOfObjects; i++) {
        const RECT& rc = lpObjects[i].rcBound;
        if (rc.left < lpRect->left) lpRect->left = rc.left;
        if (rc.right > lpRect->right) lpRect->right = rc.right;
        if (rc.top > lpRect->top) lpRect->top = rc.top;
        if (rc.bottom < lpRect->bottom) lpRect->bottom = rc.bottom;
    }
    GlobalUnlock(hList);
    return TRUE;
}

// Whether the three blocks agree with the header: a count that includes
// slot 0 and fits the objects block, a text area that fits its block and
// ends in a NUL, and every text offset inside it. Nothing is read past the
// sizes the blocks report.
static BOOL ClipBlocksAgree(const HEADER* lpHeader, const OBJECT* lpObjects, DWORD dwObjectsSize, const char* lpData,
                            DWORD dwDataBlockSize) {
    if (lpHeader->NumberOfObjects < 1) return FALSE;
    DWORD dwObjectBytes = (DWORD)lpHeader->NumberOfObjects * sizeof(OBJECT);
    if (dwObjectBytes > MAXBLOCKSIZE || dwObjectBytes > dwObjectsSize) return FALSE;
    DWORD dwDataSize = lpHeader->dwDataSize;
    // The lower bound must be tested before the next line, which would index before the text area
    // if the size were 0.
    if (dwDataSize < 1 || dwDataSize > MAXBLOCKSIZE || dwDataSize > dwDataBlockSize) return FALSE;
    if (lpData[dwDataSize - 1] != '\0') return FALSE;
    for (int i = 1; i < lpHeader->NumberOfObjects; i++) {
        OBJECT Object;
        memcpy(&Object, (const char*)lpObjects + (size_t)i * sizeof(OBJECT), sizeof(OBJECT));
        // With the final byte known to be NUL, each offset below the size starts a string that
        // ends inside the area. For a size of 10, offset 9 passes and 10 is refused.
        if (Object.dwTextOffset >= dwDataSize) return FALSE;
    }
    return TRUE;
}

// Reports the failure, closes the clipboard and gives FALSE.
static BOOL FailOpenClipboard(HWND hWnd, LPCSTR lpszText) {
    // For use only after OpenClipboard succeeded. Callers unlock their blocks first, because the
    // handles are not to be used once the clipboard is closed.
    ReportDiagnostic(hWnd, lpszText);
    CloseClipboard();
    return FALSE;
}

// Copies the blocks into the caller's list and text, resizing both, then shifts the objects into
// view. The clipboard keeps its handles; they are locked and unlocked here but not freed. A
// failure after the copy still returns FALSE, but by then the new list and header are in place.
BOOL MoveClipboardToList(HWND hWnd, LPHANDLE lphInputList, LPHANDLE lphInputData, LPHEADER lpHeader) {
    bClipDataRefused = 0;
    if (!OpenClipboard(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: OpenClipboard\nModule: MoveClipboardToList");
        return FALSE;
    }

    // The three blocks are checked against each other before the lists are
    // touched, so a refusal leaves them as they were.
    HGLOBAL hClipHeader = GetClipboardData(wHeaderFormat);
    if (hClipHeader == NULL)
        return FailOpenClipboard(hWnd, "hClipHeader = NULL\nFunction: GetClipboardData\nModule: MoveClipboardToList");
    HGLOBAL hClipObjects = GetClipboardData(wObjectsFormat);
    if (hClipObjects == NULL)
        return FailOpenClipboard(
            hWnd, "hClipObjects = NULL\nFunction: GetClipboardData,wObjectsFormat\nModule: MoveClipboardToList");
    HGLOBAL hClipData = GetClipboardData(wDataFormat);
    if (hClipData == NULL)
        return FailOpenClipboard(
            hWnd, "hClipData = NULL\nFunction: GetClipboardData,wDataFormat\nModule: MoveClipboardToList");

    LPSTR lpClipHeader = (LPSTR)GlobalLock(hClipHeader);
    if (lpClipHeader == NULL)
        return FailOpenClipboard(hWnd, "lpClipHeader = NULL\nFunction: GlobalLock\nModule: MoveClipboardToList");
    HEADER Header;
    // GlobalSize may report more than was asked for, so a larger block is accepted. A smaller one
    // is not read at all, and Header is then left unset and not used.
    BOOL bAgree = GlobalSize(hClipHeader) >= sizeof(HEADER);
    if (bAgree) memcpy(&Header, lpClipHeader, sizeof(HEADER));
    GlobalUnlock(hClipHeader);

    LPOBJECT lpClipObjects = (LPOBJECT)GlobalLock(hClipObjects);
    if (lpClipObjects == NULL)
        return FailOpenClipboard(hWnd, "lpClipObjects = NULL\nFunction: GlobalLock\nModule: MoveClipboardToList");
    LPSTR lpClipData = (LPSTR)GlobalLock(hClipData);
    if (lpClipData == NULL) {
        GlobalUnlock(hClipObjects);
        return FailOpenClipboard(hWnd, "lpClipData = NULL\nFunction: GlobalLock\nModule: MoveClipboardToList");
    }
    if (bAgree)
        bAgree = ClipBlocksAgree(&Header, lpClipObjects, GlobalSize(hClipObjects), lpClipData, GlobalSize(hClipData));
    if (!bAgree) {
        GlobalUnlock(hClipObjects);
        GlobalUnlock(hClipData);
        // Closed before the message box, so that other programs can use the clipboard while the
        // box is open.
        CloseClipboard();
        bClipDataRefused = 1;
        MessageBox(hWnd, "The clipboard data does not match its header and cannot be pasted.", szAppName,
                   MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    DWORD dwObjectBytes = (DWORD)Header.NumberOfObjects * sizeof(OBJECT);
    // When GlobalReAlloc fails the old block stays valid, so the caller's handle is replaced only
    // on success. The text is not resized if the list could not be.
    HGLOBAL hNewList = GlobalReAlloc(*lphInputList, dwObjectBytes, GMEM_MOVEABLE);
    HGLOBAL hNewData = hNewList ? GlobalReAlloc(*lphInputData, Header.dwDataSize, GMEM_MOVEABLE) : NULL;
    if (hNewList) *lphInputList = hNewList;
    if (hNewData) *lphInputData = hNewData;
    // Each step depends on the one before, so a null lpData stands for a failure in any of the
    // four. The tests below go in the same order and report the first that failed.
    LPSTR lpObjects = hNewData ? (LPSTR)GlobalLock(*lphInputList) : NULL;
    LPSTR lpData = lpObjects ? (LPSTR)GlobalLock(*lphInputData) : NULL;
    if (lpData == NULL) {
        GlobalUnlock(hClipObjects);
        GlobalUnlock(hClipData);
        if (lpObjects) GlobalUnlock(*lphInputList);
        // The list keeps its old count and sizes, so an emptied header
        // describes what is left.
        InitHeader(lpHeader);
        if (hNewList == NULL)
            return FailOpenClipboard(hWnd,
                                     "*lphInputList = NULL\nFunction: GlobalReAlloc\nModule: MoveClipboardToList");
        if (hNewData == NULL)
            return FailOpenClipboard(hWnd,
                                     "*lphInputData = NULL\nFunction: GlobalReAlloc\nModule: MoveClipboardToList");
        if (lpObjects == NULL)
            return FailOpenClipboard(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: MoveClipboardToList");
        return FailOpenClipboard(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: MoveclipboardToList");
    }
    // Both sizes were checked against the source blocks and are the sizes just allocated, so
    // neither copy runs past its block.
    memcpy(lpObjects, lpClipObjects, dwObjectBytes);
    memcpy(lpData, lpClipData, Header.dwDataSize);
    *lpHeader = Header;
    GlobalUnlock(*lphInputList);
    GlobalUnlock(*lphInputData);
    GlobalUnlock(hClipObjects);
    GlobalUnlock(hClipData);

    if (!CloseClipboard()) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: CloseClipboard\nModule: MoveClipboardToList");
        return FALSE;
    }
    // An empty list has nothing to place (and no slot 1 to start a border).
    if (lpHeader->NumberOfObjects <= 1) return TRUE;

    RECT b;
    if (!FindBorder(hWnd, *lphInputList, lpHeader, &b)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: FindBorder\nModule: MoveClipboardToList");
        return FALSE;
    }
    // Widens the border by 2 units on each side; with y growing upwards, that means adding to the
    // top and subtracting from the bottom.
    b.left = (INT16)(b.left - 2);
    b.top = (INT16)(b.top + 2);
    b.right = (INT16)(b.right + 2);
    b.bottom = (INT16)(b.bottom - 2);
    POINT ptView = {xOrigin, yOrigin};
    PointToGrid(&ptView, xCell);
    // The shift brings the widened border's upper left corner to the view origin as adjusted by
    // PointToGrid. With that point at (0, 0) and the corner at (98, 52), dx is -98 and dy is -52.
    int dx = ptView.x - b.left;
    int dy = ptView.y - b.top;
    rcWrap = b;
    // The wrap rectangle gets the same shift as the objects below, so it encloses them with the
    // 2-unit margin.
    OffsetRect(&rcWrap, dx, dy);
    if (!AddOffsetToObjects(hWnd, *lphInputList, lpHeader, dx, dy)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddOffsetToObjects\nModule: MoveClipboardToList");
        return FALSE;
    }
    return TRUE;
}
