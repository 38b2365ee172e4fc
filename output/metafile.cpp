// Copy Wrap to Clipboard (Metafile): the wrapped shapes recorded as a
// metafile picture at their size on the output device, for other programs.
// The family drawers record the shapes; the text is written here line by
// line in the output fonts.
#include "edit/edit.h"
#include "help/help.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "model/printparms.h"
#include "output/output.h"
#include "render/render.h"
#include "render/shapes.h"
#include "resources/ids.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

// Turns the wrapped part of the chart into a METAFILEPICT and gives it to the clipboard.
// HandleMetaFile runs the command from start to end: it confirms by dialog, fetches the wrapped
// objects, opens the output device, records the old list into a memory metafile, closes it and
// hands it over. DrawChartToMetaFile sends the chart's own list down the same recording path into
// a device context its caller supplies. Text is measured on hPrinterDC and written to the
// metafile, so the printer context and its font must exist until the last object is drawn. hMetaDC
// is set only while HandleMetaFile records.
HDC hMetaDC = NULL;
HMETAFILE hMetaHandle = NULL;

// OK ends with 1, the one result HandleMetaFile goes on with. Help leaves the dialog open.
BOOL METADIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: EndDialog(hDlg, 1); return TRUE;
                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
                case ID_HELP: HelpFromDialog(hDlg, HELP_METAFILE); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

BOOL GetithLine(LPCSTR lpText, LPSTR lpLine, int i) {
    int iLine = 0;
    int n = 0;
    for (LPCSTR p = lpText;; p++) {
        if (*p == '\r') continue;
        if (*p == '\n' || *p == '\0') {
            if (iLine == i) {
                lpLine[n] = '\0';
                return TRUE;
            }
            if (*p == '\0') return FALSE;
            iLine++;
            n = 0;
            continue;
        }
        // Characters beyond MAXOBJECTTEXT are dropped, so lpLine needs MAXOBJECTTEXT + 1 bytes to
        // hold the terminator as well.
        if (iLine == i && n < MAXOBJECTTEXT) lpLine[n++] = *p;
    }
}

// Centres the lines vertically on pt1.y. The metrics come from hPrinterDC because a metafile
// context cannot report any, so the caller must have the same font selected in both contexts.
void DrawMyMetaText(HWND hWnd, HDC hDC, LPOBJECT lpObject, LPSTR lpText, int x0, int y0, int nCell) {
    TEXTMETRIC tm;
    memset(&tm, 0, sizeof(tm));
    if (!GetTextMetrics(hPrinterDC, &tm)) ReportDiagnostic(hWnd, "GetTextMetrics returned FALSE\nDrawMyMetaText");
    int L = tm.tmHeight + tm.tmExternalLeading;
    int nLines = 0, nLongest = 0;
    CountTextLines(lpText, &nLines, &nLongest);

    int x;
    // Style 15 starts its lines one cell inside the left bound; every other style centres them on
    // pt1.x.
    if (lpObject->byStyle == 15) {
        SetTextAlign(hDC, TA_LEFT | TA_TOP);
        x = lpObject->rcBound.left - x0 + nCell;
    } else {
        SetTextAlign(hDC, TA_CENTER | TA_TOP);
        x = lpObject->pt1.x - x0;
    }
    int y = lpObject->pt1.y - y0;
    // The leading counts between the lines but not after the last. With height 12, leading 2 and
    // three lines, L is 14 and B is 40. The tops then lie at y + 20, y + 6 and y - 8, and the last
    // line ends at y - 20, as y grows upwards.
    int B = nLines * L - tm.tmExternalLeading;
    int T = B / 2 + y;
    char szLine[MAXOBJECTTEXT + 1];
    for (int i = 0; i < nLines; i++) {
        if (!GetithLine(lpText, szLine, i)) {
            ReportDiagnostic(hWnd, "GetithLine returned FALSE\nDrawMyMetaText");
            continue;
        }
        TextOut(hDC, x, T - i * L, szLine, lstrlen(szLine));
    }
}

