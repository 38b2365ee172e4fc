/*
 * Gives the dialog and control tests an owner window, two dialog templates and helpers that drive
 * them through real Qt input. SetUp clears the shared log, installs the templates and creates the
 * owner; TearDown takes them away again. RunDialog blocks in DialogBox, so a test acts on the open
 * dialog from the whenOpen callback, which the dialog hook calls. TestDialogProc and OwnerProc
 * write what they receive to the one log that the tests inspect. After input, the queue has to be
 * drained, by Pump for plain windows and by DrainDialog for dialogs, before results are checked.
 */
#include "dialog_fixture.h"

#include "platform/dialog/dialog_hook.h"
#include "platform/harness/dialog_script.h"
#include "platform/resource/resource_types.h"
#include "platform/window/pointer_params.h"
#include "platform/window/window_record.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

namespace dlgtest {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The order matters, since Tab and the arrow keys follow it. A WS_GROUP style starts a group that
// runs to the next one, so the three options form one group that ends at the check box, and only
// its first member carries WS_TABSTOP.
const platform::res::ControlDef kTestBoxControls[] = {
    {"STATIC", "&Name:", kNameLabel, kChild | SS_LEFT, 4, 4, 30, 8},
    {"EDIT", "", kNameEdit, kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 40, 4, 100, 12},
    {"BUTTON", "Option &A", kRadioA, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, 20, 60, 10},
    {"BUTTON", "Option &B", kRadioB, kChild | BS_AUTORADIOBUTTON, 4, 30, 60, 10},
    {"BUTTON", "Option &C", kRadioC, kChild | BS_AUTORADIOBUTTON, 4, 40, 60, 10},
    {"BUTTON", "Chec&k", kCheck, kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 4, 52, 60, 10},
    {"LISTBOX", "", kList, kChild | LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 80, 20, 60,
     40},
    {"BUTTON", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 150, 4, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, kChild | BS_PUSHBUTTON | WS_TABSTOP, 150, 22, 40, 14},
    {"BUTTON", "&Help", kHelp, kChild | BS_PUSHBUTTON | WS_TABSTOP, 150, 40, 40, 14},
    {"STATIC", "", kDirLabel, kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP, 4, 70, 180, 8},
    {"LISTBOX", "", kDirList, kChild | LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 4, 80, 100, 36},
};

// These radio buttons are not the automatic kind: a click only sends WM_COMMAND, and moving the
// mark is left to the test's command handler.
const platform::res::ControlDef kTextBoxControls[] = {
    {"EDIT", "", kText, kChild | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VSCROLL,
     4, 4, 120, 40},
    {"BUTTON", "Left", kLeft, kChild | BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, 50, 40, 10},
    {"BUTTON", "Center", kCenter, kChild | BS_RADIOBUTTON, 4, 60, 40, 10},
    {"STATIC", "", kSample, kChild | SS_BLACKFRAME | WS_GROUP, 130, 4, 60, 40},
    {"BUTTON", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 130, 50, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, kChild | BS_PUSHBUTTON | WS_TABSTOP, 130, 68, 40, 14},
    {"BUTTON", "&Help", kHelp, kChild | BS_PUSHBUTTON | WS_TABSTOP, 130, 86, 40, 14},
};

constexpr DWORD kDialogStyle = WS_POPUP | DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;

const platform::res::DialogDef kDialogs[] = {
    {"TESTBOX", 0, kDialogStyle, 10, 10, 200, 120, "Test Box", nullptr, 0, nullptr, kTestBoxControls,
     std::size(kTestBoxControls)},
    {"TEXTBOX", 0, kDialogStyle, 10, 10, 200, 104, "Entering the Text", nullptr, 0, nullptr, kTextBoxControls,
     std::size(kTextBoxControls)},
};

// Only dialogs are supplied; the other kinds of resource are null with a count of 0. It is handed
// over by address, so it has to outlive every test that uses it.
const platform::res::ResourceBundle kBundle = {nullptr, 0, nullptr, 0, nullptr, 0, kDialogs, std::size(kDialogs),
                                               nullptr, 0};

// The command handler of the current RunDialog call. There is only one, so another dialog run
// through TestDialogProc meanwhile shares it, and a nested RunDialog replaces it.
std::function<void(HWND, int, WORD)> g_onCommand;

// Logs every message before looking at it. WM_INITDIALOG returns TRUE, which lets the dialog set
// the focus to its default control, the one logged from wParam. WM_COMMAND carries the id in
// wParam and the notification code in the high word of lParam.
BOOL TestDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogTest::Log().messages.push_back(message);
    switch (message) {
        case WM_INITDIALOG: DialogTest::Log().initFocusParam = wParam; return TRUE;
        case WM_COMMAND:
            DialogTest::Log().commands.push_back({wParam, HIWORD(lParam)});
            // A handler replaces the default closing altogether: with one set, OK, Cancel and Help
            // no longer end the dialog unless the handler calls EndDialog.
            if (g_onCommand)
                g_onCommand(hDlg, wParam, HIWORD(lParam));
            else if (wParam == IDOK || wParam == IDCANCEL || wParam == kHelp)
                EndDialog(hDlg, wParam);
            return TRUE;
        default: return FALSE;
    }
}

