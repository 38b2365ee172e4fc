// Alter: the selection and text dialogs reopened on one shape or text; the
// edited version replaces it, centred where the old one was, at the end of
// the chart. Also the Alter and Stretch_Line commands themselves.
#include "edit/edit.h"
#include "edit/textentry.h"
#include "edit/undolist.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/mode.h"

#include <cstring>

// A press on a shape or text saves it in the old list, a release over the same object opens the
// dialogs on a copy of it, and accepting them swaps the edited version into the chart.
// iAlterObject carries the pick from press to release. The anchor and centre carry the old
// position from CopyOldObjectToNew across the dialogs to AddAlterObject, so those two must run in
// that order. The altered copy and its flag are set last, once the new version is in the chart.
INT16 iAlterObject = 0;
POINT ptAlterAnchor = {0, 0};
POINT ptAlterCentre = {0, 0};
INT16 bAlteredInChart = 0;
OBJECT AlteredObject;
// The header declares this array with 1025 characters, so MAXOBJECTTEXT has to stay 1024 or the
// two declarations no longer agree.
char szAlteredText[MAXOBJECTTEXT + 1] = "";

static_assert(sizeof(szAlteredText) == sizeof(szObjectText), "the redo copy holds what the text buffer holds");

void DoAlterCommand(HWND hWnd, WORD wCommand) {
    SetCurrentCommand(wCommand);
    // SetCurrentCommand has to come first: it moves the command being left into PreviousCommand,
    // whose menu item loses its highlight here.
    HiliteMenuItem(hWnd, GetMenu(hWnd), (UINT)(WORD)PreviousCommand, MF_BYCOMMAND | MF_UNHILITE);
    bChartChanged = 1;
}

// At most nSize - 1 characters and a NUL.
static void CopyBoundedText(LPSTR lpDest, LPCSTR lpSource, size_t nSize) {
    size_t n = strlen(lpSource);
    // The NUL needs the last place: with nSize 1025 a text of 2000 characters is cut to 1024 and
    // the NUL goes to index 1024. An nSize of 0 would wrap around, so it must be at least 1.
    if (n >= nSize) n = nSize - 1;
    memcpy(lpDest, lpSource, n);
    lpDest[n] = '\0';
}

// The new version as it went into the chart, for the redo.
void KeepAlteredVersion(void) {
    AlteredObject = NewObject;
    CopyBoundedText(szAlteredText, szObjectText, sizeof(szAlteredText));
}

static POINT AlterGridPoint(HWND hWnd, LPARAM lParam) {
    // The casts keep the sign: while the mouse is captured a point can lie left of or above the
    // window, and 0xFFFB must become -5, not 65531.
    POINT point = {(INT16)LOWORD(lParam), (INT16)HIWORD(lParam)};
    ConvertPointDPtoGrid(hWnd, &point);
    return point;
}

void MouseAlter(HWND hWnd, UINT message, LPARAM lParam) {
    POINT point = AlterGridPoint(hWnd, lParam);
    switch (message) {
        case WM_LBUTTONDOWN: {
            if (MouseState != MS_IDLE) return;
            Unwrap(hWnd);
            INT16 iObject = 0;
            if (!GetAndSaveOneObject(hWnd, point, &iObject, PICK_SHAPES)) {
                ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: GetAndSaveOneObject\nModule: MouseAlter");
                ShowNoMemory(hWnd);
                return;
            }
            if (iObject == 0) {
                MessageBox(hWnd,
                           "No object was found. Alter is used to change rectangles, circles, decision objects, and "
                           "text. Stretch_Line is used to modify lines.",
                           szAppName, MB_OK);
                bSpaceButton = 0;
                return;
            }
            iAlterObject = iObject;
            MouseState = MS_ALTER;
            // The capture brings the release here even when the pointer has left the window. It is
            // taken only while bSpaceButton is clear, so both release paths test the same flag
            // before giving it back.
            if (!bSpaceButton) SetCapture(hWnd);
            return;
        }
        case WM_LBUTTONUP: {
            if (MouseState != MS_ALTER) return;
            INT16 iObject = 0;
            // This only looks up the number under the pointer; the object to edit is still the one
            // saved at the press. A different number, or a failed lookup, ends in the idle state
            // below with nothing altered.
            if (!GetObjectNumber(hWnd, point, &iObject, PICK_SHAPES)) {
                ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: GetObjectNumber\nModule: MouseAlter");
                ShowNoMemory(hWnd);
            } else if (iObject == iAlterObject) {
                // The capture goes before the dialogs take the mouse.
                MouseState = MS_IDLE;
                if (!bSpaceButton) ReleaseCapture();
                if (DoObjectAlter(hWnd)) {
                    InvalidateRect(hWnd, NULL, TRUE);
                    UpdateWindow(hWnd);
                }
                return;
            }
            MouseState = MS_IDLE;
            if (!bSpaceButton) ReleaseCapture();
            return;
        }
        default: return;
    }
}

static int RunAlterDialog(HWND hWnd, LPCSTR lpszTemplate, FARPROC lpfnDialog) {
    FARPROC lpProc = MakeProcInstance(lpfnDialog, hInst);
    int iResult = DialogBox(hInst, lpszTemplate, hWnd, lpProc);
    // DialogBox returns only after the dialog has closed, so the procedure instance is no longer
    // in use here.
    FreeProcInstance(lpProc);
    return iResult;
}

