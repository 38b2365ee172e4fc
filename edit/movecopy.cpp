// Move and Copy: one object, or every object inside the wrap rectangle,
// dragged as a NOT-XOR image without text and put down on the grid at the
// end of the chart. While the drag lasts the old list holds the picked
// objects in logical units; the chart itself does not change until the drop.
#include "edit/edit.h"

#include "edit/undolist.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

#include <cstring>

POINT ptLastMouse = {0, 0};
BOOL bPickedRepaintFollows = FALSE;
RECT rcFirstAfter = {0, 0, 0, 0};
INT16 xUndoOffset = 0;
INT16 yUndoOffset = 0;
// A failed drop of a move changed the chart once the deletion began.
static BOOL bDropChangedChart = FALSE;

// What the next XOR paint of the old list does with the image: a drag step
// takes off the image it drew last by writing its pixel runs again (the same
// pixels as drawing it again at the same place), and keeps the runs of the
// image it draws. Any other XOR paint draws, and forgets the runs.
#define DRAGIMAGE_DRAW 0
#define DRAGIMAGE_ERASE 1
#define DRAGIMAGE_KEEP 2
static INT16 DragImageStep = DRAGIMAGE_DRAW;
static platform::PixelRuns* lpDragImage = NULL;
// Whether lpDragImage is on the screen (else it only sizes the next one).
static BOOL bDragImageShown = FALSE;
// The view and the old list the kept image was drawn with.
typedef struct tagDRAGVIEW {
    INT16 xOrigin, yOrigin, xCell, nFont, nObjects;
    RECT rcFirst;
} DRAGVIEW;
static DRAGVIEW DragImageView;

// The diagnostics of the two modes, which differ in their wording.
typedef struct tagMOVETEXTS {
    LPCSTR lpszWrapFailed;
    LPCSTR lpszLogicalFailed;
    LPCSTR lpszPickFailed;
    LPCSTR lpszStepFailed;
    LPCSTR lpszFinalFailed;
} MOVETEXTS;

static const MOVETEXTS MoveTexts = {
    "Got FALSE from GetWrapObjects\nFunction: GetWrapObjects\nModule: MouseMove",
    "bResults = FALSE\nFunction: ConvertOldListToLogical\nModule: MouseMove",
    "bResults = FALSE\nFunction: GetAndSaveOneObject\nModule: MouseMove",
    "bResults = FALSE\nFunction: MoveGlobalObject\nModule: MouseMove",
    "bResults = FALSE\nFunction: FinalMoveGlobalObject\nModule: MouseMove",
};

static const MOVETEXTS CopyTexts = {
    "FALSE\nFunction: GetWrapObject\nModule: MouseCopy",
    "bResults = FALSE\nFunction: ConvertOldListToLogical\nModule: MouseCopy",
    "bResults = FALSE\nFunction: GetAndSaveOneObject\nModule: MouseCopy",
    "bResults = FALSE\nFunction: MoveGlobalObject\nModule: MouseCopy",
    "bResults = FALSE\nFunction: FinalCopyGlobalObject\nModule: MouseCopy",
};

static const char szEmptyWrap[] =
    "The wrap rectangle is empty. Click on \"Wrap\" and try making the wrap rectangle larger.";

static void PaintByMode(HWND hWnd, INT16 nMode) {
    PaintMode = nMode;
    InvalidateRect(hWnd, NULL, FALSE);
    UpdateWindow(hWnd);
}

static void ForgetDragImage(void) {
    platform::FreePixelRuns(lpDragImage);
    lpDragImage = NULL;
    bDragImageShown = FALSE;
}

static DRAGVIEW CurrentDragView(void) {
    DRAGVIEW View;
    memset(&View, 0, sizeof(View));
    View.xOrigin = xOrigin;
    View.yOrigin = yOrigin;
    View.xCell = xCell;
    View.nFont = FontNumber;
    View.nObjects = OldHeader.NumberOfObjects;
    LPOBJECT lpOldObjects = OldHeader.NumberOfObjects > 1 ? (LPOBJECT)GlobalLock(hOldList) : NULL;
    if (lpOldObjects != NULL) {
        View.rcFirst = lpOldObjects[1].rcBound;
        GlobalUnlock(hOldList);
    }
    return View;
}

