// Stretch_Line: the end of a line nearest the click follows the mouse along
// the line's own axis; the other end, the orientation and the arrow
// direction stay.
#include "edit/edit.h"
#include "edit/textentry.h"
#include "edit/undolist.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

#include <cstdlib>

// Changes a line's length in one drag, from button press to release. The press copies the line
// under the mouse into the old list and NewObject, blanks it on the screen and settles which end
// moves; each mouse move shifts that end, and the release snaps it and swaps the new line for the
// old one in the chart. MouseState keeps these steps in order, so moves and releases without a
// started stretch are ignored. During the drag ptLineStart is the fixed end and ptLineEnd the
// moving one, both in logical units, while the chart stores grid units.
INT16 StretchAxis = STRETCH_HORIZONTAL;
// The old line's rectangle in device units, kept from press to release: first it is blanked, and
// at the end it is joined to the area to repaint.
RECT rcStretchBefore = {0, 0, 0, 0};

static POINT StretchAreaPoint(HWND hWnd, LPARAM lParam) {
    // The casts keep the sign. With the mouse captured, a point left of or above the window is
    // negative: a low word of 0xFFFB is -5, not 65531.
    POINT point = {(INT16)LOWORD(lParam), (INT16)HIWORD(lParam)};
    ConvertPointDPtoLP(hWnd, &point);
    return point;
}

// The old line off the screen, arrowhead included: its rectangle painted in
// the window's background colour.
static void BlankStretchedLine(HWND hWnd) {
    HDC hDC = GetDC(hWnd);
    HBRUSH hBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    HBRUSH hOldBrush = (HBRUSH)SelectObject(hDC, hBrush);
    PatBlt(hDC, rcStretchBefore.left, rcStretchBefore.top, rcStretchBefore.right - rcStretchBefore.left,
           rcStretchBefore.bottom - rcStretchBefore.top, PATCOPY);
    // The brush must be out of the device context before it is deleted.
    SelectObject(hDC, hOldBrush);
    DeleteObject(hBrush);
    ReleaseDC(hWnd, hDC);
}