// Magnification 1 uses the output font already at hand; other values build a title font for this
// one text. Its size is taken from the font now selected in hPrinterDC.
void DrawMetaText(HWND hWnd, HDC hDC, LPOBJECT lpObject, LPSTR lpText, int x0, int y0, int nCell) {
    if (lpObject->byTextMag == 1) {
        SelectObject(hDC, hNewPrinterFont);
        DrawMyMetaText(hWnd, hDC, lpObject, lpText, x0, y0, nCell);
        return;
    }
    TEXTMETRIC tm;
    memset(&tm, 0, sizeof(tm));
    if (!GetTextMetrics(hPrinterDC, &tm)) ReportDiagnostic(hWnd, "GetTextMetric returned FALSE\nDrawMetaText");
    LOGFONT lf = lfTitleFont;
    // Magnification 5 stands for half size, not for five times: a height of 12 gives 6, while
    // magnification 4 gives 48.
    if (lpObject->byTextMag == 5) {
        lf.lfHeight = (INT16)(tm.tmHeight / 2);
        lf.lfWidth = (INT16)(tm.tmAveCharWidth / 2);
    } else {
        lf.lfHeight = (INT16)(lpObject->byTextMag * tm.tmHeight);
        lf.lfWidth = (INT16)(lpObject->byTextMag * tm.tmAveCharWidth);
    }
    HFONT hLocalFont = CreateFontIndirect(&lf);
    if (hLocalFont == NULL) {
        ReportDiagnostic(hWnd, "hLocalFont=NULL\nCreateFontIndirect\nDrawMetaText");
        return;
    }
    // Selected in both contexts: on the printer for measuring, in the metafile for recording.
    HFONT hPrevFont = (HFONT)SelectObject(hPrinterDC, hLocalFont);
    SelectObject(hDC, hLocalFont);
    DrawMyMetaText(hWnd, hDC, lpObject, lpText, x0, y0, nCell);
    SelectObject(hPrinterDC, hPrevFont);
    // The metafile has recorded the font it used: the next text or the
    // closing releases it there.
    SelectObject(hDC, hNewPrinterFont);
    DeleteObject(hLocalFont);
}

// Draws the outline first and the text over it. Lines carry no text, and a TEXT object is written
// by its own case, so both are left out of the second text step. bMetaFile is TRUE only while one
// object is drawn.
void DrawMetaObject(HWND hWnd, HDC hDC, LPOBJECT lpObject, LPSTR lpText, int x0, int y0, int nCell) {
    bMetaFile = TRUE;
    HPEN hPen =
        CreatePen(lpObject->byPenStyle, lpObject->byPenWidth, UnPackPenColor(hWnd, hPrinterDC, lpObject->byPenColor));
    HGDIOBJ hOldPen = SelectObject(hDC, hPen);
    switch (lpObject->byClass) {
        case RECTANGLE: DrawAllRects(hWnd, hDC, lpObject, lpText, x0, y0, nCell); break;
        case DECISION: DrawAllDecs(hWnd, hDC, lpObject, x0, y0, nCell); break;
        case CIRCLE: DrawAllCircles(hWnd, hDC, lpObject, x0, y0, nCell); break;
        case LINE: DrawAllLines(hWnd, hDC, lpObject, x0, y0, nCell); break;
        case MOREOBJECTS1: DrawAllObj1(hWnd, hDC, lpObject, x0, y0, nCell); break;
        case MOREOBJECTS2: DrawAllObj2(hWnd, hDC, lpObject, x0, y0, nCell); break;
        case TEXT: DrawMetaText(hWnd, hDC, lpObject, lpText, x0, y0, nCell); break;
        default: ReportDiagnostic(hWnd, "Default case\nDrawMetaObject"); break;
    }
    if (lpObject->byClass != LINE && lpObject->byClass != TEXT)
        DrawMetaText(hWnd, hDC, lpObject, lpText, x0, y0, nCell);
    // Each shape's pen is released with the shape, so that neither the
    // program's objects nor the metafile's object table grow with the chart.
    if (hOldPen) SelectObject(hDC, hOldPen);
    if (hPen) DeleteObject(hPen);
    bMetaFile = FALSE;
}

