// Reading and writing chart files. Three versions are read ("CHRT1" has
// neither parameter block, "CHRT2" adds INIPARMS, "CHRT3" adds INIPARM3);
// files are always written in version 3.
//
// A read that fails leaves the chart empty, so that the header never
// describes more objects or text than the blocks hold; the settings taken
// from the parameter blocks before the failure stay in force.
#include "model/chartfile.h"

#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/printparms.h"
#include "model/savedparms.h"
#include "model/toggles.h"

#include <cstring>

// Moves the chart between the memory blocks and an open file, strictly in sequence: header, the
// two parameter blocks, object records, text data. ReadObjects must succeed before ReadData is
// called on the same handle, because it leaves the file at the text data and the checked text size
// in CurHeader. WriteObjects and WriteData follow the same order, and ChartReadsBack applies the
// reader's limits to the chart in memory. The handle belongs to the caller; nothing here opens or
// closes it.
char szFileName[FILENAMESIZE] = "";

// The seven class records in the order of the file.
static LPSAVEDPARMS ClassParmsTable[NUMSAVEDPARMS] = {
    &RectParms, &DecParms, &CircleParms, &LineParms, &TextParms, &Obj1Parms, &Obj2Parms,
};

void ShowReadError(HWND hWnd, LPCSTR lpszFileName) {
    char szText[MAXMESSAGESIZE];
    wsprintf(szText, "Error reading %Fs", lpszFileName);
    MessageBox(hWnd, szText, szAppName, MB_OK | MB_ICONEXCLAMATION);
}

void ShowWriteError(HWND hWnd, LPCSTR lpszFileName) {
    char szText[MAXMESSAGESIZE];
    wsprintf(szText, "Error writing %s", lpszFileName);
    MessageBox(hWnd, szText, lpszFileName, MB_OK | MB_ICONEXCLAMATION);
}

// Shown when a block cannot be resized and also when it cannot be locked.
void ShowFileNoMemory(HWND hWnd) {
    MessageBox(hWnd,
               "There is not enough memory (RAM) to do this file operation. Try freeing up more memory by "
               "closing applications you are not using.",
               szAppName, MB_OK | MB_ICONEXCLAMATION);
}

// For a file whose bytes arrived but do not describe a chart: an unknown identifier, no object
// slots or no text data. Short reads go to ShowReadError instead.
static void ShowNotValidFile(HWND hWnd, LPCSTR lpszFileName) {
    char szText[MAXMESSAGESIZE];
    wsprintf(szText, "%Fs is not a valid %s file.", lpszFileName, szAppName);
    MessageBox(hWnd, szText, szAppName, MB_OK | MB_ICONEXCLAMATION);
}

// Empties the chart after a failed read. Even if the blocks cannot be
// shrunk, an empty header describes no more than they hold.
static BOOL ReadFailed(HWND hWnd) {
    ClearOurFileData(hWnd);
    InitHeader(&CurHeader);
    // The constant result lets a reader empty the chart and fail in a single return statement.
    return FALSE;
}

// Copies a string field of a file record: up to its NUL, and never more
// than the destination holds, so a damaged field still ends in a NUL.
static void CopyStringField(LPSTR lpszDest, LPCSTR lpField, int nFieldSize) {
    // nFieldSize is the size of the destination and must be at least 1. With 4, a field holding
    // "ABCD" and no NUL arrives as "ABC". The source is read no further than nFieldSize - 1 bytes,
    // so it has to be at least that long.
    int n = 0;
    while (n < nFieldSize - 1 && lpField[n] != '\0') {
        lpszDest[n] = lpField[n];
        n++;
    }
    lpszDest[n] = '\0';
}

// The font record is copied whole, so only the face name needs its end forced; the numeric fields
// are taken as stored.
static void CopyFontField(LPLOGFONT lpDest, const LOGFONT* lpField) {
    memcpy(lpDest, lpField, sizeof(LOGFONT));
    lpDest->lfFaceName[LF_FACESIZE - 1] = '\0';
}

static void TakeIniParms(const INIPARMS* lpParms) {
    CopyStringField(szDevice, lpParms->szDevice, sizeof(szDevice));
    CopyStringField(szPort, lpParms->szPort, sizeof(szPort));
    CopyStringField(szDriver, lpParms->szDriver, sizeof(szDriver));
    CopyFontField(&lf1XFont, &lpParms->lf1XFont);
    CopyFontField(&lfTitleFont, &lpParms->lfTitleFont);
    // A stored 0 stands for the default cell, 6 by 12, and each dimension is replaced on its own:
    // 0 by 10 becomes 6 by 10. BuildIniParms applies the same defaults when writing.
    n1XWidth = lpParms->n1XWidth ? lpParms->n1XWidth : 6;
    n1XHeight = lpParms->n1XHeight ? lpParms->n1XHeight : 12;
    // Records are matched by position alone, so reordering ClassParmsTable would give the shapes
    // each other's settings from existing files.
    for (int i = 0; i < NUMSAVEDPARMS; i++) *ClassParmsTable[i] = lpParms->ClassParms[i];
}

