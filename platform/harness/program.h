// Runs the program in-process for a test: WinMain with a command line, its
// real message loop, and a script of steps that run one at a time whenever
// the loop (or a nested modal loop) has nothing else to do. After the last
// step the main window is destroyed, which ends the loop; Run returns
// WinMain's result.
#pragma once

#include "platform/win16.h"

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace harness {

class ProgramRun {
public:
    using Step = std::function<void()>;

    // Adds a step; steps run in order, each when the loop is next idle.
    ProgramRun& Then(Step step);
    // Adds a step that lets the loop run (timers, input) for the given time.
    ProgramRun& Wait(std::chrono::milliseconds duration);
    // Adds a step that lets the loop run until `done` is true or the time
    // is up; a timeout fails the test.
    ProgramRun& WaitUntil(std::function<bool()> done, std::chrono::milliseconds timeout, std::string what);

    // Starts WinMain. `hPrevInstance` stands for an earlier instance.
    int Run(const char* lpszCmdLine = "", HINSTANCE hPrevInstance = 0);

    // The main window of the program, once created (0 before).
    static HWND MainWindow();

private:
    void OnIdle();

    std::deque<Step> m_steps;
    bool m_finished = false;
};

// Lets the message loop run until every posted message and pending paint has
// been handled (from inside a step).
void DrainMessages();

}  // namespace harness
