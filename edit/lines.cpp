// Line mode: a horizontal or vertical line dragged from its start to its
// head with a rubber band, and the arrow rule that keeps one arrowhead at
// the end of a path drawn as several lines.
#include "edit/edit.h"
#include "edit/textentry.h"
#include "edit/undolist.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "model/toggles.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

POINT ptLineStart = {0, 0};
POINT ptLineEnd = {0, 0};
POINT ptPrevStart = {0, 0};
POINT ptPrevEnd = {0, 0};

void DeviceRectOfGrid(HWND hWnd, LPRECT lpRect) {
    ConvertRectGridtoDP(hWnd, lpRect);
    if (lpRect->top > lpRect->bottom) {
        INT16 t = lpRect->top;
        lpRect->top = lpRect->bottom;
        lpRect->bottom = t;
    }
    if (lpRect->left > lpRect->right) {
        INT16 t = lpRect->left;
        lpRect->left = lpRect->right;
        lpRect->right = t;
    }
}

static POINT LineAreaPoint(HWND hWnd, LPARAM lParam) {
    POINT point = {(INT16)LOWORD(lParam), (INT16)HIWORD(lParam)};
    ConvertPointDPtoLP(hWnd, &point);
    return point;
}

void MouseLine(HWND hWnd, UINT message, LPARAM lParam) {
    POINT point = LineAreaPoint(hWnd, lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
            if (MouseState != MS_IDLE) return;
            SnapPoint(&point, xCell);
            ptLineStart = ptLineEnd = ptPrevStart = ptPrevEnd = point;
            MouseState = MS_LINE;
            Unwrap(hWnd);
            if (!bSpaceButton) SetCapture(hWnd);
            break;
        case WM_MOUSEMOVE:
            if (MouseState != MS_LINE) return;
            ConstrainLine(point);
            DrawRubberLine(hWnd);
            break;
        case WM_LBUTTONUP:
            if (MouseState != MS_LINE) return;
            SnapPoint(&point, xCell);
            ConstrainLine(point);
            DrawRubberLine(hWnd);
            AddCurrentLine(hWnd);
            MouseState = MS_IDLE;
            if (!bSpaceButton) ReleaseCapture();
            break;
        default: break;
    }
}

// A tie is vertical.
void ConstrainLine(POINT point) {
    ptPrevStart = ptLineStart;
    ptPrevEnd = ptLineEnd;
    int dx = abs(ptLineStart.x - point.x);
    int dy = abs(ptLineStart.y - point.y);
    if (dx > dy) {
        ptLineEnd.x = point.x;
        ptLineEnd.y = ptLineStart.y;
    } else {
        ptLineEnd.x = ptLineStart.x;
        ptLineEnd.y = point.y;
    }
}

// The first stroke takes the band drawn last time away, the second draws
// the new one; NOT-XOR makes both the same operation.
void DrawRubberLine(HWND hWnd) {
    HDC hDC = GetDC(hWnd);
    SetMapMode(hDC, MM_LOENGLISH);
    SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    int nOldRop = SetROP2(hDC, R2_NOTXORPEN);
    HPEN hPen = CreatePen(NewObject.byPenStyle, NewObject.byPenWidth, UnPackPenColor(hWnd, hDC, NewObject.byPenColor));
    HPEN hOldPen = (HPEN)SelectObject(hDC, hPen);
    MoveTo(hDC, ptPrevStart.x - xOrigin, ptPrevStart.y - yOrigin);
    LineTo(hDC, ptPrevEnd.x - xOrigin, ptPrevEnd.y - yOrigin);
    MoveTo(hDC, ptLineStart.x - xOrigin, ptLineStart.y - yOrigin);
    LineTo(hDC, ptLineEnd.x - xOrigin, ptLineEnd.y - yOrigin);
    SetROP2(hDC, nOldRop);
    SelectObject(hDC, hOldPen);
    DeleteObject(hPen);
    ReleaseDC(hWnd, hDC);
}

void SetLineRect(LPOBJECT lpObject) {
    POINT pt1 = lpObject->pt1;
    POINT pt2 = lpObject->pt2;
    if (pt2.x > pt1.x || pt2.y < pt1.y)
        SetRect(&lpObject->rcBound, pt1.x - 1, pt1.y + 1, pt2.x + 1, pt2.y - 1);
    else
        SetRect(&lpObject->rcBound, pt2.x - 1, pt2.y + 1, pt1.x + 1, pt1.y - 1);
}

