// The Open dialog: a name typed or chosen from the directory list, which
// lists patterns and subdirectories as they are typed or double-clicked.
#include "files/files.h"

#include "help/help.h"
#include "model/chartfile.h"
#include "model/diagnostic.h"
#include "resources/ids.h"

// Files matching the pattern, subdirectories and drives.
#define OPENLISTATTR (DDL_DIRECTORY | DDL_DRIVES)


static void ShowOpenMessage(HWND hDlg, LPCSTR lpszFormat, LPCSTR lpszName) {
    char szText[MAXMESSAGESIZE];
    wsprintf(szText, lpszFormat, lpszName);
    MessageBox(hDlg, szText, szAppName, MB_OK | MB_ICONEXCLAMATION);
}

static void SelectEditText(HWND hDlg, int nIDEdit) {
    SendDlgItemMessage(hDlg, nIDEdit, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    SetFocus(GetDlgItem(hDlg, nIDEdit));
}

// The last component of a path contains a dot.
static BOOL NameHasDot(LPCSTR lpszPath) {
    char szDir[FILENAMESIZE];
    char szName[FILENAMESIZE];
    SplitPath(lpszPath, szDir, sizeof(szDir), szName, sizeof(szName));
    for (LPCSTR lp = szName; *lp; lp++)
        if (*lp == '.') return TRUE;
    return FALSE;
}

BOOL UpdateListBox(HWND hDlg, LPSTR lpszDir, LPSTR lpszSpec) {
    char szPath[FILENAMESIZE + FILESPECSIZE];
    CopyText(szPath, lpszDir, sizeof(szPath));
    AppendText(szPath, lpszSpec, sizeof(szPath));
    int iResult = DlgDirList(hDlg, szPath, IDC_OPENLIST, IDC_OPENDIR, OPENLISTATTR);
    if (!iResult) {
        ReportDiagnostic(hDlg, "iResult = FALSE\nFunction: DlgDirList\nModule: UpdateListBox");
        CopyText(szPath, lpszDir, sizeof(szPath));
        AppendText(szPath, lpszSpec, sizeof(szPath));
        ShowOpenMessage(hDlg, "%s is not a valid directory.", szPath);
    }
    SetDlgItemText(hDlg, IDC_OPENNAME, lpszSpec);
    return iResult;
}

// After a successful listing: lpszPattern is what DlgDirList left of the
// request, the static control shows the directory now current.
static void TakeListing(HWND hDlg, LPCSTR lpszPattern) {
    CopyText(szWorkName, lpszPattern, sizeof(szWorkName));
    GetDlgItemText(hDlg, IDC_OPENDIR, szWorkDir, sizeof(szWorkDir) - 1);
    int n = lstrlen(szWorkDir);
    if (n > 0 && !IsPathSeparator(szWorkDir[n - 1])) AppendText(szWorkDir, "/", sizeof(szWorkDir));
    ApplyExtensionRule(szWorkName);
    SetDlgItemText(hDlg, IDC_OPENNAME, lpszPattern);
    SelectEditText(hDlg, IDC_OPENNAME);
}

// A typed text as a listing request: a pattern as it is, a directory with
// the working pattern added; a name with an extension stays a file name.
static void MakeListRequest(LPCSTR lpszText, LPSTR lpszSpec, int nSize) {
    CopyText(lpszSpec, lpszText, nSize);
    if (HasWildcard(lpszText)) return;
    int n = lstrlen(lpszText);
    if (n > 0 && IsPathSeparator(lpszText[n - 1])) {
        AppendText(lpszSpec, szWorkSpec, nSize);
        return;
    }
    for (int i = 0; i < n; i++) {
        if (lpszText[i] == '.') {
            if (lpszText[i + 1] != '.') return;
            break;
        }
    }
    AppendText(lpszSpec, "/", nSize);
    AppendText(lpszSpec, szWorkSpec, nSize);
}

// The file to open must exist, with the working extension added to a name
// that has none.
static BOOL CheckOpenFileName(HWND hDlg, LPCSTR lpszText) {
    char szName[FILENAMESIZE];
    CopyText(szName, lpszText, sizeof(szName));
    if (OpenFile(szName, &ofWork, OF_PARSE) == HFILE_ERROR) {
        ShowOpenMessage(hDlg, "%Fs is not a valid filename.", szName);
        return FALSE;
    }
    if (OpenFile(szName, &ofWork, OF_EXIST) != HFILE_ERROR) return TRUE;
    if (!NameHasDot(szName)) {
        AppendText(szName, szWorkExt, sizeof(szName));
        if (OpenFile(szName, &ofWork, OF_EXIST) != HFILE_ERROR) return TRUE;
    }
    ShowOpenMessage(hDlg,
                    "%Fs was not found. Perhaps the drive or directory selected was not the correct one. If you "
                    "want to create a new file you should use the New command followed by SaveAs... .",
                    szName);
    return FALSE;
}

static BOOL OpenOnInitDialog(HWND hDlg) {
    SendDlgItemMessage(hDlg, IDC_OPENNAME, EM_LIMITTEXT, MAXTYPEDNAME, 0);
    UpdateListBox(hDlg, szWorkDir, szWorkSpec);
    SelectEditText(hDlg, IDC_OPENNAME);
    return FALSE;  // the focus is set
}

static void OpenOnOk(HWND hDlg) {
    char szText[MAXTYPEDNAME + 2];
    char szSpec[FILENAMESIZE + FILESPECSIZE];

    GetDlgItemText(hDlg, IDC_OPENNAME, szText, MAXTYPEDNAME + 2);
    AnsiUpper(szText);
    if (szText[0] == '\0') {
        MessageBox(hDlg, "No filename was specified.", szAppName, MB_OK | MB_ICONQUESTION);
        return;
    }
    MakeListRequest(szText, szSpec, sizeof(szSpec));
    if (DlgDirList(hDlg, szSpec, IDC_OPENLIST, IDC_OPENDIR, OPENLISTATTR)) {
        TakeListing(hDlg, szSpec);
        return;
    }
    if (!CheckOpenFileName(hDlg, szText)) return;
    // The platform's open-file record holds names in the program's own
    // character set already, so the name needs no conversion.
    char szDir[FILENAMESIZE];
    SplitPath(ofWork.szPathName, szDir, sizeof(szDir), szWorkName, sizeof(szWorkName));
    CopyText(szWorkDir, szDir, sizeof(szWorkDir));
    ApplyExtensionRule(szWorkName);
    EndDialog(hDlg, 1);
}

// A list selection goes into the edit: a directory (or drive) with the
// pattern being typed or the working pattern, a file by its name. Returns
// TRUE for a directory.
static BOOL OpenTakeSelection(HWND hDlg) {
    char szSelection[MAXLISTEDNAME + FILESPECSIZE];
    char szEdit[MAXTYPEDNAME + 2];

    if (SendDlgItemMessage(hDlg, IDC_OPENLIST, LB_GETCURSEL, 0, 0) == LB_ERR) return FALSE;
    szSelection[0] = '\0';
    BOOL bDirectory = DlgDirSelect(hDlg, szSelection, IDC_OPENLIST);
    if (bDirectory) {
        GetDlgItemText(hDlg, IDC_OPENNAME, szEdit, MAXTYPEDNAME + 2);
        if (HasWildcard(szEdit)) {
            char szDir[FILENAMESIZE];
            char szPattern[FILENAMESIZE];
            SplitPath(szEdit, szDir, sizeof(szDir), szPattern, sizeof(szPattern));
            AppendText(szSelection, szPattern, sizeof(szSelection));
        } else {
            AppendText(szSelection, szWorkSpec, sizeof(szSelection));
        }
    }
    SetDlgItemText(hDlg, IDC_OPENNAME, szSelection);
    SelectEditText(hDlg, IDC_OPENNAME);
    return bDirectory;
}

static void OpenOnListDoubleClick(HWND hDlg) {
    if (SendDlgItemMessage(hDlg, IDC_OPENLIST, LB_GETCURSEL, 0, 0) == LB_ERR) return;
    if (!OpenTakeSelection(hDlg)) {
        OpenOnOk(hDlg);
        return;
    }
    char szSpec[FILENAMESIZE + FILESPECSIZE];
    GetDlgItemText(hDlg, IDC_OPENNAME, szSpec, sizeof(szSpec));
    if (!DlgDirList(hDlg, szSpec, IDC_OPENLIST, IDC_OPENDIR, OPENLISTATTR)) {
        ReportDiagnostic(hDlg, "iResult = FALSE\nFunction: DlgDirList\nModule: OpenDialogBoxProc");
        return;
    }
    TakeListing(hDlg, szSpec);
}

static void EnableOkWithText(HWND hDlg, int nIDEdit) {
    EnableWindow(GetDlgItem(hDlg, IDOK), GetWindowTextLength(GetDlgItem(hDlg, nIDEdit)) > 0);
}

BOOL OPENDIALOGBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return OpenOnInitDialog(hDlg);
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: OpenOnOk(hDlg); return TRUE;
                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
                case IDC_OPENNAME:
                    if (HIWORD(lParam) == EN_CHANGE) EnableOkWithText(hDlg, IDC_OPENNAME);
                    return TRUE;
                case IDC_OPENLIST:
                    if (HIWORD(lParam) == LBN_SELCHANGE)
                        OpenTakeSelection(hDlg);
                    else if (HIWORD(lParam) == LBN_DBLCLK)
                        OpenOnListDoubleClick(hDlg);
                    return TRUE;
                case IDC_FILEHELP: HelpFromDialog(hDlg, HELP_OPENBOX); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

static void CopyToWork(void) {
    CopyText(szWorkDir, szFileDir, sizeof(szWorkDir));
    CopyText(szWorkName, szFileName, sizeof(szWorkName));
    ofWork = ofCurrent;
    CopyText(szWorkExt, szDefExt, sizeof(szWorkExt));
    CopyText(szWorkSpec, szFileSpec, sizeof(szWorkSpec));
}

static void CopyFromWork(void) {
    CopyText(szFileDir, szWorkDir, sizeof(szFileDir));
    CopyText(szFileName, szWorkName, sizeof(szFileName));
    ofCurrent = ofWork;
    CopyText(szDefExt, szWorkExt, sizeof(szDefExt));
    CopyText(szFileSpec, szWorkSpec, sizeof(szFileSpec));
}

// Runs a file dialog on the working copies of the current file's identity;
// OK makes them current.
BOOL RunFileDialog(HWND hWnd, LPCSTR lpszTemplate, FARPROC lpDialogProc) {
    CopyToWork();
    FARPROC lpProc = MakeProcInstance(lpDialogProc, hInst);
    int iResult = DialogBox(hInst, lpszTemplate, hWnd, lpProc);
    FreeProcInstance(lpProc);
    if (iResult != 1) return FALSE;
    CopyFromWork();
    return TRUE;
}

BOOL RunOpenDialog(HWND hWnd) { return RunFileDialog(hWnd, "OPENBOX", (FARPROC)OPENDIALOGBOXPROC); }