// Records notifications from controls placed directly on the owner, in the same form as
// TestDialogProc, so one counting helper serves both. WM_TIMER is logged and still passed on.
LRESULT OwnerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        DialogTest::Log().commands.push_back({wParam, HIWORD(lParam)});
        return 0;
    }
    if (message == WM_TIMER) DialogTest::Log().messages.push_back(WM_TIMER);
    return DefWindowProc(hWnd, message, wParam, lParam);
}

}  // namespace

// A function-local static, so the window procedures, which have no fixture object at hand, write
// to the same log that the tests read.
DialogLog& DialogTest::Log() {
    static DialogLog log;
    return log;
}

void DialogTest::SetUp() {
    Log() = {};
    platform::res::UseResourceBundle(&kBundle);
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "DialogTestOwner";
    // TearDown does not unregister the class, so each later test registers the same name again.
    // The result is not checked; the assertion on the created window is what decides.
    RegisterClass(&wc);
    m_owner = CreateWindow("DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 640, 480, 0, 0,
                           wc.hInstance, nullptr);
    ASSERT_NE(m_owner, 0);
    Pump();
}

void DialogTest::TearDown() {
    platform::SetDialogHook(nullptr);
    g_onCommand = nullptr;
    // A test may already have destroyed the owner itself. The templates are withdrawn only after
    // the window is gone.
    if (IsWindow(m_owner)) DestroyWindow(m_owner);
    platform::res::UseResourceBundle(nullptr);
}

// Does not return until something calls EndDialog, whose value becomes the result. whenOpen, or
// input it causes, must therefore lead to the dialog being closed, or the test hangs.
int DialogTest::RunDialog(const char* name, std::function<void(HWND)> whenOpen,
                          std::function<void(HWND, int, WORD)> onCommand) {
    g_onCommand = std::move(onCommand);
    platform::SetDialogHook([whenOpen](HWND hDlg, const char*) {
        platform::SetDialogHook(nullptr);  // nested dialogs and boxes run on their own
        if (whenOpen) whenOpen(hDlg);
    });
    // The instance made here must stay valid for as long as the dialog can call it, so it is freed
    // only after DialogBox has returned.
    FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(TestDialogProc), GetModuleHandle(nullptr));
    const int result = DialogBox(GetModuleHandle(nullptr), name, m_owner, proc);
    FreeProcInstance(proc);
    return result;
}

// Alternates between Qt's events and the message queue, since handling one can create work in the
// other; three rounds let such chains settle without risking an endless loop.
void DialogTest::Pump() {
    MSG msg;
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit message is put back with its exit code for the loop it was meant for.
                // Returning at once is essential, as the inner loop would otherwise fetch it again
                // and again.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

// For things that need real time to pass, such as timers. The time is checked only between rounds,
// so the call can last somewhat longer than asked.
void DialogTest::PumpFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        Pump();
    }
}

// Gives null when the handle has no window record, so callers check before sending input.
QWidget* WidgetOf(HWND hWnd) {
    platform::Window* w = platform::FindWindowRecord(hWnd);
    return w ? w->widget.data() : nullptr;
}

// The key goes to whichever control has the focus, as from a real keyboard; hDlg only says which
// dialog's messages to drain. A failed assertion leaves this helper, not the calling test.
void KeyToDialog(HWND hDlg, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = WidgetOf(GetFocus());
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
    harness::DrainDialog(hDlg);
}

void TypeToDialog(HWND hDlg, const char* text) {
    for (const char* p = text; *p; ++p) {
        // Looked up anew for each character, because handling the previous one may have moved the
        // focus.
        QWidget* target = WidgetOf(GetFocus());
        ASSERT_NE(target, nullptr);
        // The cast keeps bytes above 0x7F from turning negative, so 0xE9 becomes the character
        // U+00E9.
        QTest::keyClicks(target, QString(QChar(static_cast<unsigned char>(*p))));
        harness::DrainDialog(hDlg);
    }
}

// Asks for the length first and adds one for the terminator, then cuts the string to the count
// actually copied: "abc" needs a buffer of 4 and ends up with size 3.
std::string TextOf(HWND hWnd) {
    const int length = static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int got = static_cast<int>(
        SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(length + 1), platform::PointerToParam(text.data())));
    text.resize(static_cast<size_t>(got));
    return text;
}

// Entries come back in index order, so a comparison with the result also checks where a sorted
// list has placed them. An empty list gives an empty vector.
std::vector<std::string> EntriesOf(HWND hList) {
    std::vector<std::string> entries;
    const int count = static_cast<int>(SendMessage(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char buffer[256] = {};
        SendMessage(hList, LB_GETTEXT, static_cast<WPARAM>(i), platform::PointerToParam(buffer));
        entries.emplace_back(buffer);
    }
    return entries;
}

}  // namespace dlgtest
