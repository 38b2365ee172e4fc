// Reading and writing the current chart file, and the chart loaded at
// start-up.
//
// A chart is never written over the user's file directly: it goes into a
// new file in the same folder, which replaces the old file only once it has
// been written, committed to the disk and closed. A write that fails on the
// way (a full disk, say) leaves the old file as it was.
#include "files/files.h"

#include "model/chart.h"
#include "model/chartfile.h"
#include "model/diagnostic.h"
#include "shell/shell.h"

static void ShowFileMessage(HWND hWnd, LPCSTR lpszFormat, LPCSTR lpszCaption) {
    char szText[FILENAMESIZE + 80];
    wsprintf(szText, lpszFormat, szFileName);
    MessageBox(hWnd, szText, lpszCaption, MB_OK | MB_ICONEXCLAMATION);
}

BOOL ReadOurFileData(HWND hWnd) {
    int iFileHandle = OpenFile(ofCurrent.szPathName, &ofCurrent, OF_REOPEN | OF_READ);
    if (iFileHandle == HFILE_ERROR) {
        ReportDiagnostic(hWnd, "iFileHandle = -1\nFunction: OpenFile\nModule: ReadOurFileData");
        ShowFileMessage(hWnd, "Cannot open: %s", szAppName);
        return FALSE;
    }
    if (!ClearOurFileData(hWnd)) {
        _lclose(iFileHandle);
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: ClearOurFileData\nModule: ReadOurFileData");
        return FALSE;
    }
    if (_llseek(iFileHandle, 0L, 0) == -1L) {
        _lclose(iFileHandle);
        ReportDiagnostic(hWnd, "lSeekResults = -1L\nFunction: lseek\nModule: ReadOurFileData");
        ShowFileMessage(hWnd, "Error opening %s", szAppName);
        return FALSE;
    }

    HCURSOR hOldCursor = SetCursor(hWaitCursor);
    BOOL bReadFlag = ReadObjects(hWnd, iFileHandle, szFileName);
    if (bReadFlag) bReadFlag = ReadData(hWnd, iFileHandle, szFileName);
    SetCursor(hOldCursor);
    if (!bReadFlag) {
        _lclose(iFileHandle);
        ReportDiagnostic(hWnd, "bReadFlag = FALSE\nFunction: ReadData or ReadObjects\nModule: ReadOurFileData");
        return FALSE;
    }

    if (_lclose(iFileHandle) != 0) ReportDiagnostic(hWnd, "iResults != 0\nFunction: close\nModule: ReadOurFileData");
    return TRUE;
}

// Creates a new file with an unused name in the folder of lpszPath; its
// full path goes to lpofTemp.
static int CreateFileBeside(LPCSTR lpszPath, LPOFSTRUCT lpofTemp) {
    char szDir[FILENAMESIZE];
    char szName[FILENAMESIZE];
    char szTempPath[FILENAMESIZE];
    char szTempName[16];

    SplitPath(lpszPath, szDir, sizeof(szDir), szName, sizeof(szName));
    if (lstrlen(szDir) + 12 >= (int)sizeof(szTempPath)) return HFILE_ERROR;
    DWORD dwSeed = GetTickCount();
    for (int i = 0; i < 64; i++) {
        wsprintf(szTempName, "~ORV%04X.TMP", (WORD)(dwSeed + (DWORD)i * 7919));
        CopyText(szTempPath, szDir, sizeof(szTempPath));
        AppendText(szTempPath, szTempName, sizeof(szTempPath));
        if (OpenFile(szTempPath, lpofTemp, OF_EXIST) != HFILE_ERROR) continue;
        if (lpofTemp->nErrCode != 2) return HFILE_ERROR;  // not merely missing
        return OpenFile(szTempPath, lpofTemp, OF_CREATE | OF_WRITE);
    }
    return HFILE_ERROR;
}

static void DeleteFileByRecord(LPOFSTRUCT lpof) { OpenFile(lpof->szPathName, lpof, OF_REOPEN | OF_DELETE); }