// pt1 left or upper end, pt2 right or lower end; byStyle the direction the
// line was drawn in, which is where its head is.
static void OrderLineEnds(LPOBJECT lpLine) {
    INT16 t;
    if (lpLine->pt1.x < lpLine->pt2.x) {
        lpLine->byStyle = ARROWRIGHT;
    } else {
        t = lpLine->pt1.x;
        lpLine->pt1.x = lpLine->pt2.x;
        lpLine->pt2.x = t;
        if (lpLine->pt1.x != lpLine->pt2.x) lpLine->byStyle = ARROWLEFT;
    }
    if (lpLine->pt1.y > lpLine->pt2.y) {
        lpLine->byStyle = ARROWDOWN;
    } else {
        t = lpLine->pt1.y;
        lpLine->pt1.y = lpLine->pt2.y;
        lpLine->pt2.y = t;
        if (lpLine->pt1.y != lpLine->pt2.y) lpLine->byStyle = ARROWUP;
    }
}

void AddCurrentLine(HWND hWnd) {
    if (ptLineEnd.x == ptLineStart.x && ptLineEnd.y == ptLineStart.y) return;
    POINT ptStart = ptLineStart;
    POINT ptEnd = ptLineEnd;
    PointToGrid(&ptStart, xCell);
    PointToGrid(&ptEnd, xCell);

    OBJECT Line;
    memset(&Line, 0, sizeof(Line));
    Line.pt1 = ptStart;
    Line.pt2 = ptEnd;
    SetLineRect(&Line);
    Line.byClass = LINE;
    Line.dwTextOffset = 0;
    Line.byType = NewObject.byType;
    Line.byTextMag = NewObject.byTextMag;
    Line.byPenStyle = NewObject.byPenStyle;
    Line.byPenWidth = NewObject.byPenWidth;
    Line.byPenColor = NewObject.byPenColor;
    Line.byFillPenWidth = NewObject.byFillPenWidth;
    OrderLineEnds(&Line);

    AdjustArrows(hWnd, &Line);
    ClearUndoLists(hWnd);
    szObjectText[0] = '\0';
    if (!AddObjectToBigAndOldList(hWnd, &Line, szObjectText)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: AddObjectToBigAndOldList\nModule: AddCurrentLine");
        ShowNoMemory(hWnd);
        ClearUndoState();
        return;
    }
    SetUndoState();
    AdjustChartLimits(hWnd);

    RECT rc = Line.rcBound;
    DeviceRectOfGrid(hWnd, &rc);
    InflateRect(&rc, 1, 1);
    InvalidateRect(hWnd, &rc, TRUE);
    UpdateWindow(hWnd);
}

static BOOL SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }
static BOOL RightOrDown(int s) { return s == ARROWRIGHT || s == ARROWDOWN; }
static BOOL LeftOrUp(int s) { return s == ARROWLEFT || s == ARROWUP; }

// The four pairings of ends, each tested on its own: a reason to remove
// N's arrow counts in *lpnRemoveN, one to remove O's in *lpnRemoveO.
static void ApplyArrowRules(const OBJECT* lpN, const OBJECT* lpO, int* lpnRemoveN, int* lpnRemoveO) {
    int n = lpN->byStyle;
    int o = lpO->byStyle;
    if (SamePoint(lpN->pt1, lpO->pt1)) {
        if (n == ARROWRIGHT && o == ARROWUP) (*lpnRemoveO)++;
        if (n == ARROWLEFT && (o == ARROWDOWN || o == NOARROW)) (*lpnRemoveN)++;
        if (n == ARROWDOWN && o == ARROWLEFT) (*lpnRemoveO)++;
        if (n == ARROWUP && (o == ARROWRIGHT || o == NOARROW)) (*lpnRemoveN)++;
    }
    if (SamePoint(lpN->pt1, lpO->pt2)) {
        if (RightOrDown(n) && RightOrDown(o)) (*lpnRemoveO)++;
        if (LeftOrUp(n) && (LeftOrUp(o) || o == NOARROW)) (*lpnRemoveN)++;
    }
    if (SamePoint(lpN->pt2, lpO->pt1)) {
        if (RightOrDown(n) && (RightOrDown(o) || o == NOARROW)) (*lpnRemoveN)++;
        if (LeftOrUp(n) && LeftOrUp(o)) (*lpnRemoveO)++;
    }
    if (SamePoint(lpN->pt2, lpO->pt2)) {
        if (n == ARROWRIGHT && (o == ARROWUP || o == NOARROW)) (*lpnRemoveN)++;
        if (n == ARROWLEFT && o == ARROWDOWN) (*lpnRemoveO)++;
        if (n == ARROWDOWN && (o == ARROWLEFT || o == NOARROW)) (*lpnRemoveN)++;
        if (n == ARROWUP && o == ARROWRIGHT) (*lpnRemoveO)++;
    }
}

static void RemoveArrow(HWND hWnd, LPOBJECT lpLine) {
    RECT rc = lpLine->rcBound;
    lpLine->byStyle = NOARROW;
    DeviceRectOfGrid(hWnd, &rc);
    InvalidateRect(hWnd, &rc, TRUE);
}

