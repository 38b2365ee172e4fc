// What a command works on: the objects inside the wrap rectangle, or the
// one object under a point. Both copy what they pick into the old list and
// its slot numbers into the undo numbers.
#include "edit/edit.h"

#include "edit/undolist.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/mode.h"

// Finds the chart objects a command will work on and records them for undo. GetWrapObjects takes
// the objects lying wholly inside the wrap, GetAndSaveOneObject takes one object under a point,
// and GetObjectNumber makes the same search without recording anything. Slots are counted from 1,
// so object number 0 means that nothing was found. These three return FALSE only for a failure; an
// empty pick is TRUE with a count or number of 0. The two recording functions also leave the
// picked area in rcPicked, in device units, and the first object's rectangle in rcFirstBefore, in
// grid units.
RECT rcPicked = {0, 0, 0, 0};
RECT rcFirstBefore = {0, 0, 0, 0};

// Inclusive on every side.
static BOOL PtInGridRect(LPRECT lpRect, int x, int y) {
    // Grid y grows upward, so bottom is the smaller value: with bottom 4 and top 10, both 4 and 10
    // are inside.
    return lpRect->left <= x && x <= lpRect->right && lpRect->bottom <= y && y <= lpRect->top;
}

// An object counts only when it lies wholly inside. A line is judged by its two end points and not
// by rcBound; the other families need all four corners inside. Empty slots reach the default case,
// and GetWrapObjects relies on that because it has no test of its own for them.
BOOL IsObjectWrapped(LPOBJECT lpObject, LPRECT lpRect) {
    const RECT& rc = lpObject->rcBound;
    switch (lpObject->byClass) {
        case LINE:
            return PtInGridRect(lpRect, lpObject->pt1.x, lpObject->pt1.y) &&
                   PtInGridRect(lpRect, lpObject->pt2.x, lpObject->pt2.y);
        case RECTANGLE:
        case DECISION:
        case CIRCLE:
        case TEXT:
        case MOREOBJECTS1:
        case MOREOBJECTS2:
            return PtInGridRect(lpRect, rc.left, rc.top) && PtInGridRect(lpRect, rc.right, rc.top) &&
                   PtInGridRect(lpRect, rc.left, rc.bottom) && PtInGridRect(lpRect, rc.right, rc.bottom);
        default: return FALSE;
    }
}

BOOL PtInWrap(POINT point) { return bWrapExists && PtInGridRect(&rcWrap, point.x, point.y); }

// A device rectangle with top above bottom on the screen.
static void DeviceRectFromGrid(HWND hWnd, LPRECT lpRect) {
    ConvertRectGridtoDP(hWnd, lpRect);
    // The vertical axis may turn over in the conversion, and callers need top to be the smaller
    // value in device units.
    if (lpRect->top > lpRect->bottom) {
        INT16 t = lpRect->top;
        lpRect->top = lpRect->bottom;
        lpRect->bottom = t;
    }
}