BOOL WriteOurFileData(HWND hWnd) {
    OFSTRUCT ofTemp;

    if (szFileName[0] == '\0' && !RunSaveAsDialog(hWnd)) return FALSE;

    // The file must exist and be writable, as Save As made it.
    int iFileHandle = OpenFile(ofCurrent.szPathName, &ofCurrent, OF_REOPEN | OF_WRITE);
    if (iFileHandle == HFILE_ERROR) {
        ReportDiagnostic(hWnd, "iFileHandle = -1\nFunction: OpenFile\nModule: WriteOurFileData");
        ShowFileMessage(hWnd, "Error opening %s", szAppName);
        return FALSE;
    }
    _lclose(iFileHandle);

    iFileHandle = CreateFileBeside(ofCurrent.szPathName, &ofTemp);
    if (iFileHandle == HFILE_ERROR) {
        ReportDiagnostic(hWnd, "iFileHandle = -1\nFunction: OpenFile\nModule: WriteOurFileData");
        ShowFileMessage(hWnd, "Error opening %s", szAppName);
        return FALSE;
    }
    if (_llseek(iFileHandle, 0L, 0) == -1L) {
        _lclose(iFileHandle);
        DeleteFileByRecord(&ofTemp);
        ReportDiagnostic(hWnd, "lSeekResults = -1L\nFunction: lseek\nModule: WriteOurFileData");
        ShowFileMessage(hWnd, "Error opening %s", szAppName);
        return FALSE;
    }

    HCURSOR hOldCursor = SetCursor(hWaitCursor);
    BOOL bWriteFlag = WriteObjects(hWnd, iFileHandle);
    if (bWriteFlag) bWriteFlag = WriteData(hWnd, iFileHandle);
    if (bWriteFlag && !CommitFile(iFileHandle)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: CommitFile\nModule: WriteOurFileData");
        ShowFileMessage(hWnd, "Error writing %s", szFileName);
        bWriteFlag = FALSE;
    }
    SetCursor(hOldCursor);
    if (!bWriteFlag) {
        ReportDiagnostic(hWnd, "bWriteFlag = FALSE\nFunction: WriteObjects or WriteData\nModule: WriteOurFileData");
        _lclose(iFileHandle);
        DeleteFileByRecord(&ofTemp);
        return FALSE;
    }

    if (_lclose(iFileHandle) != 0) {
        DeleteFileByRecord(&ofTemp);
        ReportDiagnostic(hWnd, "iResults != 0\nFunction: close\nModule: WriteOurFileData");
        ShowFileMessage(hWnd, "Error closing %s", szFileName);
        return FALSE;
    }
    if (!ReplaceFileWith(ofCurrent.szPathName, ofTemp.szPathName)) {
        DeleteFileByRecord(&ofTemp);
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: ReplaceFileWith\nModule: WriteOurFileData");
        ShowFileMessage(hWnd, "Error writing %s", szFileName);
        return FALSE;
    }
    bChartChanged = 0;
    return TRUE;
}

void DoInputFileName(HWND hWnd, LPSTR lpszCmdLine) {
    BOOL bCommandLine = lpszCmdLine != NULL && lpszCmdLine[0] != '\0';

    szFileName[0] = '\0';
    szFileDir[0] = '\0';
    if (bCommandLine) {
        if (OpenFile(lpszCmdLine, &ofCurrent, OF_PARSE) == HFILE_ERROR) return;
    } else {
        if (OpenFile("INIT.FLO", &ofCurrent, OF_EXIST) == HFILE_ERROR) return;
    }
    SplitPath(ofCurrent.szPathName, szFileDir, sizeof(szFileDir), szFileName, sizeof(szFileName));

    if (ReadOurFileData(hWnd)) {
        SetTitle(hWnd, szFileName);
        return;
    }
    if (bCommandLine)
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: ReadOurFileData\nModule: DoInputFileName");
    else
        ReportDiagnostic(hWnd, "ReadOurFileData returned FALSE\nINIT.FLO not found.\nDoInputFileName");
    szFileName[0] = '\0';
    szFileDir[0] = '\0';
}
