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

void ShellTest::SetUp() {
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRecord& r) {
        boxes.push_back({r.caption, r.text, r.type});
        if (answers.empty()) return IDOK;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    });
}

void ShellTest::TearDown() { platform::SetMessageBoxHandler(nullptr); }

void ShellTest::Spy() {
    HWND hMain = harness::ProgramRun::MainWindow();
    FARPROC lpSpy = MakeProcInstance((FARPROC)RecordingProc, 0);
    g_oldProc = LongToProc(SetWindowLong(hMain, GWL_WNDPROC, ProcToLong(lpSpy)));
    seen().clear();
}

int ShellTest::Count(UINT message, int wParam) const {
    int n = 0;
    for (const auto& s : seen())
        if (s.message == message && (wParam < 0 || s.wParam == (WPARAM)wParam)) ++n;
    return n;
}

bool ShellTest::SawBox(const std::string& text) const {
    for (const auto& b : boxes)
        if (b.text == text) return true;
    return false;
}

}  // namespace shelltest
