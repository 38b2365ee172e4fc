// The chart on the pages of the output device: page boundaries on the
// editing screen, view-page mode (the sheets, Move and Center Chart) and
// centring the wrapped objects on their page.
#include "output/output.h"

#include "edit/edit.h"
#include "edit/undolist.h"
#include "help/help.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "model/toggles.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

// Places the chart on the printed sheets. DoPageBoundary obtains an output device and lets the
// user set nPageBoundary. In view-page mode PaintViewPage has SetUpViewLayout fit the sheets into
// the window, then draws the chart and the page lines; dragging or centring changes the offsets
// and repaints. The chart's place is kept in whole grid units in xPageOffset and yPageOffset, and
// each layout rebuilds the view offsets from them. CenterWrapOnPage works on the wrapped objects
// instead: it moves their copies in the old list, then swaps them for the originals.
INT16 xPageOffset = 0;
INT16 yPageOffset = 0;
INT16 iCenterChoice = IDC_CENTERBOTH;
// Logical units per grid unit in the view. SetUpViewLayout keeps it at 1 or more, because the drag
// and centring code divides by it.
INT16 xViewCell = 1;
// In MM_LOENGLISH units, where y grows upwards, so bottom is less than top.
RECT rcViewPages;
INT16 xViewOffset = 0;
INT16 yViewOffset = 0;
POINT ptViewDrawOrigin;
// Holds for one paint: PaintViewPage sets it back to PAINT_ALL, so a repaint asked for by Windows
// draws everything.
INT16 ViewPaintMode = PAINT_ALL;
// During a drag this and the next two rectangles are in device units, where y grows downwards,
// unlike rcViewPages.
RECT rcViewChart;
RECT rcViewChartStart;
RECT rcViewPagesDev;
POINT ptViewLastMouse;

static int RunPageDialog(HWND hWnd, LPCSTR lpszTemplate, FARPROC lpDialogProc) {
    // The instance thunk must outlive the dialog, since Windows calls the procedure through it
    // until DialogBox returns. DialogBox gives -1 when the dialog cannot be created, so testing
    // for 1 catches that as well as Cancel.
    FARPROC lpProc = MakeProcInstance(lpDialogProc, hInst);
    int iResult = DialogBox(hInst, lpszTemplate, hWnd, lpProc);
    FreeProcInstance(lpProc);
    return iResult;
}

// --- page boundaries ---------------------------------------------------------------

INT16 DoPageBoundary(HWND hWnd) {
    if (RunPageDialog(hWnd, "PAGEBND", (FARPROC)PAGEBOUNDDIALOGPROC) != 1) return 0;
    // The chart limits are brought up to date before the output parameters are asked for, the
    // order ObtainOutputDevice expects.
    AdjustChartLimits(hWnd);
    if (!ObtainOutputDevice(hWnd, "bResults=FALSE\nUsePrinterDefaults\nDoPageBoundary")) return 0;
    // Only the page size and the print scale are needed from here on.
    DeletePrinterDC(hWnd);
    return (INT16)RunPageDialog(hWnd, "BNDSIZE", (FARPROC)BOUNDSIZEDIALOGPROC);
}

BOOL PAGEBOUNDDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: EndDialog(hDlg, 1); return TRUE;
                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
                case ID_HELP: HelpFromDialog(hDlg, HELP_PAGEBOUNDARY); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

