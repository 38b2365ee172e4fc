/*
 * Starts the emulated system on top of the Qt application and answers the desktop's request to end
 * the session. InitializeSystem connects that request to QueryEndSession, which asks the top-level
 * windows in turn and cancels the logout if one refuses.
 */
#include "platform/window/system.h"

#include "platform/window/input_filter.h"
#include "platform/window/input_state.h"
#include "platform/window/session.h"
#include "platform/window/window_table.h"

#include <QApplication>
#include <QSessionManager>

namespace platform {

bool QueryEndSession() {
    std::vector<HWND> asked;
    bool mayEnd = true;
    for (HWND hwnd : AllWindows()) {
        // A handler run by an earlier SendMessage may have destroyed this window, so the handle is
        // looked up afresh.
        Window* w = FindWindowRecord(hwnd);
        if (!w || !IsTopLevelWindow(*w) || w->destroying) continue;
        // Noted before the answer is known, so the window that refuses is told the outcome too.
        asked.push_back(hwnd);
        if (SendMessage(hwnd, WM_QUERYENDSESSION, 0, 0) == 0) {
            mayEnd = false;
            break;
        }
    }
    // Those asked hear how it ended (FALSE: the session goes on).
    for (HWND hwnd : asked)
        if (FindWindowRecord(hwnd)) SendMessage(hwnd, WM_ENDSESSION, mayEnd ? TRUE : FALSE, 0);
    return mayEnd;
}

void InitializeSystem() {
    RunStartupHooks();
    // Set only once an application exists, so a call made too early can be repeated.
    static bool done = false;
    if (done) return;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    done = true;
    app->setQuitOnLastWindowClosed(false);  // the program's loop decides when to end
    SetMessageBeep([] {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
    });
    InstallInputFilter();
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager& manager) {
        if (!QueryEndSession()) manager.cancel();
    });
}

}  // namespace platform
