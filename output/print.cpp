// Printing a chart: File > Print into view-page mode, then every page of
// the page grid through the driver's escapes, with a box that can cancel.
#include "output/output.h"

#include "model/chart.h"
#include "model/chartfile.h"
#include "model/diagnostic.h"
#include "model/toggles.h"
#include "render/render.h"
#include "render/shapes.h"
#include "shell/shell.h"
#include "shell/view.h"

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
        xPageOffset = (INT16)(rcChartExtent.left + (INT16)(ptPageSize.x * n) / (2 * xPrintCell));
        yPageOffset = (INT16)(rcChartExtent.top - (INT16)(-ptPageSize.y * n) / (2 * xPrintCell));
    } else {
        xPageOffset = yPageOffset = 0;
        xViewOffset = yViewOffset = 0;
    }

    AdjustChartLimits(hWnd);
    if ((rcChartExtent.left == 0 && rcChartExtent.top == 0 && rcChartExtent.right == 0 && rcChartExtent.bottom == 0) ||
        CurHeader.NumberOfObjects == 1) {
        MessageBox(hWnd, "There is nothing to print.", szAppName, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!ObtainOutputDevice(hWnd, "bResults = FALSE\nFunction: UsePrinterDefaults\nModule: PrintIt")) return;
    DisplayViewPageMenu(hWnd);
}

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

    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: PrintPage");
        MessageBox(hWnd, "A pointer to memory could not be obtained. Printing cannot continue.", szAppName,
                   MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData == NULL) {
        ReportDiagnostic(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: PrintPage");
        MessageBox(hWnd, "A pointer to memory could not be obtained. Printing cannot continue.", szAppName,
                   MB_OK | MB_ICONEXCLAMATION);
        GlobalUnlock(hObjects);
        return FALSE;
    }
    for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
        const RECT& rc = lpObjects[i].rcBound;
        if (rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0) continue;
        OBJECT Object = lpObjects[i];
        ObjectFromGrid(&Object, xPrintCell);
        if (!RectsIntersect(&Object.rcBound, &P)) continue;
        DrawLogicalObject(hWnd, hDC, &Object, ObjectText(lpData, CurHeader.dwDataSize, &Object), x, y, 1, 0, xPrintCell,
                          1);
    }
    GlobalUnlock(hObjects);
    GlobalUnlock(hData);
    return TRUE;
}

void PrintFlowChart(HWND hWnd, HDC hDC) {
    BOOL bPrintError = 0;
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

    int nResult = Escape(hDC, SETABORTPROC, 0, (LPSTR)lpfnAbortProc, NULL);
    if (nResult < 0) {
        ReportDiagnostic(hWnd, "nResult < 0\nFunction: Escape with SETABORTPROC\nModule: PrintFLowChart");
        ReportPrintError(hWnd, nResult);
    }

    char szDocName[MAXMESSAGESIZE];
    wsprintf(szDocName, "%s - %s", (LPSTR)szAppName, (LPSTR)(szFileName[0] ? szFileName : "(untitled)"));
    nResult = Escape(hDC, STARTDOC, lstrlen(szDocName), szDocName, NULL);
    if (nResult < 0) {
        ReportDiagnostic(hWnd, "nResult < 0\nFunction: Escape with STARTDOC\nModule: PrintFlowChart");
        ReportPrintError(hWnd, nResult);
        bPrintError = 1;
    } else {
        BOOL bLastPage = FALSE;
        for (int r = 0; r < nPagesDown && !bLastPage; r++) {
            for (int c = 0; c < nPagesAcross && !bLastPage; c++) {
                int x = (INT16)(c * ptPageSize.x + x0);
                int y = (INT16)(r * ptPageSize.y + y0);
                if (!PrintPage(hWnd, hDC, x, y)) {
                    ReportDiagnostic(hWnd, "bREsults = FALSE\nFunction: PrintPage\nModule: PrintFlowChart");
                    bLastPage = TRUE;
                }
                if (!bPrintError && !bUserAbort) {
                    nResult = Escape(hDC, NEWFRAME, 0, NULL, NULL);
                    if (nResult < 0) {
                        bPrintError = 1;
                        bLastPage = TRUE;
                        ReportDiagnostic(hWnd, "nResult < 0\nFunction: Escape with NEWFRAME\nModule: PrintFlowChart");
                        ReportPrintError(hWnd, nResult);
                    }
                }
                if (bUserAbort) bLastPage = TRUE;
            }
        }
        if (!bPrintError) {
            nResult = Escape(hDC, ENDDOC, 0, NULL, NULL);
            if (nResult < 0) {
                bPrintError = 1;
                ReportDiagnostic(hWnd, "nResult < 0\nFunction: Escape with ENDDOC\nModule: PrintFlowChart");
                ReportPrintError(hWnd, nResult);
            }
        }
    }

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

BOOL ABORTPROC(HDC hPrDC, int nCode) {
    (void)hPrDC;
    (void)nCode;
    MSG msg;
    while (!bUserAbort && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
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
            bUserAbort = 1;
            EnableWindow(hWnd, TRUE);
            DestroyWindow(hDlg);
            hDlgPrint = 0;
            return TRUE;
    }
    return FALSE;
}
