// Asking about unsaved changes before they would be lost.
#include "files/files.h"

#include "model/chart.h"
#include "model/chartfile.h"
#include "model/diagnostic.h"

// TRUE lets the caller go on and drop the chart: nothing was unsaved, the user chose No, or the
// save succeeded. Cancel, a failed or abandoned save, and a message box that could not be shown
// all give FALSE.
BOOL CheckWithUser(HWND hWnd) {
    char szText[MAXMESSAGESIZE];
    if (bChartChanged != 1) return TRUE;
    wsprintf(szText, "Save current changes: %s", szFileName[0] ? szFileName : "(untitled)");
    int iRetVal = MessageBox(hWnd, szText, szAppName, MB_YESNOCANCEL | MB_ICONQUESTION);
    switch (iRetVal) {
        case IDCANCEL: return FALSE;
        case IDNO: return TRUE;
        case IDYES:
            if (!WriteOurFileData(hWnd)) return FALSE;
            SetTitle(hWnd, szFileName);
            return TRUE;
        default: ReportDiagnostic(hWnd, "Default case\nFunction: switch(iRetVal)\nModule: CheckWithUser"); return FALSE;
    }
}
