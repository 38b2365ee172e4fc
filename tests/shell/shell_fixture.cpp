/*
 * Puts a recording procedure in front of the main window's own, which still handles every message
 * afterwards, so that a test can count what arrived.
 */
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

FARPROC g_oldProc = nullptr;

}  // namespace

std::vector<Seen>& ShellTest::seen() {
    static std::vector<Seen> record;
    return record;
}

static LRESULT RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ShellTest::seen().push_back({message, wParam, lParam});
    return CallWindowProc(g_oldProc, hWnd, message, wParam, lParam);
}

void ShellTest::Spy() {
    HWND hMain = harness::ProgramRun::MainWindow();
    FARPROC lpSpy = MakeProcInstance((FARPROC)RecordingProc, 0);
    g_oldProc = LongToProc(SetWindowLong(hMain, GWL_WNDPROC, ProcToLong(lpSpy)));
    // The record is static and outlives a test, so it is emptied here.
    seen().clear();
}

// A negative wParam matches any value.
int ShellTest::Count(UINT message, int wParam) const {
    int n = 0;
    for (const auto& s : seen())
        if (s.message == message && (wParam < 0 || s.wParam == (WPARAM)wParam)) ++n;
    return n;
}

}  // namespace shelltest
