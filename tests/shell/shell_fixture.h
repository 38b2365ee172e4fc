// Runs the whole program in-process and watches what it does: every message
// box it shows (answered from a queue), and the messages its main window
// receives (through a subclass procedure, as any Windows program could).
#pragma once

#include "tests/support/program_test.h"

#include <vector>

namespace shelltest {

using testsupport::Box;

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class ShellTest : public testsupport::ProgramTest {
protected:
    // Installs the message spy on the main window (call from a step).
    void Spy();
    int Count(UINT message, int wParam = -1) const;
    void ClearSeen() { seen().clear(); }

public:
    static std::vector<Seen>& seen();
};

}  // namespace shelltest