void PaintDragImage(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView) {
    const INT16 nStep = DragImageStep;
    DragImageStep = DRAGIMAGE_DRAW;
    if (nStep == DRAGIMAGE_ERASE && lpDragImage != NULL && bDragImageShown) {
        const DRAGVIEW View = CurrentDragView();
        BOOL bSame = memcmp(&View, &DragImageView, sizeof(View)) == 0;
        // Taken off: the runs stay, as the size of the next image's.
        if (bSame && platform::ApplyPixelRuns(hDC, lpDragImage)) {
            bDragImageShown = FALSE;
            return;
        }
    }
    const platform::PixelRuns* lpLike = bDragImageShown ? NULL : lpDragImage;
    BOOL bKeep = nStep == DRAGIMAGE_KEEP && !bShowText && platform::StartPixelRuns(hDC, lpLike);
    ForgetDragImage();
    PaintOldListObjects(hWnd, hDC, bShowText, bLargeView, NULL);
    if (bKeep) {
        lpDragImage = platform::EndPixelRuns(hDC);
        DragImageView = CurrentDragView();
        bDragImageShown = lpDragImage != NULL;
    }
}

// Button-down: picks the wrapped group or the object under the point and
// starts the drag. FALSE when nothing is dragged.
static BOOL StartMoveOrCopy(HWND hWnd, LPARAM lParam, BOOL bCopy) {
    const MOVETEXTS* lpTexts = bCopy ? &CopyTexts : &MoveTexts;
    ForgetDragImage();
    ptLastMouse.x = (INT16)LOWORD(lParam);
    ptLastMouse.y = (INT16)HIWORD(lParam);
    POINT point = ptLastMouse;
    ConvertPointDPtoGrid(hWnd, &point);

    if (PtInWrap(point)) {
        INT16 nWrapObjects = 0;
        if (!GetWrapObjects(hWnd, &nWrapObjects)) {
            ReportDiagnostic(hWnd, lpTexts->lpszWrapFailed);
            ShowNoMemory(hWnd);
            return FALSE;
        }
        if (nWrapObjects == 0) {
            MessageBox(hWnd, szEmptyWrap, szAppName, MB_OK);
            bSpaceButton = 0;
            return FALSE;
        }
        if (!ConvertOldToLogical(hWnd)) {
            ReportDiagnostic(hWnd, lpTexts->lpszLogicalFailed);
            ShowNoMemory(hWnd);
            return FALSE;
        }
        MouseState = bCopy ? MS_COPY_WRAP : MS_MOVE_WRAP;
        bDrawText = 0;
        ToggleWrapDisplay(hWnd);
    } else {
        Unwrap(hWnd);
        INT16 iObject = 0;
        if (!GetAndSaveOneObject(hWnd, point, &iObject, PICK_ANY)) {
            ReportDiagnostic(hWnd, lpTexts->lpszPickFailed);
            ShowNoMemory(hWnd);
            return FALSE;
        }
        if (iObject == 0) return FALSE;
        if (!ConvertOldToLogical(hWnd)) {
            ReportDiagnostic(hWnd, lpTexts->lpszLogicalFailed);
            ShowNoMemory(hWnd);
            return FALSE;
        }
        MouseState = bCopy ? MS_COPY_ONE : MS_MOVE_ONE;
        bDrawText = 0;
    }
    if (!bSpaceButton) SetCapture(hWnd);
    // Move draws the picked objects once more so that the first XOR step
    // takes them off their old place; Copy XORs them away at once so that
    // the step puts them back and the originals stay in view.
    PaintByMode(hWnd, bCopy ? PAINT_OLDLIST_XOR : PAINT_OLDLIST);
    return TRUE;
}

static void DropMoveOrCopy(HWND hWnd, LPARAM lParam, BOOL bCopy) {
    const MOVETEXTS* lpTexts = bCopy ? &CopyTexts : &MoveTexts;
    int x = (INT16)LOWORD(lParam);
    int y = (INT16)HIWORD(lParam);
    BOOL bGroup = MouseState == MS_MOVE_WRAP || MouseState == MS_COPY_WRAP;
    INT16 nBefore = CurHeader.NumberOfObjects;
    BOOL bResults = bCopy ? FinalCopyGlobalObject(hWnd, x, y) : FinalMoveGlobalObject(hWnd, x, y);
    if (bResults) {
        SetUndoState();
        AdjustChartLimits(hWnd);
        AdjustUndoListArrows(hWnd);
        if (!bCopy && bGroup) {
            OffsetWrap();
            bWrapExists = 0;
            InvalidateRect(hWnd, &rcPicked, TRUE);
            UpdateWindow(hWnd);
            bWrapExists = 1;
            ToggleWrapDisplay(hWnd);
        } else if (!bCopy) {
            InvalidateRect(hWnd, &rcPicked, TRUE);
            UpdateWindow(hWnd);
        } else if (bGroup) {
            OffsetWrap();
            ToggleWrapDisplay(hWnd);
        }
    } else {
        ReportDiagnostic(hWnd, lpTexts->lpszFinalFailed);
        ShowNoMemory(hWnd);
        // The copies that fitted, or the objects a move took off and put
        // back before it failed, stay in the chart: shown, and a change.
        if (CurHeader.NumberOfObjects != nBefore || (!bCopy && bDropChangedChart)) {
            bChartChanged = 1;
            AdjustChartLimits(hWnd);
            InvalidateRect(hWnd, NULL, TRUE);
        }
    }
    MouseState = MS_IDLE;
    if (!bSpaceButton) ReleaseCapture();
}

