// Reading and writing the current chart file, and the chart loaded at
// start-up.
//
// A chart is never written over the user's file directly: it goes into a
// new file without a name in the folder of the file (of the file a link
// points to), which is linked in over the old file only once it has been
// written and committed to the disk. A write that fails on the way (a full
// disk, say) or a crash leaves the old file as it was and nothing beside it.
#include "files/files.h"

#include "model/chart.h"
#include "model/chartfile.h"
#include "model/diagnostic.h"
#include "view/mode.h"

static void ShowFileMessage(HWND hWnd, LPCSTR lpszFormat, LPCSTR lpszCaption) {
    char szText[MAXMESSAGESIZE];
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

BOOL WriteOurFileData(HWND hWnd) {
    if (szFileName[0] == '\0' && !RunSaveAsDialog(hWnd)) return FALSE;

    // A chart the reader would refuse is not written over one it accepts.
    if (!ChartReadsBack(hWnd)) return FALSE;

    // The file must exist and be writable, as Save As made it.
    int iFileHandle = OpenFile(ofCurrent.szPathName, &ofCurrent, OF_REOPEN | OF_WRITE);
    if (iFileHandle == HFILE_ERROR) {
        ReportDiagnostic(hWnd, "iFileHandle = -1\nFunction: OpenFile\nModule: WriteOurFileData");
        ShowFileMessage(hWnd, "Error opening %s", szAppName);
        return FALSE;
    }
    _lclose(iFileHandle);

    WORD nErrCode = 0;
    iFileHandle = CreateReplacementFile(ofCurrent.szPathName, &nErrCode);
    if (iFileHandle == HFILE_ERROR) {
        ReportDiagnostic(hWnd, "iFileHandle = -1\nFunction: CreateReplacementFile\nModule: WriteOurFileData");
        if (nErrCode == 5)
            ShowFileMessage(hWnd,
                            "Cannot save %s: its directory does not allow new files. Use Save As to save the chart "
                            "in another directory.",
                            szAppName);
        else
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
        DiscardReplacementFile(iFileHandle);
        return FALSE;
    }

    if (!InstallReplacementFile(iFileHandle, ofCurrent.szPathName)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: InstallReplacementFile\nModule: WriteOurFileData");
        ShowFileMessage(hWnd, "Error writing %s", szFileName);
        return FALSE;
    }
    if (_lclose(iFileHandle) != 0) {
        // The chart is in place and committed; only the handle failed.
        ReportDiagnostic(hWnd, "iResults != 0\nFunction: close\nModule: WriteOurFileData");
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