// The rules between the line N and the line in slot i, the removal of i's
// head done at once and a reason to remove N's counted in *lpnRemoveN.
static void AdjustArrowsWith(HWND hWnd, LPOBJECT lpObjects, LPOBJECT lpObject, int i, int* lpnRemoveN) {
    LPOBJECT lpO = &lpObjects[i];
    if (lpO->byClass != LINE) return;
    if (SamePoint(lpO->pt1, lpObject->pt1) && SamePoint(lpO->pt2, lpObject->pt2)) return;
    if (lpO->pt1.x == 0 && lpO->pt1.y == 0 && lpO->pt2.x == 0 && lpO->pt2.y == 0) return;
    int nRemoveO = 0;
    ApplyArrowRules(lpObject, lpO, lpnRemoveN, &nRemoveO);
    if (nRemoveO) RemoveArrow(hWnd, lpO);
}

// Whether the rules can apply to N at all: a line without a head or a shape
// (whose byStyle is 14, 15 or 16) has none to keep or lose.
static BOOL HasArrowRules(LPOBJECT lpObject) {
    return bAutoArrows && (RightOrDown(lpObject->byStyle) || LeftOrUp(lpObject->byStyle));
}

void AdjustArrows(HWND hWnd, LPOBJECT lpObject) {
    if (!HasArrowRules(lpObject)) return;
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: AdjustArrows");
        ShowNoMemory(hWnd);
        return;
    }
    int nRemoveN = 0;
    for (int i = 1; i < CurHeader.NumberOfObjects; i++) AdjustArrowsWith(hWnd, lpObjects, lpObject, i, &nRemoveN);
    if (nRemoveN) RemoveArrow(hWnd, lpObject);
    GlobalUnlock(hObjects);
}

// A point as one number, for looking ends up.
static DWORD PointKey(POINT pt) { return ((DWORD)(WORD)pt.x << 16) | (WORD)pt.y; }

typedef std::vector<std::pair<DWORD, int>> LINEENDS;

// Both ends of every line with its slot, ordered by point and slot.
static void ListLineEnds(LPOBJECT lpObjects, LINEENDS* lpEnds) {
    for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
        if (lpObjects[i].byClass != LINE) continue;
        lpEnds->push_back({PointKey(lpObjects[i].pt1), i});
        lpEnds->push_back({PointKey(lpObjects[i].pt2), i});
    }
    std::sort(lpEnds->begin(), lpEnds->end());
}

// The slots of the lines with an end at either end of N, in slot order:
// the only lines the rules can pair N with.
static void LinesMeeting(const LINEENDS& Ends, LPOBJECT lpObject, std::vector<int>* lpSlots) {
    lpSlots->clear();
    for (POINT pt : {lpObject->pt1, lpObject->pt2}) {
        auto it = std::lower_bound(Ends.begin(), Ends.end(), std::make_pair(PointKey(pt), 0));
        for (; it != Ends.end() && it->first == PointKey(pt); ++it) lpSlots->push_back(it->second);
    }
    std::sort(lpSlots->begin(), lpSlots->end());
    lpSlots->erase(std::unique(lpSlots->begin(), lpSlots->end()), lpSlots->end());
}

// AdjustArrows for every undo object; the ends of the chart's lines are
// looked up instead of read through for each one. The rules change only
// heads, never ends, so the list stays true throughout.
void AdjustUndoListArrows(HWND hWnd) {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: AdjustUndoListArrows");
        ShowNoMemory(hWnd);
        return;
    }
    INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
    if (lpNumbers == NULL) {
        GlobalUnlock(hObjects);
        ReportDiagnostic(hWnd, "lpNumbers = NULL\nFunction: GlobalLock\nModule: AdjustUndoListArrows");
        ShowNoMemory(hWnd);
        return;
    }
    LINEENDS Ends;
    std::vector<int> Slots;
    if (bAutoArrows) ListLineEnds(lpObjects, &Ends);
    for (int k = 1; k < UndoObjectNumbersSize; k++) {
        int iObject = lpNumbers[k];
        if (iObject < 1 || iObject >= CurHeader.NumberOfObjects) continue;
        LPOBJECT lpObject = &lpObjects[iObject];
        if (!HasArrowRules(lpObject)) continue;
        // The lock AdjustArrows takes for each object, kept for its failure.
        LPOBJECT lpLocked = (LPOBJECT)GlobalLock(hObjects);
        if (lpLocked == NULL) {
            ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: AdjustArrows");
            ShowNoMemory(hWnd);
            continue;
        }
        int nRemoveN = 0;
        LinesMeeting(Ends, lpObject, &Slots);
        for (int i : Slots) AdjustArrowsWith(hWnd, lpLocked, lpObject, i, &nRemoveN);
        if (nRemoveN) RemoveArrow(hWnd, lpObject);
        GlobalUnlock(hObjects);
    }
    GlobalUnlock(hUndoNumbers);
    GlobalUnlock(hObjects);
}
