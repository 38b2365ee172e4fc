// Erase: a click on one object deletes it, a click inside the wrap deletes
// every wrapped object. Press and release must find the same object (or
// both lie inside the wrap) for anything to be deleted.
#include "edit/edit.h"

#include "edit/undolist.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

INT16 iEraseObject = 0;

static POINT EraseGridPoint(HWND hWnd, LPARAM lParam) {
    POINT point = {(INT16)LOWORD(lParam), (INT16)HIWORD(lParam)};
    ConvertPointDPtoGrid(hWnd, &point);
    return point;
}

static void EndErase(void) {
    MouseState = MS_IDLE;
    if (!bSpaceButton) ReleaseCapture();
}

static void StartErase(HWND hWnd, POINT point) {
    if (PtInWrap(point)) {
        INT16 nWrapObjects = 0;
        if (!GetWrapObjects(hWnd, &nWrapObjects)) {
            ReportDiagnostic(hWnd, "FALSE\nFunction: GetWrapObjects\nModule: MouseDelete");
            ShowNoMemory(hWnd);
            return;
        }
        if (nWrapObjects == 0) {
            MessageBox(hWnd, "The wrap rectangle is empty. Click on \"Wrap\" and try making the wrap rectangle larger.",
                       szAppName, MB_OK);
            bSpaceButton = 0;
            return;
        }
        MouseState = MS_ERASE_WRAP;
    } else {
        Unwrap(hWnd);
        INT16 iObject = 0;
        if (!GetAndSaveOneObject(hWnd, point, &iObject, PICK_ANY)) {
            ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: GetAndSaveOneObject\nModule: MouseDelete");
            ShowNoMemory(hWnd);
            return;
        }
        if (iObject == 0) return;
        iEraseObject = iObject;
        MouseState = MS_ERASE_ONE;
    }
    if (!bSpaceButton) SetCapture(hWnd);
}

// TRUE when something was deleted.
static BOOL EraseWrap(HWND hWnd, POINT point) {
    if (!PtInWrap(point)) {
        EndErase();
        return FALSE;
    }
    if (DeleteUndoObjects(hWnd)) {
        SetUndoState();
    } else {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteUndoObjects\nModule: MouseDelete");
        ShowNoMemory(hWnd);
    }
    EndErase();
    // The wrap goes with its objects; bWrapInUndo stays, so Undo brings it back.
    bWrapExists = 0;
    return TRUE;
}

static BOOL EraseOne(HWND hWnd, POINT point) {
    INT16 iObject = 0;
    if (!GetObjectNumber(hWnd, point, &iObject, PICK_ANY)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: GetObjectNumber\nModule: MouseDelete");
        EndErase();
        return FALSE;
    }
    if (iObject != iEraseObject) {
        iEraseObject = 0;
        EndErase();
        return FALSE;
    }
    if (DeleteGraphicsObject(hWnd, iEraseObject)) {
        SetUndoState();
    } else {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteGraphicsObject\nModule: MouseDelete");
        ShowNoMemory(hWnd);
    }
    // The old list keeps the copy and the numbers are empty: Undo adds it back.
    ClearUndoObjectNumbers(hWnd);
    iEraseObject = 0;
    EndErase();
    return TRUE;
}

void MouseDelete(HWND hWnd, UINT message, LPARAM lParam) {
    POINT point = EraseGridPoint(hWnd, lParam);
    BOOL bDeleted = FALSE;
    switch (message) {
        case WM_LBUTTONDOWN:
            if (MouseState == MS_IDLE) StartErase(hWnd, point);
            return;
        case WM_LBUTTONUP:
            if (MouseState == MS_ERASE_WRAP)
                bDeleted = EraseWrap(hWnd, point);
            else if (MouseState == MS_ERASE_ONE)
                bDeleted = EraseOne(hWnd, point);
            break;
        default: return;
    }
    if (!bDeleted) return;
    AdjustChartLimits(hWnd);
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}