// Records the objects of one list (the chart or the old list) at the print
// scale, the logical point (x0, y0) at the metafile's origin; lpszModule
// names the caller in the diagnostics.
static BOOL DrawListToMetaFile(HWND hWnd, HDC hDC, HANDLE hList, HANDLE hText, const HEADER* lpHeader, int x0, int y0,
                               LPCSTR lpszModule) {
    // One unit is a hundredth of an inch with y growing upwards, the same mode HandleMetaFile
    // names in the METAFILEPICT.
    SetMapMode(hDC, MM_LOENGLISH);
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(hDC, TRANSPARENT);
    SelectObject(hDC, hNewPrinterFont);
    char szDiagnostic[80];
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hList);
    if (lpObjects == NULL) {
        wsprintf(szDiagnostic, "lpObject=NULL\nGlobalLock\n%s", lpszModule);
        ReportDiagnostic(hWnd, szDiagnostic);
        ShowNoMemory(hWnd);
        return FALSE;
    }
    LPSTR lpData = (LPSTR)GlobalLock(hText);
    if (lpData == NULL) {
        GlobalUnlock(hList);
        wsprintf(szDiagnostic, "lpData=NULL\nGlobalLock\n%s", lpszModule);
        ReportDiagnostic(hWnd, szDiagnostic);
        ShowNoMemory(hWnd);
        return FALSE;
    }
    INT16 nObjects = lpHeader->NumberOfObjects;
    DWORD dwDataSize = lpHeader->dwDataSize;
    // Entry 0 is not drawn, so a count of 1 records no object.
    for (int i = 1; i < nObjects; i++) {
        // The conversion from grid cells to print units works on a copy, so the list itself stays
        // in cells.
        OBJECT Object = lpObjects[i];
        ObjectFromGrid(&Object, xPrintCell);
        DrawMetaObject(hWnd, hDC, &Object, ObjectText(lpData, dwDataSize, &Object), x0, y0, xPrintCell);
    }
    GlobalUnlock(hList);
    GlobalUnlock(hText);
    return TRUE;
}

// The wrap's left and top are grid cells and become the metafile's origin. With left at 10 and a
// print cell of 8, x0 is 80. The same cell size serves both axes.
BOOL DrawOldListToMetaFile(HWND hWnd, HDC hDC) {
    return DrawListToMetaFile(hWnd, hDC, hOldList, hOldData, &OldHeader, rcWrap.left * xPrintCell,
                              rcWrap.top * xPrintCell, "DrawOldListToMetaFile");
}

BOOL DrawChartToMetaFile(HWND hWnd, HDC hDC, LPRECT lprcChart) {
    return DrawListToMetaFile(hWnd, hDC, hObjects, hData, &CurHeader, lprcChart->left * xPrintCell,
                              lprcChart->top * xPrintCell, "DrawChartToMetaFile");
}

// Hands the picture to the clipboard; on failure the caller still owns
// hGMem and the metafile.
static BOOL PutPictureOnClipboard(HWND hWnd, HGLOBAL hGMem) {
    if (!OpenClipboard(hWnd)) {
        ReportDiagnostic(hWnd,
                         "Some Application has left the clipboard open!\nOpenClipboard returned FALSE\nHandleMetaFile");
        return FALSE;
    }
    // Emptying also makes hWnd the clipboard's owner, so it has to come before SetClipboardData.
    if (!EmptyClipboard()) {
        ReportDiagnostic(hWnd, "EmptyClipboard returned FALSE\nHandleMetaFile");
        CloseClipboard();
        return FALSE;
    }
    if (SetClipboardData(CF_METAFILEPICT, hGMem) == NULL) {
        ReportDiagnostic(hWnd, "SetClipboardData returned NULL\nHandleMetaFile");
        CloseClipboard();
        return FALSE;
    }
    // From here on the clipboard owns the picture, whatever the closing says.
    if (!CloseClipboard()) ReportDiagnostic(hWnd, "CloseClipboard returned FALSE\nHandleMetaFile");
    return TRUE;
}