static void StartStretch(HWND hWnd, POINT point) {
    // The search needs grid units, while ChooseStretchEnd compares logical units, so the point is
    // kept in both forms.
    POINT ptGrid = point;
    PointToGrid(&ptGrid, xCell);
    Unwrap(hWnd);
    INT16 iObject = 0;
    if (!GetAndSaveOneObject(hWnd, ptGrid, &iObject, PICK_LINES)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: GetAndSaveOneObject\nModule: MouseStretch");
        ShowNoMemory(hWnd);
        return;
    }
    // The call succeeded but no line lies under the point; this is told to the user and MouseState
    // stays idle.
    if (iObject == 0) {
        MessageBox(hWnd,
                   "No object was found. Stretch_Line is used to change the length of lines. To modify rectangles, "
                   "circles, text, and decision objects, the Alter command should be used. To change the style of "
                   "lines, delete the line and draw a new one.",
                   szAppName, MB_OK);
        bSpaceButton = 0;
        return;
    }
    if (!CopyOldObjectToNew(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: CopyOldObjectToNew\nModule: MouseStretch");
        ShowNoMemory(hWnd);
        return;
    }
    // The rectangle has to be taken while NewObject is still in grid units, because ObjectFromGrid
    // then turns the object into logical units for the drag.
    rcStretchBefore = NewObject.rcBound;
    DeviceRectOfGrid(hWnd, &rcStretchBefore);
    ObjectFromGrid(&NewObject, xCell);
    BlankStretchedLine(hWnd);
    ChooseStretchEnd(point);
    DrawStretchLine(hWnd, &NewObject);
    // Set only after every step has succeeded, so a start that failed leaves later moves and the
    // release without effect.
    MouseState = MS_STRETCH;
    // Capture keeps the moves and the release coming when the mouse leaves the window. The release
    // uses the same test, so capture is given up only where it was taken.
    if (!bSpaceButton) SetCapture(hWnd);
}

void MouseStretch(HWND hWnd, UINT message, LPARAM lParam) {
    POINT point = StretchAreaPoint(hWnd, lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
            if (MouseState == MS_IDLE) StartStretch(hWnd, point);
            break;
        case WM_MOUSEMOVE:
            if (MouseState != MS_STRETCH) break;
            StretchLineTo(point);
            DrawRubberLine(hWnd);
            break;
        case WM_LBUTTONUP:
            if (MouseState != MS_STRETCH) break;
            // Only the final point is snapped to the cell grid; during the drag the end follows
            // the mouse freely.
            SnapPoint(&point, xCell);
            StretchLineTo(point);
            DrawRubberLine(hWnd);
            AddStretchedLine(hWnd);
            MouseState = MS_IDLE;
            if (!bSpaceButton) ReleaseCapture();
            break;
        default: break;
    }
}

// The end farther from the click stays; a tie moves pt2.
void ChooseStretchEnd(POINT point) {
    POINT pt1 = NewObject.pt1;
    POINT pt2 = NewObject.pt2;
    int nTo1, nTo2;
    // Equal y values make the line horizontal; any other line is treated as vertical. Distance is
    // measured along that axis alone: for a line from x 100 to x 300 and a click at 250, nTo1 is
    // 150 and nTo2 is 50, so pt2 moves and pt1 stays.
    if (pt1.y == pt2.y) {
        StretchAxis = STRETCH_HORIZONTAL;
        nTo1 = abs(point.x - pt1.x);
        nTo2 = abs(point.x - pt2.x);
    } else {
        StretchAxis = STRETCH_VERTICAL;
        nTo1 = abs(point.y - pt1.y);
        nTo2 = abs(point.y - pt2.y);
    }
    POINT ptFixed = pt1;
    POINT ptMoving = pt2;
    if (nTo2 > nTo1) {
        ptFixed = pt2;
        ptMoving = pt1;
    }
    ptLineStart = ptPrevStart = ptFixed;
    ptLineEnd = ptPrevEnd = ptMoving;
    NewObject.pt1 = ptFixed;
    NewObject.pt2 = ptMoving;
}

void StretchLineTo(POINT point) {
    // The line as it stood before this move is kept first, so that DrawRubberLine can work from
    // both the old and the new position.
    ptPrevStart = ptLineStart;
    ptPrevEnd = ptLineEnd;
    if (StretchAxis == STRETCH_VERTICAL)
        ptLineEnd.y = point.y;
    else
        ptLineEnd.x = point.x;
}

BOOL AddStretchedLine(HWND hWnd) {
    // The moving end was snapped onto the fixed one. The old line is still in the chart, as
    // nothing has been deleted yet, so a full repaint brings it back.
    if (ptLineEnd.x == ptLineStart.x && ptLineEnd.y == ptLineStart.y) {
        MessageBox(
            hWnd, "The stretched line now has a length of zero. This is not allowed so no change to the line was made.",
            szAppName, MB_OK);
        InvalidateRect(hWnd, NULL, TRUE);
        UpdateWindow(hWnd);
        return TRUE;
    }
    // Takes the old line out by the slot number that GetAndSaveOneObject recorded. The copy in the
    // old list remains for undo.
    if (!DeleteUndoObjects(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteUndoObjects\nModule: AddStretchedLine");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    POINT ptStart = ptLineStart;
    POINT ptEnd = ptLineEnd;
    PointToGrid(&ptStart, xCell);
    PointToGrid(&ptEnd, xCell);
    NewObject.pt1 = ptStart;
    NewObject.pt2 = ptEnd;
    SetLineRect(&NewObject);
    // Back in order; the arrow keeps its direction even when the moving end
    // passed the fixed one.
    INT16 t;
    // Stored lines run from left to right and from top to bottom, with grid y larger at the top.
    // If the moving end went from x 20 past a fixed 12 to 5, pt1 and pt2 hold 12 and 5 here and
    // become 5 and 12.
    if (NewObject.pt1.x > NewObject.pt2.x) {
        t = NewObject.pt1.x;
        NewObject.pt1.x = NewObject.pt2.x;
        NewObject.pt2.x = t;
    }
    if (NewObject.pt1.y < NewObject.pt2.y) {
        t = NewObject.pt1.y;
        NewObject.pt1.y = NewObject.pt2.y;
        NewObject.pt2.y = t;
    }
    AdjustArrows(hWnd, &NewObject);

    szObjectText[0] = '\0';
    INT16 iNewIndex = 0;
    if (!AddObject(hWnd, &hObjects, &hData, &NewObject, szObjectText, &CurHeader, &iNewIndex)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddObject\nModule: AddStretchedLine");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    // Records the slot of the new line, so that undo can find what the stretch put in.
    if (!AddUndoObjectNumber(hWnd, iNewIndex)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddUndoObjectNumber\nModule: AddStretchedLine");
        ShowNoMemory(hWnd);
        return FALSE;
    }
    AdjustChartLimits(hWnd);
    SetUndoState();
    bAlteredInChart = 1;
    KeepAlteredVersion();

    RECT rcNew = NewObject.rcBound;
    DeviceRectOfGrid(hWnd, &rcNew);
    RECT rcBoth;
    // Covers the places of both lines, so a shortened line leaves nothing behind.
    UnionRect(&rcBoth, &rcNew, &rcStretchBefore);
    InvalidateRect(hWnd, &rcBoth, TRUE);
    UpdateWindow(hWnd);
    return TRUE;
}

// Draws the bare line in the object's own pen, without its arrow. It expects end points in logical
// units, as ObjectFromGrid leaves them, and takes off the scroll origin itself. In this mapping
// mode one unit is .01 inch, which is also the unit of byPenWidth.
void DrawStretchLine(HWND hWnd, LPOBJECT lpObject) {
    HDC hDC = GetDC(hWnd);
    SetMapMode(hDC, MM_LOENGLISH);
    SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
    HPEN hPen = CreatePen(lpObject->byPenStyle, lpObject->byPenWidth, UnPackPenColor(hWnd, hDC, lpObject->byPenColor));
    HPEN hOldPen = (HPEN)SelectObject(hDC, hPen);
    MoveTo(hDC, lpObject->pt1.x - xOrigin, lpObject->pt1.y - yOrigin);
    LineTo(hDC, lpObject->pt2.x - xOrigin, lpObject->pt2.y - yOrigin);
    SelectObject(hDC, hOldPen);
    DeleteObject(hPen);
    ReleaseDC(hWnd, hDC);
}
