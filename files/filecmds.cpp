// The commands New, Open, Save and Save As.
#include "edit/edit.h"
#include "edit/textentry.h"
#include "edit/undolist.h"
#include "files/files.h"
#include "model/chart.h"
#include "model/chartfile.h"
#include "model/printparms.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

void DoFileNew(HWND hWnd, WORD wCommand) {
    SetCurrentCommand(wCommand);
    if (!CheckWithUser(hWnd)) return;

    // The directory, the extension, the list pattern and every setting stay.
    ClearOurFileData(hWnd);
    ClearUndoLists(hWnd);
    bChartChanged = 0;
    SetDefaultLimits(hWnd);
    szObjectText[0] = '\0';
    szFileName[0] = '\0';
    SetTitle(hWnd, szFileName);
    SetViewOrigin(hWnd, 0, 0);
    bWrapExists = 0;
    xViewOffset = yViewOffset = 0;
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}

void DoFileOpen(HWND hWnd, WORD wCommand) {
    SetCurrentCommand(wCommand);
    if (!CheckWithUser(hWnd)) return;
    if (!RunOpenDialog(hWnd)) return;

    ClearUndoLists(hWnd);
    bChartChanged = 0;
    SetTitle(hWnd, szFileName);
    ReadOurFileData(hWnd);
    // A read that fails on the way leaves the chart empty: the window shows
    // the chart as it now is either way.
    AdjustChartLimits(hWnd);
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}

void DoFileSave(HWND hWnd, WORD wCommand) {
    SetCurrentCommand(wCommand);
    WriteOurFileData(hWnd);
    SetTitle(hWnd, szFileName);
}

void DoFileSaveAs(HWND hWnd, WORD wCommand) {
    SetCurrentCommand(wCommand);
    if (!RunSaveAsDialog(hWnd)) return;
    WriteOurFileData(hWnd);
    SetTitle(hWnd, szFileName);
}
