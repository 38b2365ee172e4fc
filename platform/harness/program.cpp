#include "platform/harness/program.h"

#include "platform/core/handles.h"
#include "platform/window/message_queue.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>

extern HWND hWnd;  // the program's main window

namespace harness {

ProgramRun& ProgramRun::Then(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
}

namespace {

// Runs the loop (Qt events and our messages) until `done` says stop; false
// when WM_QUIT arrived, which is put back for the program's own loop.
bool PumpUntil(const std::function<bool()>& done) {
    MSG msg;
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage((int)msg.wParam);
                return false;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return true;
}

}  // namespace

ProgramRun& ProgramRun::Wait(std::chrono::milliseconds duration) {
    return Then([duration] {
        QElapsedTimer timer;
        timer.start();
        PumpUntil([&] { return timer.elapsed() >= duration.count(); });
    });
}

ProgramRun& ProgramRun::WaitUntil(std::function<bool()> done, std::chrono::milliseconds timeout, std::string what) {
    return Then([done = std::move(done), timeout, what = std::move(what)] {
        QElapsedTimer timer;
        timer.start();
        bool timedOut = false;
        PumpUntil([&] {
            if (done()) return true;
            timedOut = timer.elapsed() > timeout.count();
            return timedOut;
        });
        if (timedOut) ADD_FAILURE() << "timed out waiting for " << what;
    });
}

void ProgramRun::OnIdle() {
    if (!m_steps.empty()) {
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
        // Wakes the loop so that it comes back here for the next step even
        // when this one posted nothing.
        PostMessage(IsWindow(hWnd) ? hWnd : 0, WM_NULL, 0, 0);
        return;
    }
    if (!m_finished) {
        m_finished = true;
        if (IsWindow(hWnd))
            DestroyWindow(hWnd);
        else
            PostQuitMessage(0);
    }
}

int ProgramRun::Run(const char* lpszCmdLine, HINSTANCE hPrevInstance) {
    platform::SetIdleHook([this] { OnIdle(); });
    std::string cmdline = lpszCmdLine ? lpszCmdLine : "";
    int result = WinMain(platform::ProgramInstance(), hPrevInstance, cmdline.data(), SW_SHOWNORMAL);
    platform::SetIdleHook(nullptr);
    // Steps never reached mean the program ended early.
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " script steps did not run";
    return result;
}

HWND ProgramRun::MainWindow() { return hWnd; }

void DrainMessages() {
    MSG msg;
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) return;
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            return;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace harness
