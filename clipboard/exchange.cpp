// The Edit menu's clipboard commands: Copy and Cut put the wrapped objects on
// the clipboard, Paste takes them off into a fixed wrap at the window's
// top-left corner, and Clipboard Undo toggles the last Cut or Paste.
#include "clipboard/clipboard.h"

#include "edit/edit.h"
#include "edit/undolist.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "resources/ids.h"
#include "view/mode.h"

UINT wHeaderFormat = 0;
UINT wDataFormat = 0;
UINT wObjectsFormat = 0;
INT16 UndoClipboardProcess = 0;

static const char szNoWrapObjects[] =
    "The wrap rectangle has no objects completely inside it.  Click on \"Wrap\" and try making the wrap rectangle "
    "larger.";

void InitClipboard(HWND hWnd) {
    wHeaderFormat = RegisterClipboardFormat("CF_QXHEADER");
    if (wHeaderFormat == 0)
        ReportDiagnostic(hWnd, "wHeaderFormat = 0\nFunction: RegisterClipboardFormat\nModule: InitClipboard");
    wDataFormat = RegisterClipboardFormat("CF_QXDATA");
    if (wDataFormat == 0)
        ReportDiagnostic(hWnd, "wDataFormat = 0\nFunction: RegisterClipboardFormat\nModule: InitClipboard");
    wObjectsFormat = RegisterClipboardFormat("CF_QXOBJECTS");
    if (wObjectsFormat == 0)
        ReportDiagnostic(hWnd, "wObjectsFormat = 0\nFunction: RegisterClipboardFormat\nModule: InitClipboard");
}

void InitEditMenu(HMENU hMenu, int iIndex) {
    (void)iIndex;
    BOOL bPaste = IsClipboardFormatAvailable(wHeaderFormat) && IsClipboardFormatAvailable(wObjectsFormat) &&
                  IsClipboardFormatAvailable(wDataFormat);
    EnableMenuItem(hMenu, IDM_CLIPPASTE, MF_BYCOMMAND | (bPaste ? MF_ENABLED : MF_GRAYED));
    UINT uWrap = MF_BYCOMMAND | (bWrapExists ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(hMenu, IDM_CLIPCUT, uWrap);
    EnableMenuItem(hMenu, IDM_CLIPCOPY, uWrap);
    EnableMenuItem(hMenu, IDM_COPYWRAP, uWrap);
    EnableMenuItem(hMenu, IDM_CLIPUNDO, MF_BYCOMMAND | (bClipUndo == 1 ? MF_ENABLED : MF_GRAYED));
}

// The wrapped objects into the old list; FALSE (with the messages shown)
// when there is nothing to work on.
static BOOL TakeWrapObjects(HWND hWnd, LPCSTR lpszFailed, LPCSTR lpszNone) {
    INT16 LocalNumberOfWrapObjects = 0;
    if (!GetWrapObjects(hWnd, &LocalNumberOfWrapObjects)) {
        ReportDiagnostic(hWnd, lpszFailed);
        ShowNoMemory(hWnd);
        return FALSE;
    }
    if (LocalNumberOfWrapObjects == 0) {
        ReportDiagnostic(hWnd, lpszNone);
        MessageBox(hWnd, szNoWrapObjects, szAppName, MB_OK);
        return FALSE;
    }
    return TRUE;
}

void DoClipCopy(HWND hWnd, WORD wCommand) {
    SetCurrentCommand(wCommand);
    if (!TakeWrapObjects(hWnd, "bResults = FALSE\nFunction: GetWrapObjects\nModule: DoClipCopy",
                         "LocalNumberOfWrapObjects = 0\nFunction: GetWrapObjects\nModule: DoClipCopy"))
        return;
    if (MoveOldListToClipboard(hWnd)) {
        bClipUndo = 0;
    } else {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: MoveOldListToClipboard\nModule: DoClipCopy");
        ShowNoMemory(hWnd);
    }
}

void DoClipCut(HWND hWnd, WORD wCommand) {
    SetCurrentCommand(wCommand);
    if (!TakeWrapObjects(hWnd, "bResults = FALSE\nFunction: GetWrapObjects\nModule: DoClipCut",
                         "LocalNumberOfWrapObjects = 0\nFunction: GetWrapObjects\nModule: DoClipCut"))
        return;
    if (!DeleteUndoObjects(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteUndoObjects\nModule: DoClipCut");
        ShowNoMemory(hWnd);
        return;
    }
    BOOL bResults = MoveOldListToClipboard(hWnd);
    bClipUndo = 1;
    UndoClipboardProcess = IDM_CLIPCUT;
    bChartChanged = 1;
    if (bResults) {
        bWrapExists = 0;
        InvalidateRect(hWnd, NULL, TRUE);
        UpdateWindow(hWnd);
    } else {
        // The objects are out of the chart all the same; Clipboard Undo
        // brings them back.
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: MoveOldListToClipboard\nModule: DoClipCut");
        ShowNoMemory(hWnd);
    }
}

void DoClipPaste(HWND hWnd, WORD wCommand) {
    SetCurrentCommand(wCommand);
    if (!ClearUndoLists(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: ClearUndoLists\nModule: DoClipPaste");
        ShowNoMemory(hWnd);
        return;
    }
    if (!MoveClipboardToList(hWnd, &hOldList, &hOldData, &OldHeader)) {
        // Data that did not match its header was refused with its own message.
        if (bClipDataRefused) return;
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: MoveClipboardToList\nModule: DoClipPaste");
        ShowNoMemory(hWnd);
        return;
    }
    if (OldHeader.NumberOfObjects <= 1) {
        MessageBox(hWnd, "There is nothing in the clipboard to paste.", szAppName, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    INT16 nBefore = CurHeader.NumberOfObjects;
    if (!AddOldListToBigList(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddOldListToBigList\nModule: DoClipPaste");
        ShowNoMemory(hWnd);
        // What fitted stays in the chart: it is shown and counts as a change.
        if (CurHeader.NumberOfObjects != nBefore) {
            bChartChanged = 1;
            InvalidateRect(hWnd, NULL, TRUE);
        }
        return;
    }
    bClipUndo = 1;
    UndoClipboardProcess = IDM_CLIPPASTE;
    bChartChanged = 1;
    bWrapExists = 1;
    WrapKind = WRAP_FIXED;
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}

void DoClipUndo(HWND hWnd, WORD wCommand) {
    // As SetCurrentCommand, but Clipboard Undo stays available for the redo.
    bKeyboardCursor = 1;
    PreviousCommand = CurrentCommand;
    CurrentCommand = (INT16)wCommand;
    switch (UndoClipboardProcess) {
        case IDM_CLIPCUT: ToggleUndo(hWnd); break;
        case IDM_CLIPPASTE:
            // Without undo numbers the pasted objects are about to come back.
            bWrapExists = UndoObjectNumbersSize <= 1 ? 1 : 0;
            ToggleUndo(hWnd);
            break;
        default:
            ReportDiagnostic(hWnd, "Default case\nFunction: switch(UndoClipboardProcess)\nModule: DoClipUndo");
            break;
    }
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}
