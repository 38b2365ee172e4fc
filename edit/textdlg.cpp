// Entering a shape's text ("Entering the Text", TEXTBOX) with the shape
// growing around it in the sample, the size of free text ("Choosing the
// Size of the Text", TEXTMAG), and putting the new object into the chart at
// the centre of the window.
#include "edit/edit.h"
#include "edit/textentry.h"
#include "edit/undolist.h"
#include "help/help.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "render/render.h"
#include "render/shapes.h"
#include "resources/ids.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

// Asks for the text of a new object, and for the size of free text, then puts the object into the
// chart. While TEXTBOX is open, NewObject is laid out in the cells of the sample area and sized
// again from the text after each character. ENTERINTERCEPTOR stands in front of the edit box and
// posts WM_DRAWSAMPLE to the dialog for this. MeasureSample has to run before DrawTextSample,
// since it sets the cell and the centre used there. AddNewObject relies on the layout and the cell
// size that the dialog leaves behind.
#define WM_DRAWSAMPLE (WM_USER + 1)

// Outlives the dialog: AddNewObject needs it to turn the sample's layout into grid units.
INT16 xSampleCell = 0;
INT16 xSampleChar = 0;
INT16 ySampleLine = 0;

// This handle and the two procedures below are set by OnTextBoxInit and cleared by EndTextBox, so
// they are valid only while the text box is open.
static HWND hOkButton = 0;
static FARPROC lpfnEnterInterceptor = NULL;
static FARPROC lpfnOldEditProc = NULL;
static BYTE byInitialStyle = TEXT_CENTER;

// The cell of the sample area from its default font, as the screen's cell is
// found, and the object's centre on the cell grid in the middle of the area.
static void MeasureSample(HWND hDlg) {
    HWND hArea = GetDlgItem(hDlg, ID_TEXTSAMPLE);
    if (hArea == 0) return;
    HDC hDC = GetDC(hArea);
    SetMapMode(hDC, MM_LOENGLISH);
    TEXTMETRIC tm;
    GetTextMetrics(hDC, &tm);
    INT16 w = (INT16)tm.tmAveCharWidth;
    INT16 h = (INT16)(tm.tmHeight + tm.tmExternalLeading);
    xSampleChar = w;
    ySampleLine = h;
    // The cell is the larger of the character width and half the line height, after rounding an
    // odd measure up. Width 7 and height 17 give 18 / 2 = 9; width 9 and height 17 give 10.
    // xSampleChar and ySampleLine keep the measures as they were before rounding.
    if (2 * w < h) {
        if (h % 2) h++;
        xSampleCell = (INT16)(h / 2);
    } else {
        if (w % 2) w++;
        xSampleCell = w;
    }
    // Keeps a cell size of zero out of SnapPoint and the later grid conversion.
    if (xSampleCell <= 0) xSampleCell = 2;

    RECT rc;
    GetClientRect(hArea, &rc);
    POINT pt = {(INT16)(rc.right / 2), (INT16)(rc.bottom / 2)};
    // Needs the context still in MM_LOENGLISH, so it comes before ReleaseDC. The y axis points up
    // in that mode, which makes the centre's y negative.
    DPtoLP(hDC, &pt, 1);
    ReleaseDC(hArea, hDC);
    SnapPoint(&pt, xSampleCell);
    NewObject.pt1 = pt;
}

void DrawTextSample(HWND hDlg) {
    // The text is read from the edit box on every redraw, so szObjectText and the size of
    // NewObject always change together.
    GetDlgItemText(hDlg, ID_TEXTEDIT, szObjectText, sizeof(szObjectText));
    int nLines = 1;
    int nLongest = 0;
    CountTextLines(szObjectText, &nLines, &nLongest);
    // Each line of text takes two cells in height, so three lines ask for 6. A cell is at least
    // half a line high, which makes two enough.
    SetUpBoundingRect(hDlg, &NewObject, nLongest, 2 * nLines, xSampleCell);

    HWND hArea = GetDlgItem(hDlg, ID_TEXTSAMPLE);
    if (hArea == 0) return;
    // Erases the old sample at once. Without UpdateWindow the erasing would come later and wipe
    // out the new drawing.
    InvalidateRect(hArea, NULL, TRUE);
    UpdateWindow(hArea);
    HDC hDC = GetDC(hArea);
    RECT rc;
    GetClientRect(hArea, &rc);
    // Done before the mapping mode changes, because the rectangle is in device units and the call
    // reads it in the context's current units.
    IntersectClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
    SetMapMode(hDC, MM_LOENGLISH);
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
    HBRUSH hOldBrush = (HBRUSH)SelectObject(hDC, GetStockObject(NULL_BRUSH));
    SetBkMode(hDC, TRANSPARENT);
    DrawLogicalObject(hDlg, hDC, &NewObject, szObjectText, 0, 0, TRUE, FALSE, xSampleCell, FALSE);
    SelectObject(hDC, hOldBrush);
    ReleaseDC(hArea, hDC);
}

