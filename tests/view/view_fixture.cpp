/*
 * Counts the messages reaching the main window by putting a procedure in front of its own, and
 * builds and measures charts for the tests. Spy has to come before Count: its first call installs
 * CountingProc and keeps the old procedure in g_oldProc, and each call empties the shared list
 * that Count searches. CountingProc records a message before passing it on, so the program behaves
 * as usual.
 */
#include "tests/view/view_fixture.h"

#include "render/render.h"
#include "shell/shell.h"

namespace viewtest {
namespace {

FARPROC g_oldProc = nullptr;
std::vector<UINT>& Seen() {
    static std::vector<UINT> messages;
    return messages;
}

LRESULT CountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Seen().push_back(message);
    return CallWindowProc(g_oldProc, hWnd, message, wParam, lParam);
}

}  // namespace

void ViewTest::Spy() {
    // Installed once: a second install would save CountingProc as its own old procedure, and it
    // would call itself without end.
    if (!g_oldProc) {
        FARPROC lpSpy = MakeProcInstance((FARPROC)CountingProc, 0);
        g_oldProc = LongToProc(SetWindowLong(Main(), GWL_WNDPROC, ProcToLong(lpSpy)));
    }
    Seen().clear();
}

// The position a bar shows for a view position: the bar keeps it within
// its range.
int ViewTest::BarPosFor(int nBar, int nPos) {
    int nMin, nMax;
    GetScrollRange(Main(), nBar, &nMin, &nMax);
    // In a range from -100 to 100, position 130 gives 100.
    return nPos < nMin ? nMin : nPos > nMax ? nMax : nPos;
}

int ViewTest::Count(UINT message) const {
    int n = 0;
    for (UINT m : Seen()) n += m == message;
    return n;
}

void ViewTest::AddObjectAt(int left, int top, int right, int bottom) {
    OBJECT object = {};
    object.byClass = RECTANGLE;
    object.byType = 10;     // the plain rectangle
    object.byPenStyle = 0;  // PS_SOLID
    object.byPenWidth = 1;
    object.byPenColor = 20;
    object.byFillPenWidth = 3;
    object.byTextMag = 1;
    SetRect(&object.rcBound, left, top, right, bottom);
    // The midpoint of the bounds: 20 and 30 give 25.
    object.pt1.x = (INT16)((left + right) / 2);
    object.pt1.y = (INT16)((top + bottom) / 2);
    INT16 index = 0;
    ASSERT_TRUE(AddObject(Main(), &hObjects, &hData, &object, (LPSTR) "", &CurHeader, &index));
}

INT16 ViewTest::ClientWidthLP() {
    RECT rc;
    GetClientRect(Main(), &rc);
    INT16 w = rc.right;
    // Converted in place, from device to logical units.
    ConvertXDistanceDtoL(Main(), &w);
    return w;
}

INT16 ViewTest::ClientHeightLP() {
    RECT rc;
    GetClientRect(Main(), &rc);
    INT16 h = rc.bottom;
    ConvertYDistanceDtoL(Main(), &h);
    return h;
}

std::vector<UINT> ViewTest::HighlightedPositions() {
    std::vector<UINT> result;
    HMENU hBar = GetMenu(Main());
    for (int pos = 0; pos < GetMenuItemCount(hBar); ++pos)
        if (GetMenuState(hBar, pos, MF_BYPOSITION) & MF_HILITE) result.push_back(pos);
    return result;
}

}  // namespace viewtest