static void MouseMoveOrCopy(HWND hWnd, UINT message, LPARAM lParam, BOOL bCopy) {
    INT16 nOne = bCopy ? MS_COPY_ONE : MS_MOVE_ONE;
    INT16 nWrap = bCopy ? MS_COPY_WRAP : MS_MOVE_WRAP;
    switch (message) {
        case WM_LBUTTONDOWN:
            if (MouseState == MS_IDLE) StartMoveOrCopy(hWnd, lParam, bCopy);
            break;
        case WM_MOUSEMOVE:
            if (MouseState != nOne && MouseState != nWrap) break;
            if (!MoveGlobalObject(hWnd, lParam)) {
                ReportDiagnostic(hWnd, (bCopy ? &CopyTexts : &MoveTexts)->lpszStepFailed);
                MouseState = MS_IDLE;
                bDrawText = 1;
                if (!bSpaceButton) ReleaseCapture();
                ShowNoMemory(hWnd);
            }
            break;
        case WM_LBUTTONUP:
            if (MouseState == nOne || MouseState == nWrap) DropMoveOrCopy(hWnd, lParam, bCopy);
            break;
        default: break;
    }
}

void MouseMove(HWND hWnd, UINT message, LPARAM lParam) { MouseMoveOrCopy(hWnd, message, lParam, FALSE); }

void MouseCopy(HWND hWnd, UINT message, LPARAM lParam) { MouseMoveOrCopy(hWnd, message, lParam, TRUE); }

BOOL ConvertOldToLogical(HWND hWnd) {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hOldList);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: ConvertOldToLogical");
        return FALSE;
    }
    for (int i = 1; i < OldHeader.NumberOfObjects; i++) ObjectFromGrid(&lpObjects[i], xCell);
    GlobalUnlock(hOldList);
    return TRUE;
}

// The mouse's move since the last step as a logical distance (y reversed:
// logical y grows upward).
static void LogicalDistance(HWND hWnd, int x, int y, INT16* lpdx, INT16* lpdy) {
    *lpdx = (INT16)(x - ptLastMouse.x);
    *lpdy = (INT16)(ptLastMouse.y - y);
    ConvertXDistanceDtoL(hWnd, lpdx);
    ConvertYDistanceDtoL(hWnd, lpdy);
}

// One drag step: the image off its current place, the old list moved by
// the mouse's distance (not snapped), the image on at the new place.
BOOL MoveGlobalObject(HWND hWnd, LPARAM lParam) {
    DragImageStep = DRAGIMAGE_ERASE;
    PaintByMode(hWnd, PAINT_OLDLIST_XOR);
    DragImageStep = DRAGIMAGE_DRAW;
    INT16 dx, dy;
    LogicalDistance(hWnd, (INT16)LOWORD(lParam), (INT16)HIWORD(lParam), &dx, &dy);
    ptLastMouse.x = (INT16)LOWORD(lParam);
    ptLastMouse.y = (INT16)HIWORD(lParam);
    LPOBJECT lpOldObjects = (LPOBJECT)GlobalLock(hOldList);
    if (lpOldObjects == NULL) {
        ReportDiagnostic(hWnd, "lpOldObjects = NULL\nFunction: GlobalLock\nModule: MoveGlobalObject");
        return FALSE;
    }
    for (int i = 1; i < OldHeader.NumberOfObjects; i++) OffsetObject(&lpOldObjects[i], dx, dy);
    GlobalUnlock(hOldList);
    DragImageStep = DRAGIMAGE_KEEP;
    PaintByMode(hWnd, PAINT_OLDLIST_XOR);
    DragImageStep = DRAGIMAGE_DRAW;
    return TRUE;
}