static void OnTextBoxInit(HWND hDlg) {
    HWND hEdit = GetDlgItem(hDlg, ID_TEXTEDIT);
    lpfnEnterInterceptor = MakeProcInstance((FARPROC)ENTERINTERCEPTOR, hInst);
    // The edit box's own procedure is kept, both to pass messages on to it and to put it back when
    // the dialog closes.
    lpfnOldEditProc = LongToProc(SetWindowLong(hEdit, GWL_WNDPROC, ProcToLong(lpfnEnterInterceptor)));
    SendMessage(hEdit, EM_LIMITTEXT, MAXOBJECTTEXT, 0);
    SetWindowText(hEdit, szObjectText);
    // With 0, line ends made only by word wrap are left out of the text read back, so the object
    // breaks where the user pressed Enter.
    SendMessage(hEdit, EM_FMTLINES, 0, 0);
    SetFocus(hEdit);
    hOkButton = GetDlgItem(hDlg, IDOK);
    // The saved style may be neither of the two offered here, so anything but left becomes
    // centred. The style values are the radio buttons' ids and need no conversion.
    if (NewObject.byStyle != TEXT_LEFT) NewObject.byStyle = TEXT_CENTER;
    byInitialStyle = NewObject.byStyle;
    CheckRadioButton(hDlg, ID_LEFT, ID_CENTER, NewObject.byStyle);
}

static void EndTextBox(HWND hDlg, int iResult) {
    HWND hEdit = GetDlgItem(hDlg, ID_TEXTEDIT);
    // The old procedure goes back before the thunk is freed; otherwise the edit box would still
    // call the freed one while the dialog is being closed.
    if (lpfnOldEditProc) SetWindowLong(hEdit, GWL_WNDPROC, ProcToLong(lpfnOldEditProc));
    if (lpfnEnterInterceptor) FreeProcInstance(lpfnEnterInterceptor);
    lpfnOldEditProc = lpfnEnterInterceptor = NULL;
    hOkButton = 0;
    EndDialog(hDlg, iResult);
}

static BOOL OnTextBoxCommand(HWND hDlg, WORD wId) {
    switch (wId) {
        case ID_LEFT:
        case ID_CENTER:
            NewObject.byStyle = (BYTE)wId;
            CheckRadioButton(hDlg, ID_LEFT, ID_CENTER, wId);
            DrawTextSample(hDlg);
            return TRUE;
        case IDOK:
            // The edit box once more, so that the object carries exactly the
            // text shown, also after keys that type no character (Delete).
            MeasureSample(hDlg);
            DrawTextSample(hDlg);
            EndTextBox(hDlg, 1);
            return TRUE;
        case IDCANCEL:
            // Alignment clicks write straight into NewObject, so Cancel has to bring back the
            // style the dialog opened with.
            NewObject.byStyle = byInitialStyle;
            EndTextBox(hDlg, 0);
            return TRUE;
        case ID_HELP: HelpFromDialog(hDlg, CurrentCommand == IDM_TEXT ? HELP_TEXT : HELP_SHAPES); return TRUE;
        default: return FALSE;
    }
}

BOOL NEWOBJECTDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG: OnTextBoxInit(hDlg); return FALSE;
        case WM_PAINT:
            MeasureSample(hDlg);
            DrawTextSample(hDlg);
            return FALSE;
        // Arrives from ENTERINTERCEPTOR through the message queue, after the edit box has taken in
        // the character.
        case WM_DRAWSAMPLE: DrawTextSample(hDlg); return TRUE;
        case WM_COMMAND: return OnTextBoxCommand(hDlg, (WORD)wParam);
        default: return FALSE;
    }
}

