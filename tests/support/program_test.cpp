/*
 * Routes the program's message boxes into the fixture, which records each one and then answers it
 * from the queue, and forwards chart and dialog reads to the shared helpers.
 */
#include "tests/support/program_test.h"

#include "platform/dialog/message_box.h"
#include "tests/support/chart_access.h"
#include "tests/support/dialog_items.h"

namespace testsupport {

void ProgramTest::SetUp() {
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRecord& r) {
        boxes.push_back({r.caption, r.text, r.type});
        if (answers.empty()) return IDOK;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    });
}

// The handler holds a pointer to this fixture, so it must not outlive the test.
void ProgramTest::TearDown() { platform::SetMessageBoxHandler(nullptr); }

void ProgramTest::Command(WORD id) {
    // SendMessage returns once the command is handled; the drain then runs what it posted.
    SendMessage(Main(), WM_COMMAND, id, 0);
    harness::DrainMessages();
}

OBJECT ProgramTest::ChartObject(int iSlot) { return testsupport::ChartObject(iSlot); }

std::string ProgramTest::ChartText(int iSlot) { return testsupport::ChartText(iSlot); }

std::string ProgramTest::ItemText(HWND hDlg, int id) { return testsupport::ItemText(hDlg, id); }

int ProgramTest::CountBoxes(const std::string& text) const {
    int n = 0;
    for (const Box& b : boxes) n += b.text == text;
    return n;
}

}  // namespace testsupport
