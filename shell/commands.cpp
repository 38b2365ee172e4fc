// The menu-command dispatch, the main menu and the Special-menu toggles.
#include "clipboard/clipboard.h"
#include "edit/edit.h"
#include "files/files.h"
#include "help/help.h"
#include "model/diagnostic.h"
#include "model/toggles.h"
#include "output/output.h"
#include "render/render.h"
#include "resources/ids.h"
#include "shell/shell.h"
#include "view/mode.h"
#include "view/view.h"

// Inverts a toggle and its check mark; the display toggles repaint.
static void DoToggle(HWND hWnd, WORD wCommand, INT16* lpFlag) {
    *lpFlag = *lpFlag ? 0 : 1;
    // Looking up by command id from the menu bar also searches its pop-ups, so no submenu handle
    // is needed.
    CheckMenuItem(GetMenu(hWnd), wCommand, MF_BYCOMMAND | (*lpFlag ? MF_CHECKED : MF_UNCHECKED));
    if (wCommand == IDM_SHOWGRID || wCommand == IDM_GUIDELINES || wCommand == IDM_SHOWCENTER) {
        InvalidateRect(hWnd, NULL, TRUE);
        // UpdateWindow paints at once instead of waiting until the message queue is empty.
        UpdateWindow(hWnd);
    }
}

static void DoRedrawScreen(HWND hWnd) {
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}

// Turning the boundary off needs no question. Turning it on is left to DoPageBoundary, and the
// item is ticked only when that returns 1; any other result leaves the mark as it was.
static void TogglePageBoundary(HWND hWnd) {
    if (nPageBoundary) {
        nPageBoundary = 0;
        CheckMenuItem(GetMenu(hWnd), IDM_PAGEBOUNDARY, MF_BYCOMMAND | MF_UNCHECKED);
    } else if (DoPageBoundary(hWnd) == 1) {
        CheckMenuItem(GetMenu(hWnd), IDM_PAGEBOUNDARY, MF_BYCOMMAND | MF_CHECKED);
    }
    // Repaints on every path, including when DoPageBoundary did not return 1.
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}