static void TakeIniParm3(const INIPARM3* lpParm3) {
    ptPageSize = lpParm3->ptPageSize;
    xPrintCell = lpParm3->xPrintCell;
    // A count BNDSIZE cannot give comes from a damaged file: it is taken as
    // boundaries off, since drawn as stored it would paint that many lines
    // each way over a page grid beyond 16-bit coordinates.
    INT16 n = lpParm3->nPageBoundary;
    // Both ends of the range are kept; -1 and MAXPAGEBOUNDARY + 1 each become 0.
    nPageBoundary = n >= 0 && n <= MAXPAGEBOUNDARY ? n : 0;
    bAutoArrows = lpParm3->bAutoArrows;
    bFreeze = lpParm3->bFreeze;
    bShowGrid = lpParm3->bShowGrid;
    bGuidelines = lpParm3->bGuidelines;
    bErrorMessages = lpParm3->bErrorMessages;
    bShowCenter = lpParm3->bShowCenter;
}

static void BuildIniParms(LPINIPARMS lpParms) {
    // The string copies stop at the NUL, so without this the rest of each field would carry
    // whatever the stack held into the file.
    memset(lpParms, 0, sizeof(INIPARMS));
    CopyStringField(lpParms->szDevice, szDevice, sizeof(lpParms->szDevice));
    CopyStringField(lpParms->szPort, szPort, sizeof(lpParms->szPort));
    CopyStringField(lpParms->szDriver, szDriver, sizeof(lpParms->szDriver));
    lpParms->lf1XFont = lf1XFont;
    lpParms->lfTitleFont = lfTitleFont;
    lpParms->n1XWidth = n1XWidth ? n1XWidth : 6;
    lpParms->n1XHeight = n1XHeight ? n1XHeight : 12;
    // Uses the same table as TakeIniParms, which keeps the two directions in step.
    for (int i = 0; i < NUMSAVEDPARMS; i++) lpParms->ClassParms[i] = *ClassParmsTable[i];
}

static void BuildIniParm3(LPINIPARM3 lpParm3) {
    // Fields of the record that are not assigned below go into the file as zeros.
    memset(lpParm3, 0, sizeof(INIPARM3));
    lpParm3->ptPageSize = ptPageSize;
    lpParm3->xPrintCell = xPrintCell;
    lpParm3->nPageBoundary = nPageBoundary;
    lpParm3->bAutoArrows = bAutoArrows;
    lpParm3->bFreeze = bFreeze;
    lpParm3->bShowGrid = bShowGrid;
    lpParm3->bGuidelines = bGuidelines;
    lpParm3->bErrorMessages = bErrorMessages;
    lpParm3->bShowMemory = bShowMemory;
    lpParm3->bShowCenter = bShowCenter;
}