// A pasted wrap: the old list and the undo numbers already hold its
// objects; an adjustable one gathers every object lying inside it.
static BOOL GetFixedWrapObjects(HWND hWnd, INT16* lpCount) {
    *lpCount = (INT16)(OldHeader.NumberOfObjects - 1);
    rcPicked = rcWrap;
    DeviceRectFromGrid(hWnd, &rcPicked);
    LPOBJECT lpOldObjects = (LPOBJECT)GlobalLock(hOldList);
    if (lpOldObjects == NULL) {
        ReportDiagnostic(hWnd, "lpOldObjects = NULL\nFunction: GlobalLock\nModule: GetWrapObjects");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    // NumberOfObjects is one more than the last slot in use: 4 means slots 1 to 3 are filled, and
    // 1 means the list is empty and has no slot 1 to read.
    if (OldHeader.NumberOfObjects > 1) rcFirstBefore = lpOldObjects[1].rcBound;
    GlobalUnlock(hOldList);
    UndoState = CurrentCommand;
    return TRUE;
}

BOOL GetWrapObjects(HWND hWnd, INT16* lpCount) {
    *lpCount = 0;
    // This has to come before ClearUndoLists, because for a fixed wrap the old list is itself the
    // record of what the wrap holds.
    if (bWrapExists && WrapKind == WRAP_FIXED) return GetFixedWrapObjects(hWnd, lpCount);

    // Starting from empty lists makes the first copy land in slot 1, which the test of iOldIndex
    // in the loop depends on.
    if (!ClearUndoLists(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: ClearUndoLists\nModule: GetWrapObjects");
        return FALSE;
    }
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: GetWrapObjects");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData == NULL) {
        // Each exit from here on has to unlock whatever is locked by then.
        GlobalUnlock(hObjects);
        ReportDiagnostic(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: GetWrapObjects");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
        if (!IsObjectWrapped(&lpObjects[i], &rcWrap)) continue;
        (*lpCount)++;
        // AddObject gets a local copy, so the chart's own slot stays as it is whatever is done to
        // the record.
        OBJECT Object = lpObjects[i];
        INT16 iOldIndex = 0;
        // The copy and its slot number are added together, which keeps the old list and the undo
        // numbers in the same order. On failure *lpCount already includes the objects met so far,
        // so callers must test the result before using it.
        if (!AddObject(hWnd, &hOldList, &hOldData, &Object, ObjectText(lpData, CurHeader.dwDataSize, &Object),
                       &OldHeader, &iOldIndex) ||
            !AddUndoObjectNumber(hWnd, i)) {
            ReportDiagnostic(hWnd,
                             "bResults = FALSE\nFunction: AddObject or AddUndoObjectNumber\nModule: GetWrapObjects");
            GlobalUnlock(hObjects);
            GlobalUnlock(hData);
            return FALSE;
        }
        if (iOldIndex == 1) rcFirstBefore = Object.rcBound;
    }
    rcPicked = rcWrap;
    DeviceRectFromGrid(hWnd, &rcPicked);
    GlobalUnlock(hObjects);
    GlobalUnlock(hData);
    return TRUE;
}

static BOOL PassesFilter(BYTE byClass, int iFilter) {
    switch (iFilter) {
        case PICK_SHAPES: return byClass != LINE;
        case PICK_LINES: return byClass == LINE;
        // Any other filter value lets every class through, which is why FindObjectAt has to skip
        // empty slots itself.
        default: return TRUE;
    }
}

// The first slot, lowest number first, whose rectangle holds the point.
static INT16 FindObjectAt(LPOBJECT lpObjects, POINT point, int iFilter) {
    for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
        if (lpObjects[i].byClass == EMPTYSLOT) continue;
        if (!PtInGridRect(&lpObjects[i].rcBound, point.x, point.y)) continue;
        // The filter is applied slot by slot, so a shape lying over a line does not hide the line
        // from PICK_LINES.
        if (PassesFilter(lpObjects[i].byClass, iFilter)) return (INT16)i;
    }
    return 0;
}

BOOL GetAndSaveOneObject(HWND hWnd, POINT point, INT16* lpiObject, int iFilter) {
    *lpiObject = 0;
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: GetAndSaveOneObject");
        return FALSE;
    }
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData == NULL) {
        GlobalUnlock(hObjects);
        ReportDiagnostic(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: GetAndSaveOneObject");
        return FALSE;
    }
    INT16 i = FindObjectAt(lpObjects, point, iFilter);
    // Nothing under the point is not an error. The undo lists are cleared only after a hit, so a
    // click on an empty place leaves the last undo intact.
    if (i == 0) {
        GlobalUnlock(hObjects);
        GlobalUnlock(hData);
        return TRUE;
    }
    OBJECT Object = lpObjects[i];
    INT16 iOldIndex = 0;
    if (!ClearUndoLists(hWnd) ||
        !AddObject(hWnd, &hOldList, &hOldData, &Object, ObjectText(lpData, CurHeader.dwDataSize, &Object), &OldHeader,
                   &iOldIndex) ||
        !AddUndoObjectNumber(hWnd, i)) {
        ReportDiagnostic(
            hWnd,
            "bResults = FALSE\nFunction: ClearUndoList, AddObject or AddUndoObjectNumber\nModule: GetAndSaveOneObject");
        GlobalUnlock(hObjects);
        GlobalUnlock(hData);
        return FALSE;
    }
    rcPicked = Object.rcBound;
    DeviceRectFromGrid(hWnd, &rcPicked);
    // Widens the area by 2 device units on each side, so 50 to 80 becomes 48 to 82. This works
    // only because DeviceRectFromGrid has put top above bottom; otherwise the height would shrink.
    rcPicked.left = (INT16)(rcPicked.left - 2);
    rcPicked.top = (INT16)(rcPicked.top - 2);
    rcPicked.right = (INT16)(rcPicked.right + 2);
    rcPicked.bottom = (INT16)(rcPicked.bottom + 2);
    rcFirstBefore = Object.rcBound;
    GlobalUnlock(hObjects);
    GlobalUnlock(hData);
    *lpiObject = i;
    return TRUE;
}

// Needs no lock on hData, since the search reads only rectangles and classes. The undo lists,
// rcPicked and rcFirstBefore stay as they are.
BOOL GetObjectNumber(HWND hWnd, POINT point, INT16* lpiObject, int iFilter) {
    *lpiObject = 0;
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: GetObjectNumber");
        return FALSE;
    }
    *lpiObject = FindObjectAt(lpObjects, point, iFilter);
    GlobalUnlock(hObjects);
    return TRUE;
}