// Returns TRUE only when the picture is on the clipboard. Each early return first releases what
// has been acquired up to that point, so a new step needs its release in all the later failure
// branches.
BOOL HandleMetaFile(HWND hWnd, WORD wCommand) {
    SetCurrentCommand(wCommand);
    HiliteMenuItem(hWnd, GetMenu(hWnd), (UINT)(WORD)PreviousCommand, MF_BYCOMMAND | MF_UNHILITE);

    FARPROC lpProc = MakeProcInstance((FARPROC)METADIALOGPROC, hInst);
    int iResult = DialogBox(hInst, "META", hWnd, lpProc);
    FreeProcInstance(lpProc);
    // Cancel and a dialog that could not be created both stop here, before anything is allocated.
    if (iResult != 1) return FALSE;

    INT16 LocalNumObjects = 0;
    if (!GetWrapObjects(hWnd, &LocalNumObjects)) {
        ReportDiagnostic(hWnd, "GetWrapObjects returned FALSE\nHandleMetaFile");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    if (LocalNumObjects == 0) {
        ReportDiagnostic(hWnd, "LocalNumObjects=0\nGetWrapObjects\nHandleMetaFile");
        MessageBox(hWnd,
                   "The wrap rectangle has no objects completely inside it.  Click on \"Wrap\" and try making the "
                   "wrap rectangle larger.",
                   szAppName, MB_OK);
        return FALSE;
    }

    AdjustChartLimits(hWnd);
    if (!ObtainOutputDevice(hWnd, "bResults=FALSE\nUsePrinterDefaults\nHandleMetaFile")) return FALSE;

    hMetaDC = CreateMetaFile(NULL);
    if (hMetaDC == NULL) {
        ReportDiagnostic(hWnd, "hMetaDC=NULL\nCreateMetaFile\nHandleMetaFile");
        DeletePrinterDC(hWnd);
        return FALSE;
    }
    if (!DrawOldListToMetaFile(hWnd, hMetaDC)) {
        ReportDiagnostic(hWnd, "DrawOldListToMetaFile returned FALSE\nHandleMetaFile");
        // A failed recording still has to be closed: that ends the context and yields a handle,
        // which must then be deleted.
        HMETAFILE hDiscard = CloseMetaFile(hMetaDC);
        if (hDiscard) DeleteMetaFile(hDiscard);
        hMetaDC = NULL;
        DeletePrinterDC(hWnd);
        return FALSE;
    }
    DeletePrinterDC(hWnd);

    hMetaHandle = CloseMetaFile(hMetaDC);
    // Closing has ended the context, so the handle must not be used again.
    hMetaDC = NULL;
    if (hMetaHandle == NULL) {
        ReportDiagnostic(hWnd, "hMetaHandle=NULL\nCloseMetaFile\nHandleMetaFile");
        return FALSE;
    }
    // The clipboard takes only movable memory.
    HGLOBAL hGMem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    if (hGMem == NULL) {
        ReportDiagnostic(hWnd, "hGMem=NULL\nGlobalAlloc\nHandleMetaFile");
        DeleteMetaFile(hMetaHandle);
        return FALSE;
    }
    LPMETAFILEPICT lpMFP = (LPMETAFILEPICT)GlobalLock(hGMem);
    if (lpMFP == NULL) {
        ReportDiagnostic(hWnd, "lpMFP=NULL\nGlobalLock\nHandleMetaFile");
        GlobalFree(hGMem);
        DeleteMetaFile(hMetaHandle);
        return FALSE;
    }
    lpMFP->mm = MM_LOENGLISH;
    // The extents are the picture's size in hundredths of an inch: a wrap 40 cells wide with a
    // print cell of 8 gives 320, or 3.2 inches. The height is top minus bottom because y grows
    // upwards.
    lpMFP->xExt = (INT16)((rcWrap.right - rcWrap.left) * xPrintCell);
    lpMFP->yExt = (INT16)((rcWrap.top - rcWrap.bottom) * xPrintCell);
    lpMFP->hMF = hMetaHandle;
    GlobalUnlock(hGMem);

    if (!PutPictureOnClipboard(hWnd, hGMem)) {
        // Freeing the block does not free the metafile it names, so both are released here. After
        // success neither may be touched, since the clipboard owns them.
        GlobalFree(hGMem);
        DeleteMetaFile(hMetaHandle);
        return FALSE;
    }
    return TRUE;
}