// Reads everything up to the text data, resizing the object block to fit. Each failure is
// reported, shown to the user and ended through ReadFailed. The file's counts are checked before
// any block is resized.
BOOL ReadObjects(HWND hWnd, int iFileHandle, LPSTR lpszFileName) {
    INIPARMS IniParms;
    INIPARM3 IniParm3;
    int iVersion;

    // The header lands in TempHeader, so CurHeader does not take on a file's counts until the
    // identifier is known.
    if (_lread(iFileHandle, &TempHeader, sizeof(HEADER)) != sizeof(HEADER)) {
        ReportDiagnostic(hWnd, "Read of header failed.\nFunction: read\nModule: ReadObjects");
        ShowReadError(hWnd, lpszFileName);
        return ReadFailed(hWnd);
    }

    // The identifier field holds the NUL too, so comparing all six bytes is
    // the string comparison without reading past the field.
    if (memcmp(TempHeader.szId, CHARTID1, sizeof(TempHeader.szId)) == 0)
        iVersion = 1;
    else if (memcmp(TempHeader.szId, CHARTID2, sizeof(TempHeader.szId)) == 0)
        iVersion = 2;
    else if (memcmp(TempHeader.szId, CHARTID3, sizeof(TempHeader.szId)) == 0)
        iVersion = 3;
    else {
        ReportDiagnostic(hWnd, "TempHeader.szId was incorrect.\nFunction: LStringCompare\nModule: ReadObjects");
        ShowNotValidFile(hWnd, lpszFileName);
        return ReadFailed(hWnd);
    }

    // A chart read from version 1 or 2 is version 3 from here on, because WriteObjects writes the
    // header as it stands in memory and always adds both parameter blocks.
    memcpy(TempHeader.szId, CHARTID3, sizeof(TempHeader.szId));
    // From here until the blocks are filled the header may describe more than they hold, so every
    // early exit has to go through ReadFailed.
    CurHeader = TempHeader;

    // The blocks build on each other: version 1 goes straight to the objects, version 2 has the
    // first block and version 3 has both. Settings whose block is absent keep their current
    // values.
    if (iVersion >= 2) {
        if (_lread(iFileHandle, &IniParms, sizeof(INIPARMS)) != sizeof(INIPARMS)) {
            ReportDiagnostic(hWnd, "2. Read of printing parameters failed.\nFunction: read\nModule: ReadObjects");
            ShowReadError(hWnd, lpszFileName);
            return ReadFailed(hWnd);
        }
        TakeIniParms(&IniParms);
    }
    if (iVersion >= 3) {
        if (_lread(iFileHandle, &IniParm3, sizeof(INIPARM3)) != sizeof(INIPARM3)) {
            ReportDiagnostic(hWnd, "3. Read of printing parameters failed.\nFunction: read\nModule: ReadObjects");
            ShowReadError(hWnd, lpszFileName);
            return ReadFailed(hWnd);
        }
        TakeIniParm3(&IniParm3);
    }

    // The count is signed: a negative one turns into a huge unsigned size.
    DWORD dwObjectBytes = (DWORD)(LONG)TempHeader.NumberOfObjects * sizeof(OBJECT);
    // 2339 slots take 65492 bytes and pass; 2340 take 65520 and do not. A count of -1 becomes
    // 4294967268 and is stopped here too.
    if (dwObjectBytes > (DWORD)MAXMEMORY) {
        ReportDiagnostic(hWnd, "TempHeader.NumberOfObjects >MAXMEMORY\nModule: ReadObjects");
        ShowMemoryLimit(hWnd);
        return ReadFailed(hWnd);
    }
    // Negative counts were stopped by the size test, so this catches 0.
    if (TempHeader.NumberOfObjects < 1) {
        // Every chart has slot 0.
        ReportDiagnostic(hWnd, "TempHeader.NumberOfObjects < 1\nModule: ReadObjects");
        ShowNotValidFile(hWnd, lpszFileName);
        return ReadFailed(hWnd);
    }
    // Checked here although the text is read later: ReadData takes dwDataSize as it finds it and
    // needs it to be from 1 to MAXMEMORY.
    if (CurHeader.dwDataSize > (DWORD)MAXMEMORY) {
        ReportDiagnostic(hWnd, "CurHeader.dwDataSize >MAXMEMORY\nModule: ReadObjects");
        ShowMemoryLimit(hWnd);
        return ReadFailed(hWnd);
    }
    if (CurHeader.dwDataSize < 1) {
        // Every data area starts with the empty string at offset 0.
        ReportDiagnostic(hWnd, "CurHeader.dwDataSize < 1\nModule: ReadObjects");
        ShowNotValidFile(hWnd, lpszFileName);
        return ReadFailed(hWnd);
    }

    // The result goes into a variable of its own because a failed GlobalReAlloc leaves the old
    // block valid. hObjects must go on naming it so that ReadFailed can still clear the chart.
    HANDLE hNewObjects = GlobalReAlloc(hObjects, dwObjectBytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNewObjects == 0) {
        ReportDiagnostic(hWnd, "hObjects = NULL\nFunction: GlobalReAlloc\nModule: ReadObjects");
        ShowFileNoMemory(hWnd);
        return ReadFailed(hWnd);
    }
    hObjects = hNewObjects;
    LPOBJECT lpObject = (LPOBJECT)GlobalLock(hObjects);
    if (lpObject == NULL) {
        ReportDiagnostic(hWnd, "lpObject = NULL\nFunction: GlobalLock\nModule: ReadObjects");
        ShowFileNoMemory(hWnd);
        return ReadFailed(hWnd);
    }

    for (int i = 0; i < TempHeader.NumberOfObjects; i++) {
        if (_lread(iFileHandle, &lpObject[i], sizeof(OBJECT)) != sizeof(OBJECT)) {
            // Unlocked before ReadFailed, which works on the chart's blocks again.
            GlobalUnlock(hObjects);
            ReportDiagnostic(hWnd, "iReadBytes != sizeof(OBJECT)\nFunction: read\nModule: ReadObjects");
            ShowReadError(hWnd, lpszFileName);
            return ReadFailed(hWnd);
        }
    }
    GlobalUnlock(hObjects);
    // Text offsets inside the records are kept as stored. ObjectText treats one at or past
    // dwDataSize as the empty string.
    return TRUE;
}