// Enter and Escape belong to the edit box (Enter starts a new line); Tab
// moves to Ok and makes it the default button; every character redraws the
// sample.
LRESULT ENTERINTERCEPTOR(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Without this the dialog manager would use Tab, Enter and Escape itself, and they would
        // not reach the WM_CHAR case below.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_CHAR:
            // Posted, not sent, because the edit box has not handled the character yet and the
            // sample would be drawn from the old text.
            PostMessage(GetParent(hWnd), WM_DRAWSAMPLE, 0, 0);
            if (wParam == VK_TAB) {
                SetFocus(hOkButton);
                SendMessage(hOkButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
                InvalidateRect(hOkButton, NULL, TRUE);
                // Returning without passing Tab on keeps the tab character out of the text.
                return 1;
            }
            return CallWindowProc(lpfnOldEditProc, hWnd, message, wParam, lParam);
        default: return CallWindowProc(lpfnOldEditProc, hWnd, message, wParam, lParam);
    }
}

// --- TEXTMAG -----------------------------------------------------------------

static INT16 TempTextMag = ID_MAG_1X;

static void OnTextMagInit(HWND hDlg) {
    // The stored value is the enlargement itself, except that 5 stands for half size. An unknown
    // value is reported and shown as 1X.
    switch (NewObject.byTextMag) {
        case 2: TempTextMag = ID_MAG_2X; break;
        case 4: TempTextMag = ID_MAG_4X; break;
        case 5: TempTextMag = ID_MAG_HALF; break;
        case 6: TempTextMag = ID_MAG_6X; break;
        case 1: TempTextMag = ID_MAG_1X; break;
        default:
            ReportDiagnostic(
                hDlg, "Got the default in a switch\nFunction: switch(NewObject.byTextMag)\nModule: TextMagDialogProc");
            TempTextMag = ID_MAG_1X;
            break;
    }
    CheckRadioButton(hDlg, ID_MAG_HALF, ID_MAG_6X, TempTextMag);
    SetFocus(GetDlgItem(hDlg, TempTextMag));
}

// The choice reaches NewObject only here, so Cancel leaves the size unchanged. The values mirror
// OnTextMagInit, and the two switches must be kept in step.
static void OnTextMagOk(HWND hDlg) {
    switch (TempTextMag) {
        case ID_MAG_HALF: NewObject.byTextMag = 5; break;
        case ID_MAG_1X: NewObject.byTextMag = 1; break;
        case ID_MAG_2X: NewObject.byTextMag = 2; break;
        case ID_MAG_4X: NewObject.byTextMag = 4; break;
        case ID_MAG_6X: NewObject.byTextMag = 6; break;
        default:
            ReportDiagnostic(hDlg, "Default case\nFunction: switch(TempTextMag)\nModule: TextMagDialogProc");
            break;
    }
    EndDialog(hDlg, 1);
}

static BOOL OnTextMagCommand(HWND hDlg, WORD wId) {
    switch (wId) {
        case ID_MAG_HALF:
        case ID_MAG_1X:
        case ID_MAG_2X:
        case ID_MAG_4X:
        case ID_MAG_6X:
            TempTextMag = (INT16)wId;
            CheckRadioButton(hDlg, ID_MAG_HALF, ID_MAG_6X, TempTextMag);
            return TRUE;
        case IDOK: OnTextMagOk(hDlg); return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        case ID_HELP: HelpFromDialog(hDlg, HELP_TEXT); return TRUE;
        default: return FALSE;
    }
}

BOOL TEXTMAGDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG: OnTextMagInit(hDlg); return FALSE;
        case WM_COMMAND: return OnTextMagCommand(hDlg, (WORD)wParam);
        default: return FALSE;
    }
}

// --- placing -------------------------------------------------------------------

BOOL AddNewObject(HWND hWnd) {
    // Moves the object so that its centre, pt1, lies at 0,0. After the change to grid units,
    // adding the window's centre is then enough to place it.
    OffsetObject(&NewObject, -NewObject.pt1.x, -NewObject.pt1.y);
    // The sample's cell is used here because the object was laid out with it; the screen's cell,
    // xCell, applies only to the window's centre below.
    ObjectToGrid(&NewObject, xSampleCell);

    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    POINT ptCentre = {(INT16)(rcClient.right / 2), (INT16)(rcClient.bottom / 2)};
    ConvertPointDPtoLP(hWnd, &ptCentre);
    PointToGrid(&ptCentre, xCell);
    OffsetObject(&NewObject, ptCentre.x, ptCentre.y);

    // Cleared before the object is added, so that the undo lists hold this placement alone.
    ClearUndoLists(hWnd);
    if (!AddObjectToBigAndOldList(hWnd, &NewObject, szObjectText)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddObjectToBigAndOldList\nModule: AddNewObject");
        return FALSE;
    }
    // Comes after the object is in the chart, so that the limits take it into account.
    AdjustChartLimits(hWnd);
    SetUndoState();
    return TRUE;
}