BOOL BOUNDSIZEDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            CheckRadioButton(hDlg, IDC_BOUNDSIZE1, IDC_BOUNDSIZE6, IDC_BOUNDSIZE1);
            // Set together with the button, so that OK without a click gives the size shown as
            // checked.
            nPageBoundary = 1;
            SetFocus(GetDlgItem(hDlg, IDOK));
            // FALSE tells Windows that the focus has already been set; TRUE would let it move the
            // focus to its default control.
            return FALSE;
        case WM_COMMAND:
            if (wParam >= IDC_BOUNDSIZE1 && wParam <= IDC_BOUNDSIZE6) {
                // The number comes straight from the control id, so an id of 503 would store 3.
                // The ids and this constant have to change together.
                nPageBoundary = (INT16)(wParam - 500);
                CheckRadioButton(hDlg, IDC_BOUNDSIZE1, IDC_BOUNDSIZE6, (int)wParam);
                return TRUE;
            }
            switch (wParam) {
                case IDOK: EndDialog(hDlg, 1); return TRUE;
                case IDCANCEL:
                    // Zero means that no boundaries are displayed, which is also what
                    // CenterWrapOnPage tests for. Cancel thus drops the value set when the dialog
                    // opened.
                    nPageBoundary = 0;
                    EndDialog(hDlg, 0);
                    return TRUE;
                case ID_HELP: HelpFromDialog(hDlg, HELP_PAGEBOUNDARY); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

// --- view-page mode ------------------------------------------------------------------

void DisplayViewPageMenu(HWND hWnd) {
    // Fetched before the swap, because SetMenu does not destroy the menu it replaces. It is
    // destroyed below only once the new one is in place.
    HMENU hOldMenu = GetMenu(hWnd);
    hMenu = LoadMenu(hInst, "ViewPageMenu");
    if (hMenu == NULL) ReportDiagnostic(hWnd, "hMenu = NULL\nFunction: LoadMenu\nModule: DisplayViewPageMenu");
    if (!SetMenu(hWnd, hMenu))
        ReportDiagnostic(hWnd, "bResults = 0, Menu not changed\nFunction: SetMenu\nModule: DisplayViewPageMenu");
    else if (hOldMenu)
        DestroyMenu(hOldMenu);
    bMainMenu = 0;
    // Equal minimum and maximum hide a scroll bar; the view is scaled to the window and does not
    // scroll.
    SetScrollRange(hWnd, SB_VERT, 0, 0, TRUE);
    SetScrollRange(hWnd, SB_HORZ, 0, 0, TRUE);
    ViewPaintMode = PAINT_ALL;
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}

void PaintViewPage(HWND hWnd) {
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    if (ViewPaintMode == PAINT_ALL) {
        RECT rc;
        // The client rectangle is in device units, so the black surround is drawn before the
        // mapping mode changes.
        GetClientRect(hWnd, &rc);
        HGDIOBJ hOldBrush = SelectObject(hDC, GetStockObject(BLACK_BRUSH));
        Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
        SelectObject(hDC, hOldBrush);
    }
    SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    SetMapMode(hDC, MM_LOENGLISH);
    // Must come before any drawing of sheets, chart or lines: it sets the scale, the sheet
    // rectangle and the offsets they use.
    SetUpViewLayout(hWnd, hDC);
    if (ViewPaintMode == PAINT_ALL)
        Rectangle(hDC, rcViewPages.left, rcViewPages.top, rcViewPages.right, rcViewPages.bottom);
    if (ViewPaintMode == PAINT_ALL || ViewPaintMode == PAINT_VIEWOBJECTS) {
        // In PAINT_VIEWOBJECTS mode the sheets are not cleared here; the caller has already
        // whitened the chart's old place. The page lines come last so that they stay visible over
        // the chart.
        PaintViewObjects(hWnd, hDC);
        DrawViewPageLines(hDC);
    }
    ViewPaintMode = PAINT_ALL;
    EndPaint(hWnd, &ps);
}

void SetUpViewLayout(HWND hWnd, HDC hDC) {
    (void)hDC;
    // Both totals are in print units, with TH negative because a page's y size is negative.
    INT16 TW = (INT16)(ptPageSize.x * nPagesAcross);
    INT16 TH = (INT16)(ptPageSize.y * nPagesDown);
    INT16 CW, CH;
    GetClientSizeLP(hWnd, &CW, &CH);
    // A layout without pages is shown at the smallest scale rather than
    // divided by zero.
    long sx = TW ? (long)CW * xPrintCell / TW : 1;
    // Numerator and TH are normally both negative, giving a positive scale; the next line covers
    // the other case.
    long sy = TH ? (long)(-CH) * xPrintCell / TH : 1;
    if (sy < 0) sy = -sy;
    // The smaller scale lets the page grid fit both ways. With TW 1700, TH -1100, xPrintCell 100
    // and a client area of 600 by 400, sx is 35 and sy is 36, so the cell is 35 and the sheets are
    // 595 wide and 385 high.
    long lCell = sx < sy ? sx : sy;
    xViewCell = (INT16)(lCell < 1 ? 1 : lCell);
    long VW = xPrintCell ? (long)TW * xViewCell / xPrintCell : 0;
    long VH = xPrintCell ? (long)TH * xViewCell / xPrintCell : 0;
    // Centres the sheets in the window: in that example left is 300 - 297 = 3 and top is -200 +
    // 192 = -8.
    INT16 left = (INT16)(CW / 2 - VW / 2);
    INT16 top = (INT16)((-CH) / 2 - VH / 2);
    rcViewPages.left = left;
    rcViewPages.top = top;
    rcViewPages.right = (INT16)(left + VW);
    rcViewPages.bottom = (INT16)(top + VH);
    // Rebuilt from whole grid units, so any fraction of a grid unit left over from a drag
    // disappears here.
    xViewOffset = (INT16)(xPageOffset * xViewCell);
    yViewOffset = (INT16)(yPageOffset * xViewCell);
}

void PaintViewObjects(HWND hWnd, HDC hDC) {
    // The origin is what is subtracted from a scaled chart coordinate to get a window coordinate.
    // With extent left -10, cell 35, sheet left 3 and offset 70 it is -350 - 73 = -423, which puts
    // the chart's left edge at 73, the sheet edge plus the offset.
    ptViewDrawOrigin.x = (INT16)(rcChartExtent.left * xViewCell - (rcViewPages.left + xViewOffset));
    ptViewDrawOrigin.y = (INT16)(rcChartExtent.top * xViewCell - (rcViewPages.top + yViewOffset));
    // Every object: the sheets show the whole chart.
    if (!DrawChartRegion(hWnd, hDC, NULL, ptViewDrawOrigin.x, ptViewDrawOrigin.y, xViewCell, FALSE, FALSE, FALSE,
                         FALSE))
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: PaintViewObjects");
}

void DrawViewPageLines(HDC hDC) {
    if (xPrintCell == 0) return;
    // Runs to nPagesAcross inclusive, as n pages have n + 1 edges.
    for (int i = 0; i <= nPagesAcross; i++) {
        // Multiplies before dividing, so rounding does not add up from page to page. For a page of
        // 850 at cell 35 and print cell 100 the lines fall at 297 and 595, not 297 and 594, and
        // the last one meets the sheet's edge.
        INT16 x = (INT16)(rcViewPages.left + (long)i * ptPageSize.x * xViewCell / xPrintCell);
        MoveTo(hDC, x, rcViewPages.top);
        LineTo(hDC, x, rcViewPages.bottom);
    }
    for (int j = 0; j <= nPagesDown; j++) {
        INT16 y = (INT16)(rcViewPages.top + (long)j * ptPageSize.y * xViewCell / xPrintCell);
        MoveTo(hDC, rcViewPages.left, y);
        LineTo(hDC, rcViewPages.right, y);
    }
}

// The page lines again, with a context of their own (during a drag).
static void RedrawViewPageLines(HWND hWnd) {
    HDC hDC = GetDC(hWnd);
    SetMapMode(hDC, MM_LOENGLISH);
    DrawViewPageLines(hDC);
    ReleaseDC(hWnd, hDC);
}

// A view rectangle (window logical units, origin at the client area's
// top-left corner) in device units.
static void ViewRectToDevice(HWND hWnd, LPRECT lpRect) {
    HDC hDC = GetDC(hWnd);
    SetMapMode(hDC, MM_LOENGLISH);
    // The rectangle is converted as two points, left-top and right-bottom. Since the y axis flips,
    // a logical top above bottom becomes a device top less than bottom, as FillRect and the hit
    // test need.
    LPtoDP(hDC, (LPPOINT)lpRect, 2);
    ReleaseDC(hWnd, hDC);
}

// The chart as last drawn in the view, in window logical units.
static void ViewChartRect(LPRECT lpRect) {
    // Uses the origin of the last paint, so the result is meaningful only after PaintViewObjects
    // has run.
    lpRect->left = (INT16)(rcChartExtent.left * xViewCell - ptViewDrawOrigin.x);
    lpRect->top = (INT16)(rcChartExtent.top * xViewCell - ptViewDrawOrigin.y);
    lpRect->right = (INT16)(rcChartExtent.right * xViewCell - ptViewDrawOrigin.x);
    lpRect->bottom = (INT16)(rcChartExtent.bottom * xViewCell - ptViewDrawOrigin.y);
}

static void FillWhite(HWND hWnd, const RECT* lpDeviceRect) {
    // No mapping mode is set, because the rectangle comes in device units.
    HDC hDC = GetDC(hWnd);
    FillRect(hDC, lpDeviceRect, (HBRUSH)GetStockObject(WHITE_BRUSH));
    ReleaseDC(hWnd, hDC);
}

// The dotted drag frame, drawn so that drawing it twice restores the screen.
static void DrawViewDragFrame(HWND hWnd) {
    HDC hDC = GetDC(hWnd);
    // Inverting the screen under the pen is what makes a second drawing at the same place erase
    // the first. rcViewChart must therefore not change between the two.
    SetROP2(hDC, R2_NOTXORPEN);
    HPEN hDotPen = CreatePen(PS_DOT, 0, GetTextColor(hDC));
    HGDIOBJ hOldPen = SelectObject(hDC, hDotPen);
    // An empty brush keeps the frame's inside from being painted.
    HGDIOBJ hOldBrush = SelectObject(hDC, GetStockObject(NULL_BRUSH));
    Rectangle(hDC, rcViewChart.left, rcViewChart.top, rcViewChart.right, rcViewChart.bottom);
    SelectObject(hDC, hOldBrush);
    // A pen must be out of the context before it is deleted.
    SelectObject(hDC, hOldPen);
    DeleteObject(hDotPen);
    ReleaseDC(hWnd, hDC);
}

// Left and top edges inclusive.
static BOOL PtInDeviceRect(const RECT* lpRect, POINT pt) {
    return pt.x >= lpRect->left && pt.x < lpRect->right && pt.y >= lpRect->top && pt.y < lpRect->bottom;
}

void ClampViewMove(POINT point) {
    // The size is taken from the rectangle at the start of the drag, so clamping cannot shrink or
    // stretch the frame.
    INT16 w = (INT16)(rcViewChartStart.right - rcViewChartStart.left);
    INT16 h = (INT16)(rcViewChartStart.bottom - rcViewChartStart.top);
    // Moves by the pointer's step since ptViewLastMouse, then pushes the frame back inside the
    // sheets. With sheets from 50 to 550 and a frame from 100 to 300, a step of -80 gives 20 to
    // 220, which becomes 50 to 250. A frame wider than the sheets ends up aligned to the right
    // edge, as that test comes last.
    OffsetRect(&rcViewChart, point.x - ptViewLastMouse.x, point.y - ptViewLastMouse.y);
    if (rcViewChart.left < rcViewPagesDev.left) {
        rcViewChart.left = rcViewPagesDev.left;
        rcViewChart.right = (INT16)(rcViewChart.left + w);
    }
    if (rcViewChart.right > rcViewPagesDev.right) {
        rcViewChart.right = rcViewPagesDev.right;
        rcViewChart.left = (INT16)(rcViewChart.right - w);
    }
    if (rcViewChart.top < rcViewPagesDev.top) {
        rcViewChart.top = rcViewPagesDev.top;
        rcViewChart.bottom = (INT16)(rcViewChart.top + h);
    }
    if (rcViewChart.bottom > rcViewPagesDev.bottom) {
        rcViewChart.bottom = rcViewPagesDev.bottom;
        rcViewChart.top = (INT16)(rcViewChart.bottom - h);
    }
}

static void ViewMoveDown(HWND hWnd, POINT ptClient) {
    if (MouseState != MS_IDLE) return;
    ptViewLastMouse = ptClient;
    ViewChartRect(&rcViewChart);
    ViewRectToDevice(hWnd, &rcViewChart);
    // Kept unchanged during the drag; ViewMoveUp measures the whole move against it.
    rcViewChartStart = rcViewChart;
    rcViewPagesDev = rcViewPages;
    ViewRectToDevice(hWnd, &rcViewPagesDev);
    if (!PtInDeviceRect(&rcViewChart, ptClient)) return;
    MouseState = MS_VIEW_MOVE;
    // The chart is blanked and just its frame follows the pointer. The fill also wipes the page
    // lines under it, hence the redraw after the frame.
    FillWhite(hWnd, &rcViewChart);
    DrawViewDragFrame(hWnd);
    RedrawViewPageLines(hWnd);
    // ViewMoveUp releases the capture under the same test, so the two must stay in step.
    if (!bSpaceButton) SetCapture(hWnd);
}

static void ViewMoveUp(HWND hWnd, POINT ptClient) {
    if (MouseState != MS_VIEW_MOVE) return;
    // Erases the frame where it was last drawn, so it has to come before ClampViewMove changes the
    // rectangle.
    DrawViewDragFrame(hWnd);
    ClampViewMove(ptClient);
    POINT ptMoved;
    ptMoved.x = (INT16)(rcViewChart.left - rcViewChartStart.left);
    ptMoved.y = (INT16)(rcViewChart.top - rcViewChartStart.top);
    HDC hDC = GetDC(hWnd);
    SetMapMode(hDC, MM_LOENGLISH);
    // A distance can be converted like a point here because the logical and device origins
    // coincide; the sign of y flips.
    DPtoLP(hDC, &ptMoved, 1);
    ReleaseDC(hWnd, hDC);
    xViewOffset = (INT16)(xViewOffset + ptMoved.x);
    yViewOffset = (INT16)(yViewOffset + ptMoved.y);
    // Division drops the part below a grid unit. At cell 35 an offset of 100 becomes 2 grid units,
    // and the repaint below shows the chart at 70.
    xPageOffset = (INT16)(xViewOffset / xViewCell);
    yPageOffset = (INT16)(yViewOffset / xViewCell);
    ViewPaintMode = PAINT_VIEWOBJECTS;
    InvalidateRect(hWnd, NULL, FALSE);
    UpdateWindow(hWnd);
    MouseState = MS_IDLE;
    if (!bSpaceButton) ReleaseCapture();
}

void ViewPageMouse(HWND hWnd, UINT wMsg, POINT ptClient) {
    switch (wMsg) {
        case WM_LBUTTONDOWN: ViewMoveDown(hWnd, ptClient); break;
        case WM_MOUSEMOVE:
            // The frame stays while the pointer is off the sheets.
            if (MouseState != MS_VIEW_MOVE || !PtInDeviceRect(&rcViewPagesDev, ptClient)) return;
            // Erase, move, draw: the frame has to be inverted once at the old place and once at
            // the new one.
            DrawViewDragFrame(hWnd);
            ClampViewMove(ptClient);
            DrawViewDragFrame(hWnd);
            RedrawViewPageLines(hWnd);
            ptViewLastMouse = ptClient;
            break;
        case WM_LBUTTONUP: ViewMoveUp(hWnd, ptClient); break;
        default: break;
    }
}

void CenterChartInView(HWND hWnd) {
    RECT R;
    ViewChartRect(&R);
    RECT rcDevice = R;
    ViewRectToDevice(hWnd, &rcDevice);
    // The old place is cleared first, while the rectangle still describes it, because the repaint
    // below does not erase.
    FillWhite(hWnd, &rcDevice);
    // The shift is the distance between the two midpoints. With sheets from 3 to 598 and a chart
    // from 73 to 213 it is 300 - 143 = 157. The offset is then cut to whole grid units, so the
    // chart may land slightly off the exact centre.
    INT16 dx = (INT16)((rcViewPages.right + rcViewPages.left) / 2 - (R.right + R.left) / 2);
    INT16 dy = (INT16)((rcViewPages.top + rcViewPages.bottom) / 2 - (R.top + R.bottom) / 2);
    xViewOffset = (INT16)(xViewOffset + dx);
    yViewOffset = (INT16)(yViewOffset + dy);
    xPageOffset = (INT16)(xViewOffset / xViewCell);
    yPageOffset = (INT16)(yViewOffset / xViewCell);
    ViewPaintMode = PAINT_VIEWOBJECTS;
    InvalidateRect(hWnd, NULL, FALSE);
    UpdateWindow(hWnd);
}

// --- centring the wrapped objects on their page ------------------------------------------

BOOL CENTERPDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            CheckRadioButton(hDlg, IDC_CENTERBOTH, IDC_CENTERVERT, IDC_CENTERBOTH);
            iCenterChoice = IDC_CENTERBOTH;
            SetFocus(GetDlgItem(hDlg, IDC_CENTERBOTH));
            return FALSE;
        case WM_COMMAND:
            switch (wParam) {
                case IDC_CENTERBOTH:
                case IDC_CENTERHORZ:
                case IDC_CENTERVERT:
                    iCenterChoice = (INT16)wParam;
                    CheckRadioButton(hDlg, IDC_CENTERBOTH, IDC_CENTERVERT, (int)wParam);
                    return TRUE;
                case IDOK: EndDialog(hDlg, 1); return TRUE;
                case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
                case ID_HELP: HelpFromDialog(hDlg, HELP_CENTERING); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

// The midpoint of the first page band, counted from lo in the direction dir,
// whose two edges enclose c (edges included); FALSE when none does.
static BOOL FindPageMiddle(INT16 lo, INT16 size, INT16 dir, INT16 n, INT16 c, INT16* lpMiddle) {
    for (int i = 0; i < n; i++) {
        // With dir -1 the bands run downwards and a is the larger edge, hence the sorting. For lo
        // 8, size 8 and two bands these are 8 to 0 and 0 to -8: c = -3 gives -4, while c = 0, on
        // the shared edge, takes the first band and gives 4.
        INT16 a = (INT16)(lo + dir * i * size), b = (INT16)(lo + dir * (i + 1) * size);
        INT16 nMin = a < b ? a : b, nMax = a < b ? b : a;
        if (nMin <= c && c <= nMax) {
            *lpMiddle = (INT16)((a + b) / 2);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CenterWrapOnPage(HWND hWnd) {
    if (!bWrapExists) {
        MessageBox(hWnd,
                   "There must be a wrap rectangle to perform this command. Check the on-line Help manual if you "
                   "need assistance.",
                   szAppName, MB_OK);
        return FALSE;
    }
    if (nPageBoundary == 0) {
        MessageBox(hWnd,
                   "You must display the page boundaries to perform this command.  Check the on-line Help manual if "
                   "you need assistance.",
                   szAppName, MB_OK);
        return FALSE;
    }
    if (RunPageDialog(hWnd, "CENTERP", (FARPROC)CENTERPDIALOGPROC) != 1) return FALSE;

    // From here the work is done on copies in the old list, so a refusal before DeleteUndoObjects
    // leaves the chart's own objects in place.
    INT16 nCount = 0;
    if (!GetWrapObjects(hWnd, &nCount)) {
        ReportDiagnostic(hWnd, "GetWrapObjects returned FALSE\nCenterWrapOnPage");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    if (nCount == 0) {
        MessageBox(hWnd, "The wrap rectangle is empty. Click on \"Wrap\" and try making the wrap rectangle larger.",
                   szAppName, MB_OK);
        return FALSE;
    }

    LPOBJECT lpOldObjects = (LPOBJECT)GlobalLock(hOldList);
    if (lpOldObjects == NULL) {
        ReportDiagnostic(hWnd, "lpOldObjects=NULL\nCenterWrapOnPage");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    // The objects start at index 1, and NumberOfObjects counts slot 0 too. The empty case has been
    // turned away above, so there is a first object to start from.
    RECT B = lpOldObjects[1].rcBound;
    for (int i = 2; i < OldHeader.NumberOfObjects; i++) {
        RECT rc = lpOldObjects[i].rcBound;
        if (rc.left < B.left) B.left = rc.left;
        if (rc.right > B.right) B.right = rc.right;
        // In chart coordinates y grows upwards, so the union takes the largest top and the
        // smallest bottom.
        if (rc.top > B.top) B.top = rc.top;
        if (rc.bottom < B.bottom) B.bottom = rc.bottom;
    }
    // Unlocked before the checks that may return early. The pointer is not valid after this, so
    // the block is locked afresh for the move.
    GlobalUnlock(hOldList);
    INT16 cx = (INT16)((B.left + B.right) / 2), cy = (INT16)((B.top + B.bottom) / 2);

    INT16 pw = xPrintCell ? (INT16)(ptPageSize.x / xPrintCell) : 0;
    INT16 ph = xPrintCell ? (INT16)(ptPageSize.y / xPrintCell) : 0;
    if (ph < 0) ph = (INT16)-ph;
    INT16 n = nPageBoundary;
    // The pages form an n by n grid around the chart's origin. With pw 8 and n 3 it starts at -12,
    // with bands -12 to -4, -4 to 4 and 4 to 12; a centre at 5 falls in the last, whose middle is
    // 8, so dx is 3.
    INT16 gx = (INT16)(-(pw * n) / 2), gy = (INT16)((ph * n) / 2);
    INT16 mx = 0, my = 0;
    if (!FindPageMiddle(gx, pw, 1, n, cx, &mx) || !FindPageMiddle(gy, ph, -1, n, cy, &my)) {
        MessageBox(hWnd,
                   "The center of the wrapped objects must fall within a page for the program to center it on a "
                   "page.",
                   szAppName, MB_OK);
        return FALSE;
    }
    INT16 dx = (INT16)(mx - cx), dy = (INT16)(my - cy);
    // Centring one way leaves the other coordinate alone, though the centre must lie within a page
    // both ways to get this far.
    if (iCenterChoice == IDC_CENTERHORZ) dy = 0;
    if (iCenterChoice == IDC_CENTERVERT) dx = 0;

    lpOldObjects = (LPOBJECT)GlobalLock(hOldList);
    if (lpOldObjects == NULL) {
        ReportDiagnostic(hWnd, "lpOldObjects = NULL\nCenterWrapOnPage");
        return FALSE;
    }
    for (int i = 1; i < OldHeader.NumberOfObjects; i++) OffsetObject(&lpOldObjects[i], dx, dy);
    rcFirstAfter = lpOldObjects[1].rcBound;
    GlobalUnlock(hOldList);

    // The objects leave the chart before their moved copies come back: a
    // copy that would not fit must be refused before anything leaves.
    if (!UndoObjectsReplaceableBy(hWnd, OldListTextSize(), OldHeader.NumberOfObjects - 1, "CenterWrapOnPage"))
        return FALSE;
    if (!DeleteUndoObjects(hWnd)) {
        ReportDiagnostic(hWnd, "DeleteUndoObjects returned FALSE\nCenterWrapOnPage");
        return FALSE;
    }
    // The shift from the new place back to the old one, taken from the first object's bounds
    // before and after.
    xUndoOffset = (INT16)(rcFirstBefore.left - rcFirstAfter.left);
    yUndoOffset = (INT16)(rcFirstBefore.top - rcFirstAfter.top);
    if (!AddOldListToBigList(hWnd)) {
        ReportDiagnostic(hWnd, "AddOldListToBigList returned FALSE\nCenterWrapOnPage");
        return FALSE;
    }
    // Reached only after the originals are out and the moved copies are in, so a failed swap does
    // not set the undo state.
    SetUndoState();
    AdjustChartLimits(hWnd);
    OffsetWrap();
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
    return TRUE;
}