// Resizes the text block to the size ReadObjects accepted and fills it piece by piece through a
// local buffer. A failure here also discards the objects already read, since their texts would be
// missing.
BOOL ReadData(HWND hWnd, int iFileHandle, LPSTR lpszFileName) {
    char Buffer[FILEBUFSIZE];
    DWORD dwLength = CurHeader.dwDataSize;

    HANDLE hNewData = GlobalReAlloc(hData, dwLength, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hNewData == 0) {
        ReportDiagnostic(hWnd, "hData= NULL\nFunction: GlobalReAlloc\nModule: ReadData");
        ShowFileNoMemory(hWnd);
        return ReadFailed(hWnd);
    }
    hData = hNewData;
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData == NULL) {
        ReportDiagnostic(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: ReadData");
        ShowFileNoMemory(hWnd);
        return ReadFailed(hWnd);
    }

    // A failure inside the loop only records its message, so the unlocking, reporting and emptying
    // below serve both kinds of failed read.
    LPCSTR lpszDiagnostic = NULL;
    DWORD dwDone = 0;
    // The test is "greater than", so the last piece holds 1 to FILEBUFSIZE bytes and is not empty.
    // A length of FILEBUFSIZE + 1 takes one pass and leaves 1 byte; exactly 2 * FILEBUFSIZE takes
    // one pass and leaves a full buffer.
    while (dwLength - dwDone > FILEBUFSIZE) {
        if (_lread(iFileHandle, Buffer, FILEBUFSIZE) != FILEBUFSIZE) {
            lpszDiagnostic = "Read of data 4096 failed.\nFunction: read\nModule: ReadData";
            break;
        }
        memcpy(lpData + dwDone, Buffer, FILEBUFSIZE);
        dwDone += FILEBUFSIZE;
    }
    if (lpszDiagnostic == NULL) {
        UINT uLast = (UINT)(dwLength - dwDone);
        // A read error comes back as HFILE_ERROR, which differs from uLast just as a short count
        // does.
        if (_lread(iFileHandle, Buffer, uLast) != uLast)
            lpszDiagnostic = "Read of last data failed.\nFunction: read\nModule: ReadData";
        else
            memcpy(lpData + dwDone, Buffer, uLast);
    }
    if (lpszDiagnostic != NULL) {
        GlobalUnlock(hData);
        ReportDiagnostic(hWnd, lpszDiagnostic);
        ShowReadError(hWnd, lpszFileName);
        return ReadFailed(hWnd);
    }

    // Offset 0 is the empty string of every line, and a damaged file must
    // not leave its last string running past the end of the block.
    lpData[0] = '\0';
    // With a length of 1 this is the same byte as the one above. In an undamaged file it is
    // already the NUL of the last text.
    lpData[dwLength - 1] = '\0';
    GlobalUnlock(hData);
    return TRUE;
}

// Tests the chart in memory without touching a file: its counts must be ones ReadObjects accepts,
// and both blocks must hold what the header claims, since the writers copy that much out of them.
BOOL ChartReadsBack(HWND hWnd) {
    LPCSTR lpszDiagnostic = NULL;
    // A negative slot count wraps to a huge size here, just as it does in ReadObjects.
    if ((DWORD)(LONG)CurHeader.NumberOfObjects * sizeof(OBJECT) > (DWORD)MAXMEMORY)
        lpszDiagnostic = "CurHeader.NumberOfObjects >MAXMEMORY\nModule: ChartReadsBack";
    else if (CurHeader.dwDataSize > (DWORD)MAXMEMORY)
        lpszDiagnostic = "CurHeader.dwDataSize >MAXMEMORY\nModule: ChartReadsBack";
    else if (CurHeader.NumberOfObjects < 1 || CurHeader.dwDataSize < 1 ||
             GlobalSize(hObjects) < (DWORD)CurHeader.NumberOfObjects * sizeof(OBJECT) ||
             GlobalSize(hData) < CurHeader.dwDataSize)
        lpszDiagnostic = "CurHeader does not describe the chart\nModule: ChartReadsBack";
    // Being larger than needed is no fault: GlobalSize may report more than was asked for.
    if (lpszDiagnostic == NULL) return TRUE;
    ReportDiagnostic(hWnd, lpszDiagnostic);
    ShowMemoryLimit(hWnd);
    return FALSE;
}

