// Runs the whole program in-process and watches what it does: every message
// box it shows (answered from a queue), and the messages its main window
// receives (through a subclass procedure, as any Windows program could).
#pragma once

#include "platform/dialog/message_box.h"
#include "platform/harness/program.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace shelltest {

struct Box {
    std::string caption;
    std::string text;
    UINT type;
};

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the message spy on the main window (call from a step).
    void Spy();
    int Count(UINT message, int wParam = -1) const;
    void ClearSeen() { seen().clear(); }
    bool SawBox(const std::string& text) const;

    harness::ProgramRun run;
    std::vector<Box> boxes;
    std::deque<int> answers;  // answers for the next boxes; IDOK/IDYES... default IDOK

public:
    static std::vector<Seen>& seen();
};

}  // namespace shelltest