// The length of the picked object's text in the old list; -1 when the old
// list cannot be read.
static long OldTextLength(void) {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hOldList);
    // -1 passes the length test in DoObjectAlter; CopyOldObjectToNew then locks the same two
    // blocks and reports the failure.
    if (lpObjects == NULL) return -1;
    LPSTR lpData = (LPSTR)GlobalLock(hOldData);
    if (lpData == NULL) {
        GlobalUnlock(hOldList);
        return -1;
    }
    // The count includes slot 0, which holds no picked object: a count of 1 means an empty list,
    // and the pick is in slot 1.
    long nLength = OldHeader.NumberOfObjects > 1 ? lstrlen(ObjectText(lpData, OldHeader.dwDataSize, &lpObjects[1])) : 0;
    GlobalUnlock(hOldData);
    GlobalUnlock(hOldList);
    return nLength;
}

// The chart is not touched before AddAlterObject, so cancelling a dialog leaves the old version in
// place. FALSE covers both a cancel and a failure, and messages have been shown by then.
BOOL DoObjectAlter(HWND hWnd) {
    // The text dialog edits at most MAXOBJECTTEXT characters: a longer text
    // (from a file, not from the dialog) would not survive the edit whole.
    if (OldTextLength() > MAXOBJECTTEXT) {
        MessageBox(hWnd,
                   "The text of this object is longer than 1024 characters, more than Alter can edit. The object was "
                   "not changed.",
                   szAppName, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!CopyOldObjectToNew(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: CopyOldObjectToNew\nModule: DoObjectAlter");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    if (NewObject.byClass == TEXT) {
        // A text is offered a magnification where the other classes choose a shape or pen.
        if (RunAlterDialog(hWnd, "TEXTMAG", (FARPROC)TEXTMAGDIALOGPROC) == 0) return FALSE;
    } else {
        if (!SelectObjectOrPen(hWnd)) return FALSE;
    }
    if (RunAlterDialog(hWnd, "TEXTBOX", (FARPROC)NEWOBJECTDIALOGPROC) != 1) return FALSE;
    if (!AddAlterObject(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddAlterObject\nModule: DoObjectAlter");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    UpdateSavedParms(hWnd);
    return TRUE;
}

BOOL CopyOldObjectToNew(HWND hWnd) {
    LPOBJECT lpObject = (LPOBJECT)GlobalLock(hOldList);
    if (lpObject == NULL) {
        ReportDiagnostic(hWnd, "lpObject = NULL\nFunction: GlobalLock\nModule: CopyOldObjectToNew");
        return FALSE;
    }
    LPSTR lpData = (LPSTR)GlobalLock(hOldData);
    if (lpData == NULL) {
        GlobalUnlock(hOldList);
        ReportDiagnostic(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: CopyOldObjectToNew");
        return FALSE;
    }
    NewObject = lpObject[1];
    CopyBoundedText(szObjectText, ObjectText(lpData, OldHeader.dwDataSize, &lpObject[1]), sizeof(szObjectText));
    ptAlterAnchor = NewObject.pt1;
    // Taken now because the dialogs rebuild NewObject. The division drops a half unit towards
    // zero: sides 3 and 8 give 5, -3 and -8 give -5.
    ptAlterCentre.x = (INT16)((NewObject.rcBound.left + NewObject.rcBound.right) / 2);
    ptAlterCentre.y = (INT16)((NewObject.rcBound.top + NewObject.rcBound.bottom) / 2);
    GlobalUnlock(hOldData);
    GlobalUnlock(hOldList);
    return TRUE;
}

// The dialog built NewObject around the sample's centre in sample units; on
// the grid its rectangle is centred where the old one was.
BOOL AddAlterObject(HWND hWnd) {
    // Moving pt1 to the origin before scaling makes the rectangle relative to zero, so that the
    // old centre can simply be added to it below.
    OffsetObject(&NewObject, -NewObject.pt1.x, -NewObject.pt1.y);
    ObjectToGrid(&NewObject, xSampleCell);
    NewObject.pt1 = ptAlterAnchor;
    RECT rc = NewObject.rcBound;
    // A rectangle from -2 to 2 with the old centre at 5 ends up from 3 to 7; a larger or smaller
    // new shape therefore grows or shrinks about the same centre.
    OffsetRect(&rc, ptAlterCentre.x, ptAlterCentre.y);
    NewObject.rcBound = rc;

    // Asked before anything is deleted, while a refusal still leaves the old version in the chart.
    // The size counts the NUL, so "ab" asks for 3 bytes, for one object.
    if (!UndoObjectsReplaceableBy(hWnd, (DWORD)lstrlen(szObjectText) + 1, 1, "AddAlterObject")) return FALSE;
    if (!DeleteUndoObjects(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteUndoObjects\nModule: AddAlterObject");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    INT16 iNewIndex = 0;
    if (!AddObject(hWnd, &hObjects, &hData, &NewObject, szObjectText, &CurHeader, &iNewIndex)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddObject\nModule: AddAlterObject");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    // The new version has an index of its own, not iAlterObject. The undo numbers name what Undo
    // takes out of the chart, while the old list holds what it brings back.
    if (!AddUndoObjectNumber(hWnd, iNewIndex)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddUndoObjectNumber\nModule: AddAlterObject");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    // Reached only when every step above has succeeded, so a failed alter neither sets the flag
    // nor overwrites the version kept for the redo.
    SetUndoState();
    bAlteredInChart = 1;
    KeepAlteredVersion();
    return TRUE;
}