// Writes everything that precedes the text data, stopping at the first failure with a diagnostic
// and a message. The chart in memory is only read, so a failed save leaves it as it was.
BOOL WriteObjects(HWND hWnd, int iFileHandle) {
    INIPARMS IniParms;
    INIPARM3 IniParm3;

    // A zero-byte _lwrite sets the file's length to the current position. At the start of an
    // existing file this cuts off the old contents, so a shorter chart leaves no tail of a longer
    // one behind.
    if (_lwrite(iFileHandle, "", 0) != 0) {
        ReportDiagnostic(hWnd, "iBytesWritten != 0\nFunction: write\nModule: WriteObjects");
        ShowWriteError(hWnd, szFileName);
        return FALSE;
    }
    if (_lwrite(iFileHandle, &CurHeader, sizeof(HEADER)) != sizeof(HEADER)) {
        ReportDiagnostic(hWnd, "iBytesWritten != sizeof(HEADER)\nFunction: write\nModule: WriteObjects");
        ShowWriteError(hWnd, szFileName);
        return FALSE;
    }
    BuildIniParms(&IniParms);
    if (_lwrite(iFileHandle, &IniParms, sizeof(INIPARMS)) != sizeof(INIPARMS)) {
        ReportDiagnostic(hWnd, "iBytesWritten != sizeof(INIPARMS)\nFunction: write\nModule: WriteObjects");
        ShowWriteError(hWnd, szFileName);
        return FALSE;
    }
    BuildIniParm3(&IniParm3);
    if (_lwrite(iFileHandle, &IniParm3, sizeof(INIPARM3)) != sizeof(INIPARM3)) {
        ReportDiagnostic(hWnd, "iBytesWritten != sizeof(INIPARM3)\nFunction: write\nModule: WriteObjects");
        ShowWriteError(hWnd, szFileName);
        return FALSE;
    }

    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: WriteObjects");
        ShowFileNoMemory(hWnd);
        return FALSE;
    }
    // Slots are written by index, slot 0 included, so the number of records matches the count in
    // the header just written.
    for (int i = 0; i < CurHeader.NumberOfObjects; i++) {
        if (_lwrite(iFileHandle, &lpObjects[i], sizeof(OBJECT)) != sizeof(OBJECT)) {
            ReportDiagnostic(hWnd, "iBytesWritten != sizeof(OBJECT)\nFunction: write\nModule: WriteObjects");
            ShowWriteError(hWnd, szFileName);
            GlobalUnlock(hObjects);
            return FALSE;
        }
    }
    GlobalUnlock(hObjects);
    return TRUE;
}

// Continues on the handle where WriteObjects stopped. Nothing in the file marks where the text
// begins, so a reader finds it only by this order and the header's counts.
BOOL WriteData(HWND hWnd, int iFileHandle) {
    char Buffer[FILEBUFSIZE];
    DWORD dwLength = CurHeader.dwDataSize;

    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData == NULL) {
        ReportDiagnostic(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: WriteData");
        ShowFileNoMemory(hWnd);
        return FALSE;
    }

    LPCSTR lpszDiagnostic = NULL;
    DWORD dwDone = 0;
    // Splits the text as ReadData does: the remainder written after the loop is 1 to FILEBUFSIZE
    // bytes, provided dwDataSize is at least 1.
    while (dwLength - dwDone > FILEBUFSIZE) {
        memcpy(Buffer, lpData + dwDone, FILEBUFSIZE);
        if (_lwrite(iFileHandle, Buffer, FILEBUFSIZE) != FILEBUFSIZE) {
            lpszDiagnostic = "iWriteBytes != 4096\nFunction: write\nModule: WriteData";
            break;
        }
        dwDone += FILEBUFSIZE;
    }
    if (lpszDiagnostic == NULL) {
        UINT uLast = (UINT)(dwLength - dwDone);
        memcpy(Buffer, lpData + dwDone, uLast);
        if (_lwrite(iFileHandle, Buffer, uLast) != uLast)
            lpszDiagnostic = "iWriteBytes != (int)dwLength\nFunction: write\nModule: WriteData";
    }
    // Released on success and failure alike, and before the message box, so the block is not held
    // locked while the user reads it.
    GlobalUnlock(hData);
    if (lpszDiagnostic != NULL) {
        ReportDiagnostic(hWnd, lpszDiagnostic);
        ShowWriteError(hWnd, szFileName);
        return FALSE;
    }
    return TRUE;
}