static BOOL DropMovedObjects(HWND hWnd, int x, int y);

// The undo offset takes the dropped objects back where they were picked.
static void SetUndoOffsets(void) {
    xUndoOffset = (INT16)(rcFirstBefore.left - rcFirstAfter.left);
    yUndoOffset = (INT16)(rcFirstBefore.top - rcFirstAfter.top);
}

// The drop of a move: the image is erased outside the picked rectangle,
// which is repainted after it, and on every failure too, so that no part of
// the image stays on the screen.
BOOL FinalMoveGlobalObject(HWND hWnd, int x, int y) {
    bPickedRepaintFollows = TRUE;
    PaintByMode(hWnd, PAINT_OLDLIST_XOR);
    bPickedRepaintFollows = FALSE;
    // Off the screen: its runs and figures are of no more use.
    ForgetDragImage();
    bDrawText = 1;
    bDropChangedChart = FALSE;
    if (!DropMovedObjects(hWnd, x, y)) {
        // The picked rectangle still shows part of the image, and the
        // chart may have changed anywhere: all of it is painted again.
        InvalidateRect(hWnd, NULL, TRUE);
        return FALSE;
    }
    return TRUE;
}

static BOOL DropMovedObjects(HWND hWnd, int x, int y) {
    INT16 dx, dy;
    LogicalDistance(hWnd, x, y, &dx, &dy);
    if (!OffsetNormalizeOldList(hWnd, dx, dy)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: OffsetNormalizeOldList\nModule: FinalMoveGlobalObject");
        return FALSE;
    }
    if (!UndoObjectsReplaceableBy(hWnd, OldListTextSize(), OldHeader.NumberOfObjects - 1, "FinalMoveGlobalObject"))
        return FALSE;
    bDropChangedChart = TRUE;
    if (!DeleteUndoObjects(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteUndoObjects\nModule: FinalMoveGlobalObject");
        return FALSE;
    }
    SetUndoOffsets();
    if (!AddOldListToBigList(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddOldListToBigList\nModule: FinalMoveGlobalObject");
        return FALSE;
    }
    // The drop repaints the picked rectangle once this returns TRUE.
    bPickedRepaintFollows = TRUE;
    PaintByMode(hWnd, PAINT_UNDOLIST);
    bPickedRepaintFollows = FALSE;
    return TRUE;
}

BOOL FinalCopyGlobalObject(HWND hWnd, int x, int y) {
    PaintByMode(hWnd, PAINT_OLDLIST_XOR);
    bDrawText = 1;
    INT16 dx, dy;
    LogicalDistance(hWnd, x, y, &dx, &dy);
    if (!OffsetNormalizeOldList(hWnd, dx, dy)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: OffsetNormalizedOldList\nModule: FinalCopyGlobalObject");
        return FALSE;
    }
    SetUndoOffsets();
    if (!AddOldListToBigList(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddOldListToBigList\nModule: FinalCopyGlobalObject");
        return FALSE;
    }
    PaintByMode(hWnd, PAINT_UNDOLIST);
    return TRUE;
}

// All objects were on the grid and get the same offset, so they all move by
// the same number of grid units; slot 1 measures it.
BOOL OffsetNormalizeOldList(HWND hWnd, int dx, int dy) {
    LPOBJECT lpOldObjects = (LPOBJECT)GlobalLock(hOldList);
    if (lpOldObjects == NULL) {
        ReportDiagnostic(hWnd, "lpOldObjects = NULL\nFunction: GlobalLock\nModule: OffsetNormalizeOldList");
        return FALSE;
    }
    for (int i = 1; i < OldHeader.NumberOfObjects; i++) {
        OffsetObject(&lpOldObjects[i], dx, dy);
        ObjectToGrid(&lpOldObjects[i], xCell);
        if (i == 1) rcFirstAfter = lpOldObjects[1].rcBound;
    }
    GlobalUnlock(hOldList);
    return TRUE;
}

void OffsetWrap(void) {
    rcWrap.left = (INT16)(rcWrap.left - xUndoOffset);
    rcWrap.right = (INT16)(rcWrap.right - xUndoOffset);
    rcWrap.top = (INT16)(rcWrap.top - yUndoOffset);
    rcWrap.bottom = (INT16)(rcWrap.bottom - yUndoOffset);
}
