// The Save As dialog and the check of the name typed into it, which creates
// the file when it does not exist yet.
#include "files/files.h"

#include "help/help.h"
#include "model/chartfile.h"
#include "model/diagnostic.h"
#include "resources/ids.h"

static void ShowNameMessage(HWND hDlg, LPCSTR lpszText, UINT uIcon) {
    MessageBox(hDlg, lpszText, szAppName, MB_OK | uIcon);
}

BOOL CheckFileName(HWND hDlg, LPSTR lpszName) {
    char szName[FILENAMESIZE];
    char szText[MAXMESSAGESIZE];
    char szDir[FILENAMESIZE];
    char szLast[FILENAMESIZE];

    if (lpszName[0] == '\0') {
        ShowNameMessage(hDlg, "You must enter a filename into the edit box.", MB_ICONEXCLAMATION);
        return FALSE;
    }
    CopyText(szName, lpszName, sizeof(szName));
    SplitPath(szName, szDir, sizeof(szDir), szLast, sizeof(szLast));
    BOOL bDot = FALSE;
    for (LPCSTR lp = szLast; *lp; lp++)
        if (*lp == '.') bDot = TRUE;
    if (!bDot) AppendText(szName, szWorkExt, sizeof(szName));
    // Checked with the extension added: a default extension taken from a
    // listed pattern such as "*.*" must not make a file name of it either.
    if (HasWildcard(szName)) {
        ShowNameMessage(hDlg, "The wildcards * and ? cannot be part of a filename.", MB_ICONEXCLAMATION);
        return FALSE;
    }

    if (OpenFile(szName, &ofWork, OF_PARSE) == HFILE_ERROR) {
        wsprintf(szText, "%Fs is not a valid filename.", szName);
        ShowNameMessage(hDlg, szText, MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (OpenFile(szName, &ofWork, OF_EXIST | OF_WRITE) != HFILE_ERROR) {
        wsprintf(szText, "Replace existing %Fs?", szName);
        return MessageBox(hDlg, szText, szAppName, MB_YESNO | MB_ICONQUESTION) != IDNO;
    }
    if (OpenFile(szName, &ofWork, OF_EXIST | OF_CREATE | OF_WRITE) != HFILE_ERROR) return TRUE;
    ReportDiagnostic(hDlg, "iFileHandle = -1\nFunction: OpenFile\nModule: CheckFileName");
    wsprintf(szText, "Not able to create file %Fs. DOS errno %d occurred.", szName, (int)ofWork.nErrCode);
    ShowNameMessage(hDlg, szText, MB_ICONQUESTION);
    return FALSE;
}

static BOOL SaveAsOnInitDialog(HWND hDlg) {
    char szPath[FILENAMESIZE];
    SendDlgItemMessage(hDlg, IDC_SAVEASNAME, EM_LIMITTEXT, MAXTYPEDNAME, 0);
    // A listing without a list box makes the directory current and shows it.
    CopyText(szPath, szWorkDir, sizeof(szPath));
    DlgDirList(hDlg, szPath, 0, IDC_SAVEASDIR, 0);
    SetDlgItemText(hDlg, IDC_SAVEASNAME, szWorkName);
    SendDlgItemMessage(hDlg, IDC_SAVEASNAME, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    SetFocus(GetDlgItem(hDlg, IDC_SAVEASNAME));
    return FALSE;  // the focus is set
}

static void SaveAsOnOk(HWND hDlg) {
    char szText[MAXTYPEDNAME + 2];
    char szDir[FILENAMESIZE];

    GetDlgItemText(hDlg, IDC_SAVEASNAME, szText, MAXTYPEDNAME + 2);
    AnsiUpper(szText);
    if (!CheckFileName(hDlg, szText)) return;
    // The platform's open-file record holds names in the program's own
    // character set already, so the name needs no conversion.
    SplitPath(ofWork.szPathName, szDir, sizeof(szDir), szWorkName, sizeof(szWorkName));
    if (szDir[0] != '\0') CopyText(szWorkDir, szDir, sizeof(szWorkDir));
    EndDialog(hDlg, 1);
}

BOOL SAVEASDIALOGBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return SaveAsOnInitDialog(hDlg);
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: SaveAsOnOk(hDlg); return TRUE;
                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
                case IDC_SAVEASNAME:
                    if (HIWORD(lParam) == EN_CHANGE)
                        EnableWindow(GetDlgItem(hDlg, IDOK), GetWindowTextLength(GetDlgItem(hDlg, IDC_SAVEASNAME)) > 0);
                    return TRUE;
                case IDC_FILEHELP: HelpFromDialog(hDlg, HELP_SAVEAS); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

BOOL RunSaveAsDialog(HWND hWnd) {
    if (!RunFileDialog(hWnd, "SAVEAS", (FARPROC)SAVEASDIALOGBOXPROC)) return FALSE;
    SetTitle(hWnd, szFileName);
    return TRUE;
}