// View-page Ok prints on the open device. After a failed or cancelled Change
// Printing Parameters there is none: the view stays, and says so, rather
// than printing into nothing.
static void DoViewPageOk(HWND hWnd, WORD wCommand) {
    SetViewPageCommand(wCommand);
    // Returning here skips DisplayMainMenu, so the view-page menu stays and the user can still
    // pick another command from it.
    if (hPrinterDC == 0) {
        MessageBox(hWnd,
                   "There is no output device to print on. Choose Change Printing Parameters to select one, or "
                   "Cancel.",
                   szAppName, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Printing comes before the switch back, so it runs while bMainMenu still has its view-page
    // value.
    PrintFlowChart(hWnd, hPrinterDC);
    DisplayMainMenu(hWnd);
}

// Returns the window from view-page to normal mode. The menu is loaded afresh on each call,
// because the previous one is destroyed on leaving it, so check marks set at run time are not
// carried over; OnInitMenuPopup sets them again from the flags.
void DisplayMainMenu(HWND hWnd) {
    // Fetched before SetMenu, which replaces the window's menu without destroying the old one.
    HMENU hOldMenu = GetMenu(hWnd);
    hMenu = LoadMenu(hInst, "OrvaneMenu");
    if (hMenu == NULL) ReportDiagnostic(hWnd, "hMenu = NULL\nFunction: LoadMenu\nModule: DisplayMainMenu");
    // The view-page menu it replaces is destroyed, as DisplayViewPageMenu
    // destroys the main menu.
    if (!SetMenu(hWnd, hMenu))
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: SetMenu\nModule: DisplayMainMenu");
    else if (hOldMenu && hOldMenu != hMenu)
        DestroyMenu(hOldMenu);
    // Must be set before UpdateWindow below: that sends WM_PAINT straight away, and the window
    // procedure picks PaintWindow or PaintViewPage by this flag.
    bMainMenu = 1;
    AdjustChartLimits(hWnd);
    // A full paint is needed, because the other modes draw only part of the normal view and leave
    // out the grid.
    PaintMode = PAINT_ALL;
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}

// Runs one menu command. Cases that break go on to post IDM_HIGHLIGHT at the end; cases that
// return skip it. A new command should break unless it must leave the highlight alone.
void ProcessMenuItems(HWND hWnd, WORD wCommand) {
    switch (wCommand) {
        // Has to return: breaking would post IDM_HIGHLIGHT again from its own handling, without
        // end.
        case IDM_HIGHLIGHT: HighlightCurrentCommand(hWnd); return;
        case IDM_VPNONE:
        case IDM_NONE: return;
        // Posted, so this command finishes before OnClose runs and perhaps asks about a changed
        // chart.
        case IDM_EXIT: PostMessage(hWnd, WM_CLOSE, 0, 0); break;
        case IDM_ABOUT: DoAboutBox(hWnd); break;
        // These only select the mode; the work is done later, when DispatchMouse routes mouse
        // messages by CurrentCommand.
        case IDM_ERASE:
        case IDM_COPY:
        case IDM_MOVE: SetCurrentCommand(wCommand); break;
        case IDM_AUTOARROWS: DoToggle(hWnd, wCommand, &bAutoArrows); break;
        case IDM_FREEZE: DoToggle(hWnd, wCommand, &bFreeze); break;
        case IDM_SHOWGRID: DoToggle(hWnd, wCommand, &bShowGrid); break;
        case IDM_GUIDELINES: DoToggle(hWnd, wCommand, &bGuidelines); break;
        case IDM_ERRORMSGS: DoToggle(hWnd, wCommand, &bErrorMessages); break;
        case IDM_SHOWCENTER: DoToggle(hWnd, wCommand, &bShowCenter); break;
        case IDM_REDRAW: DoRedrawScreen(hWnd); break;
        case IDM_MEMORY: DoAvailableMemory(hWnd); break;
        case IDM_SPECIALHELP:
        case IDM_EDITHELP:
            // The old command is saved before CurrentCommand is overwritten; in the other order it
            // would be lost.
            PreviousCommand = CurrentCommand;
            CurrentCommand = (INT16)wCommand;
            iHelpTopic = wCommand == IDM_SPECIALHELP ? HELP_PAGEBOUNDARY : HELP_METAFILE;
            ShowHelp(hWnd, HELP_SHOWLIST);
            break;
        case IDM_HELP: HelpForCommand(hWnd); break;
        case IDM_VPMOVE: SetViewPageCommand(wCommand); break;
        case IDM_VPOK: DoViewPageOk(hWnd, wCommand); break;
        case IDM_VPCANCEL:
            SetViewPageCommand(wCommand);
            // The printer DC is given up before the main menu returns, since nothing will be
            // printed from this view.
            DeletePrinterDC(hWnd);
            DisplayMainMenu(hWnd);
            break;
        case IDM_VPPARMS:
            SetViewPageCommand(wCommand);
            // Cleared before the parameters change, so an offset from an earlier move does not
            // carry over.
            xViewOffset = yViewOffset = 0;
            ChangePrintingParms(hWnd);
            break;
        case IDM_VPCENTER:
            SetViewPageCommand(wCommand);
            CenterChartInView(hWnd);
            break;
        case IDM_PRINT: PrintIt(hWnd, wCommand); break;
        case IDM_PAGEBOUNDARY: TogglePageBoundary(hWnd); break;
        case IDM_ZOOMOUT:
        case IDM_ZOOMIN: DoZoom(hWnd, wCommand); break;
        case IDM_SCROLL: DoScrollCommand(hWnd, wCommand); break;
        case IDM_CENTEROBJECTS:
            SetCurrentCommand(wCommand);
            CenterWrapOnPage(hWnd);
            break;
        case IDM_NEW: DoFileNew(hWnd, wCommand); break;
        case IDM_OPEN: DoFileOpen(hWnd, wCommand); break;
        case IDM_SAVE: DoFileSave(hWnd, wCommand); break;
        case IDM_SAVEAS: DoFileSaveAs(hWnd, wCommand); break;
        case IDM_RECTANGLE:
        case IDM_CIRCLE:
        case IDM_DECISION:
        case IDM_TEXT:
        case IDM_MOREOBJ1:
        case IDM_MOREOBJ2: DoObjectCommand(hWnd, wCommand); break;
        case IDM_LINE: DoLineCommand(hWnd); break;
        case IDM_WRAP:
        case IDM_UNWRAP: DoWrapCommand(hWnd, wCommand); break;
        case IDM_UNDO: DoMiUndo(hWnd, wCommand); break;
        // Both share one handler, which gets wCommand to tell them apart; DispatchMouse later
        // sends each to its own mouse routine.
        case IDM_STRETCH:
        case IDM_ALTER: DoAlterCommand(hWnd, wCommand); break;
        case IDM_CLIPUNDO: DoClipUndo(hWnd, wCommand); break;
        case IDM_CLIPCUT: DoClipCut(hWnd, wCommand); break;
        case IDM_CLIPCOPY: DoClipCopy(hWnd, wCommand); break;
        case IDM_CLIPPASTE: DoClipPaste(hWnd, wCommand); break;
        case IDM_COPYSCREEN: ScreenToClipboard(hWnd); break;
        case IDM_COPYWRAP: HandleMetaFile(hWnd, wCommand); break;
        // Unknown ids leave the highlight untouched.
        default: return;
    }
    // Posted rather than sent, so the highlight is updated after this command has returned and any
    // mode change is in place. It comes back through WM_COMMAND to the first case above.
    PostMessage(hWnd, WM_COMMAND, IDM_HIGHLIGHT, 0);
}
