// Printing a chart: File > Print into view-page mode, then every page of
// the page grid through the driver's escapes, with a box that can cancel.
#include "output/output.h"

#include "model/chart.h"
#include "model/chartfile.h"
#include "model/diagnostic.h"
#include "model/toggles.h"
#include "render/render.h"
#include "render/shapes.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

// Prints the chart as a grid of pages. PrintIt places the page grid and checks that there is
// something to print before it opens the page view; PrintFlowChart runs the job on a printer DC
// and has PrintPage draw one page at a time. During a job bUserAbort and hDlgPrint are shared
// state: the cancel box's procedure sets the first and clears the second, ABORTPROC dispatches the
// messages that let it do so, and the page loop reads the flag after each page. The escapes must
// keep their order: SETABORTPROC, STARTDOC, a NEWFRAME per page, ENDDOC.
HWND hDlgPrint = 0;
INT16 bUserAbort = 0;
FARPROC lpfnCancelProc = NULL;
FARPROC lpfnAbortProc = NULL;

void PrintIt(HWND hWnd, WORD wCommand) {
    SetCurrentCommand(wCommand);
    HiliteMenuItem(hWnd, GetMenu(hWnd), (UINT)PreviousCommand, MF_BYCOMMAND | MF_UNHILITE);

    // With page boundaries shown the page grid starts at the top-left corner
    // of the boundary grid, otherwise at the chart's own corner.
    INT16 n = nPageBoundary;
    if (n > 0 && xPrintCell != 0) {
        // Half of n page widths, turned from print units into grid cells: with ptPageSize.x 800, n
        // 1 and xPrintCell 10 the shift is 800 / 20 = 40 cells. The test for a zero xPrintCell
        // keeps both divisions valid. ptPageSize.y is negative, since y grows upward in print
        // units, so the next line negates it first.
        xPageOffset = (INT16)(rcChartExtent.left + (INT16)(ptPageSize.x * n) / (2 * xPrintCell));
        yPageOffset = (INT16)(rcChartExtent.top - (INT16)(-ptPageSize.y * n) / (2 * xPrintCell));
    } else {
        xPageOffset = yPageOffset = 0;
        xViewOffset = yViewOffset = 0;
    }

    AdjustChartLimits(hWnd);
    // PrintPage draws from index 1 on, so a count of 1 means there is no object to draw.
    if ((rcChartExtent.left == 0 && rcChartExtent.top == 0 && rcChartExtent.right == 0 && rcChartExtent.bottom == 0) ||
        CurHeader.NumberOfObjects == 1) {
        MessageBox(hWnd, "There is nothing to print.", szAppName, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!ObtainOutputDevice(hWnd, "bResults = FALSE\nFunction: UsePrinterDefaults\nModule: PrintIt")) return;
    DisplayViewPageMenu(hWnd);
}

// Sets iArcEnlarge for one job only: 1 when the device is a plotter and the user answers Yes,
// otherwise 0. PrintFlowChart asks before the first page is drawn and puts the value back to 0
// when the job is over.
void AskPlotterCorrection(HWND hWnd, HDC hDC) {
    if (GetDeviceCaps(hDC, TECHNOLOGY) != DT_PLOTTER) {
        iArcEnlarge = 0;
        return;
    }
    int iAnswer = MessageBox(hWnd,
                             "Early versions of some plotter driver code made arcs too small. Certain flowchart "
                             "shapes would have gaps in them. This can be corrected by clicking on the Yes button "
                             "(Y). If no correction is needed, click on the No button (N).",
                             szAppName, MB_YESNO | MB_ICONQUESTION);
    iArcEnlarge = iAnswer == IDYES ? 1 : 0;
}

// Turns a failed escape's result into a message. The SP_ codes are small negative numbers, so
// their SP_NOTREPORTED bit is set; a code with that bit clear means the user has already been
// told, and then only a diagnostic is written, so that no second box appears.
void ReportPrintError(HWND hWnd, int nCode) {
    LPCSTR lpszText;
    if (nCode == 0) {
        lpszText =
            "Output device doesn't support Escape function. Printing stopped. Run CONTROL.EXE and make sure your "
            "printer is installed properly.";
    } else if (!(nCode & SP_NOTREPORTED)) {
        ReportDiagnostic(hWnd,
                         "SP_NOTREPORTED bit = 0. Windows should have already notified the user about the printer "
                         "error.");
        return;
    } else {
        switch ((INT16)nCode) {
            case SP_OUTOFMEMORY:
                lpszText =
                    "SP_OUTOFMEMORY - There is insufficient memory (RAM) to print the flowchart. Printing "
                    "stopped.";
                break;
            case SP_OUTOFDISK:
                lpszText = "SP_OUTOFDISK - There is not enough disc space to print the flowchart. Printing stopped.";
                break;
            case SP_USERABORT: lpszText = "SP_USERABORT - The user cancelled printing from the SPOOLER."; break;
            case SP_APPABORT:
                lpszText = "SP_APPABORT - Printing was cancelled from the program. Printing stopped.";
                break;
            case SP_ERROR: lpszText = "SP_ERROR - General printing error. Printing stopped."; break;
            default: lpszText = "General printing error. Printing stopped."; break;
        }
    }
    MessageBox(hWnd, lpszText, szAppName, MB_OK | MB_ICONEXCLAMATION);
}

// One page: the objects that meet the page at the print scale, in the 1X
// output font, the page's top-left corner at (x, y) of the chart.
BOOL PrintPage(HWND hWnd, HDC hDC, int x, int y) {
    SetMapMode(hDC, MM_LOENGLISH);
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    SelectObject(hDC, hNewPrinterFont);

    // The page widened by one unit on every side, so that an object on a page
    // edge appears on both pages.
    RECT P;
    P.left = (INT16)(x - 1);
    P.top = (INT16)(y + 1);
    P.right = (INT16)(x + ptPageSize.x + 1);
    P.bottom = (INT16)(y + ptPageSize.y - 1);

    if (!DrawChartRegion(hWnd, hDC, &P, x, y, xPrintCell, TRUE, FALSE, TRUE, FALSE)) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: PrintPage");
        MessageBox(hWnd, "A pointer to memory could not be obtained. Printing cannot continue.", szAppName,
                   MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

// The user stopped the job (in the system's Print to File dialog, the
// spooler, or the cancel box): the user knows, so no diagnostic is shown.
static BOOL CancelledByUser(int nResult) { return bUserAbort || (INT16)(nResult | SP_NOTREPORTED) == SP_USERABORT; }

// A failed escape: the diagnostic and the message, or for a job the user
// stopped only the message the system did not give.
static void ReportEscapeFailure(HWND hWnd, int nResult, LPCSTR lpszDiagnostic) {
    if (CancelledByUser(nResult)) {
        if (!bUserAbort && (nResult & SP_NOTREPORTED)) ReportPrintError(hWnd, nResult);
        return;
    }
    ReportDiagnostic(hWnd, lpszDiagnostic);
    ReportPrintError(hWnd, nResult);
}

// The one page loop of a printout, for File > Print and the PDF export: the
// abort procedure (if any), STARTDOC, the pages row by row, each drawn by the
// job's routine and ended by NEWFRAME, then ENDDOC. A failed escape or page
// ends the loop, as a cancel does; ENDDOC follows unless an escape failed.
BOOL PrintPageGrid(HWND hWnd, HDC hDC, const PRINTJOB* lpJob) {
    BOOL bReport = lpJob->bReportErrors;
    if (lpJob->lpfnAbortProc) {
        int nResult = Escape(hDC, SETABORTPROC, 0, (LPSTR)lpJob->lpfnAbortProc, NULL);
        if (nResult < 0 && bReport)
            ReportEscapeFailure(hWnd, nResult, "nResult < 0\nFunction: Escape with SETABORTPROC\nModule: PrintFLowChart");
    }

    int nResult = Escape(hDC, STARTDOC, lstrlen(lpJob->lpszDocName), lpJob->lpszDocName, NULL);
    if (nResult < 0) {
        if (bReport)
            ReportEscapeFailure(hWnd, nResult, "nResult < 0\nFunction: Escape with STARTDOC\nModule: PrintFlowChart");
        return FALSE;
    }
    BOOL bPrintError = FALSE, bPageFailed = FALSE, bLastPage = FALSE;
    for (int r = 0; r < lpJob->nDown && !bLastPage; r++) {
        for (int c = 0; c < lpJob->nAcross && !bLastPage; c++) {
            int x = (INT16)(c * lpJob->ptPage.x + lpJob->x0);
            int y = (INT16)(r * lpJob->ptPage.y + lpJob->y0);
            if (!lpJob->lpfnDrawPage(hWnd, hDC, x, y)) {
                if (bReport) ReportDiagnostic(hWnd, "bREsults = FALSE\nFunction: PrintPage\nModule: PrintFlowChart");
                bPageFailed = TRUE;
                bLastPage = TRUE;
            }
            BOOL bCancelled = lpJob->lpfnAbortProc && bUserAbort;
            if (!bPrintError && !bCancelled) {
                nResult = Escape(hDC, NEWFRAME, 0, NULL, NULL);
                if (nResult < 0) {
                    bPrintError = TRUE;
                    bLastPage = TRUE;
                    if (bReport)
                        ReportEscapeFailure(hWnd, nResult,
                                            "nResult < 0\nFunction: Escape with NEWFRAME\nModule: PrintFlowChart");
                }
            }
            if (bCancelled) bLastPage = TRUE;
        }
    }
    // A job the user cancelled is dropped whole: nothing is printed and no
    // partial file is left.
    BOOL bCancelled = lpJob->lpfnAbortProc && bUserAbort;
    if (!bPrintError && bCancelled) {
        Escape(hDC, ABORTDOC, 0, NULL, NULL);
    } else if (!bPrintError) {
        nResult = Escape(hDC, ENDDOC, 0, NULL, NULL);
        if (nResult < 0) {
            bPrintError = TRUE;
            if (bReport)
                ReportEscapeFailure(hWnd, nResult, "nResult < 0\nFunction: Escape with ENDDOC\nModule: PrintFlowChart");
        }
    }
    return !bPrintError && !bPageFailed;
}

void PrintFlowChart(HWND hWnd, HDC hDC) {
    if (!ConfirmPageCount(hWnd, (long)nPagesAcross * nPagesDown)) return;
    AskPlotterCorrection(hWnd, hDC);
    INT16 x0 = (INT16)(rcChartExtent.left * xPrintCell - xPageOffset * xPrintCell);
    INT16 y0 = (INT16)(rcChartExtent.top * xPrintCell - yPageOffset * xPrintCell);

    EnableWindow(hWnd, FALSE);
    bUserAbort = 0;
    lpfnCancelProc = MakeProcInstance((FARPROC)CANCELPRINTDIALOGPROC, hInst);
    if (lpfnCancelProc == NULL) {
        ReportDiagnostic(hWnd, "lpfnCancelProc = NULL\nFunction: MakeProcInstance\nModule: PrintFlowChart");
        MessageBox(hWnd, "Unable to make the Cancel Printing dialog box.", szAppName, MB_OK | MB_ICONEXCLAMATION);
    } else {
        hDlgPrint = CreateDialog(hInst, "CANCELDLGBOX", hWnd, lpfnCancelProc);
    }
    lpfnAbortProc = MakeProcInstance((FARPROC)ABORTPROC, hInst);
    if (lpfnAbortProc == NULL) {
        ReportDiagnostic(hWnd, "lpfnAbortProc = NULL\nFunction: MakeProcInstance\nModule: PrintFlowChart");
        MessageBox(hWnd, "Unable to make the Abort Procedure.", szAppName, MB_OK | MB_ICONEXCLAMATION);
    }

    char szDocName[MAXMESSAGESIZE];
    wsprintf(szDocName, "%s - %s", (LPSTR)szAppName, (LPSTR)(szFileName[0] ? szFileName : "(untitled)"));
    PRINTJOB job = {szDocName, lpfnAbortProc, x0, y0, nPagesAcross, nPagesDown, ptPageSize, PrintPage, TRUE};
    PrintPageGrid(hWnd, hDC, &job);

    if (!bUserAbort) {
        EnableWindow(hWnd, TRUE);
        if (hDlgPrint) DestroyWindow(hDlgPrint);
        hDlgPrint = 0;
    }
    if (lpfnCancelProc) FreeProcInstance(lpfnCancelProc);
    if (lpfnAbortProc) FreeProcInstance(lpfnAbortProc);
    lpfnCancelProc = lpfnAbortProc = NULL;
    DeletePrinterDC(hWnd);
    iArcEnlarge = 0;
}

// Keeps the program responsive during output by dispatching whatever messages are waiting, without
// blocking when there are none. Returning FALSE tells GDI to cancel the job. The flag is tested
// before each PeekMessage, so the loop stops as soon as a dispatched message has cancelled.
BOOL ABORTPROC(HDC hPrDC, int nCode) {
    (void)hPrDC;
    (void)nCode;
    MSG msg;
    while (!bUserAbort && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        // IsDialogMessage gives the modeless box its keyboard handling, such as Esc for Cancel;
        // messages it takes must not be dispatched a second time.
        if (!hDlgPrint || !IsDialogMessage(hDlgPrint, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return !bUserAbort;
}

BOOL CANCELPRINTDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            SetWindowText(hDlg, szAppName);
            EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_GRAYED);
            SetDlgItemText(hDlg, IDC_PRINTFILENAME, szFileName[0] ? szFileName : "(untitled)");
            SetFocus(GetDlgItem(hDlg, IDCANCEL));
            return TRUE;
        case WM_COMMAND:
            // Any command from the box cancels, since wParam is not looked at. hWnd is not a
            // parameter here but the program's global window, which has to be the one
            // PrintFlowChart disabled. Clearing hDlgPrint keeps ABORTPROC from using a destroyed
            // window.
            bUserAbort = 1;
            EnableWindow(hWnd, TRUE);
            DestroyWindow(hDlg);
            hDlgPrint = 0;
            return TRUE;
    }
    return FALSE;
}
