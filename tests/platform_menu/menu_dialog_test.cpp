// A drop-down item chosen with the keyboard opens a modal dialog: the key
// that chose it belongs to the menu, and everything typed into the dialog
// afterwards arrives there.
#include "platform/core/handles.h"
#include "platform/dialog/dialog_hook.h"
#include "platform/harness/dialog_script.h"
#include "platform/menu/menu_session.h"
#include "platform/resource/resource_types.h"
#include "platform/window/pointer_params.h"
#include "platform/window/window_record.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <ostream>
#include <string>

namespace menutest {
namespace {

using platform::res::ControlDef;
using platform::res::DialogDef;
using platform::res::MenuDef;
using platform::res::MenuItemDef;

enum : WORD { kNewFile = 501, kSaveAs = 502, kNameEdit = 510 };

const MenuItemDef kBarItems[] = {
    {"&File", 0, MF_POPUP, 0},
    {"&New", kNewFile, 0, 1},
    {"Save &As...", kSaveAs, 0, 1},
    {"&Quick Save", kSaveAs, 0, 0},  // a command item on the bar itself
};
const MenuDef kMenus[] = {{"SaveMenu", 0, kBarItems, std::size(kBarItems)}};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const ControlDef kSaveControls[] = {
    {"EDIT", "", kNameEdit, kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 4, 4, 100, 12},
    {"BUTTON", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 110, 4, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, kChild | BS_PUSHBUTTON | WS_TABSTOP, 110, 22, 40, 14},
};
const DialogDef kDialogs[] = {
    {"SAVEAS", 0, WS_POPUP | DS_MODALFRAME | WS_CAPTION | WS_SYSMENU, 10, 10, 160, 50, "Save As", nullptr, 0, nullptr,
     kSaveControls, std::size(kSaveControls)},
};

const platform::res::ResourceBundle kBundle = {
    kMenus, std::size(kMenus), nullptr, 0, nullptr, 0, kDialogs, std::size(kDialogs), nullptr, 0,
};

// What the dialog and the window saw.
struct Outcome {
    int dialogResult = -1;
    std::string typedName;  // the edit's text when OK was pressed
    int windowKeyMessages = 0;
    UINT lastWindowKey = 0;  // the last key message the window got, and its key
    WPARAM lastWindowVk = 0;
};

Outcome& Result() {
    static Outcome outcome;
    return outcome;
}

BOOL SaveAsProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK) {
                char name[64] = {};
                GetDlgItemText(hDlg, kNameEdit, name, sizeof name);
                Result().typedName = name;
            }
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(hDlg, wParam);
            return TRUE;
        default: return FALSE;
    }
}

LRESULT FrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            ++Result().windowKeyMessages;
            Result().lastWindowKey = message;
            Result().lastWindowVk = wParam;
            break;
        case WM_COMMAND:
            if (wParam == kSaveAs) {
                FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(SaveAsProc), platform::ProgramInstance());
                Result().dialogResult = DialogBox(platform::ProgramInstance(), "SAVEAS", hWnd, proc);
                FreeProcInstance(proc);
            }
            return 0;
        default: break;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

QWidget* WidgetOf(HWND hWnd) {
    platform::Window* window = platform::FindWindowRecord(hWnd);
    return window ? window->widget.data() : nullptr;
}

// Where the keyboard's keys go now: an open drop-down, else the focus.
QWidget* KeyboardTarget(HWND fallback) {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* focus = WidgetOf(GetFocus())) return focus;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    platform::Window* window = platform::FindWindowRecord(fallback);
    return window ? window->clientWidget.data() : nullptr;
}

class MenuDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Result() = {};
        platform::res::UseResourceBundle(&kBundle);
        WNDCLASS wc{};
        wc.lpfnWndProc = FrameProc;
        wc.hInstance = platform::ProgramInstance();
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszMenuName = "SaveMenu";
        wc.lpszClassName = "MenuDialogTest";
        ASSERT_TRUE(RegisterClass(&wc));
        m_hwnd = CreateWindow("MenuDialogTest", "Charts", WS_OVERLAPPEDWINDOW, 10, 10, 480, 300, 0, 0,
                              platform::ProgramInstance(), nullptr);
        ASSERT_NE(m_hwnd, 0);
        ShowWindow(m_hwnd, SW_SHOWNORMAL);
        UpdateWindow(m_hwnd);
        Pump();
    }
    void TearDown() override {
        platform::SetDialogHook(nullptr);
        platform::MenuSession::Instance().End();
        if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        UnregisterClass("MenuDialogTest", platform::ProgramInstance());
        platform::res::UseResourceBundle(nullptr);
    }

    // The program's own loop, until nothing is left.
    static void Pump() {
        MSG msg;
        for (int idle = 0; idle < 3;) {
            QApplication::processEvents();
            if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
                ++idle;
                continue;
            }
            idle = 0;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = KeyboardTarget(m_hwnd);
        ASSERT_NE(target, nullptr);
        QTest::keyPress(target, key, modifiers);
    }
    void Release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = KeyboardTarget(m_hwnd);
        ASSERT_NE(target, nullptr);
        QTest::keyRelease(target, key, modifiers);
    }

    // A key event as the keyboard makes it, `repeat` for the ones it
    // repeats while the key is held, at a moment in milliseconds.
    void SendKey(QEvent::Type type, Qt::Key key, bool repeat, quint64 timestamp = 0) {
        QWidget* target = KeyboardTarget(m_hwnd);
        ASSERT_NE(target, nullptr);
        const QString text = key == Qt::Key_Return ? QString("\r") : QString(QChar(key)).toLower();
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        event.setTimestamp(timestamp);
        QApplication::sendEvent(target, &event);
    }

    HWND m_hwnd = 0;
};

// How the command is reached before its key is pressed.
enum class Way { DropDownMnemonic, DropDownReturn, BarMnemonic };

struct ChoosingKey {
    const char* name;
    Way way;
    Qt::Key key;  // the key that chooses
};

void PrintTo(const ChoosingKey& choice, std::ostream* out) { *out << choice.name; }

class ChooseWithKeyboard : public MenuDialogTest, public ::testing::WithParamInterface<ChoosingKey> {};

TEST_P(ChooseWithKeyboard, EveryKeyTypedIntoTheDialogArrives) {
    const ChoosingKey& choice = GetParam();
    if (choice.way == Way::BarMnemonic) {
        // Alt alone selects the bar; the letter then chooses its command item.
        Press(Qt::Key_Alt, Qt::AltModifier);
        Pump();
        Release(Qt::Key_Alt);
        Pump();
        ASSERT_TRUE(platform::MenuSession::Instance().Active());
    } else {
        // Alt+F opens File's drop-down.
        Press(Qt::Key_Alt, Qt::AltModifier);
        Press(Qt::Key_F, Qt::AltModifier);
        Pump();
        Release(Qt::Key_F, Qt::AltModifier);
        Release(Qt::Key_Alt);
        Pump();
        QMenu* menu = platform::MenuSession::Instance().DropDown();
        ASSERT_TRUE(menu && menu->isVisible());
    }
    if (choice.way == Way::DropDownReturn) {
        Press(Qt::Key_Down);
        Release(Qt::Key_Down);
        Pump();
    }

    bool dialogOpened = false;
    platform::SetDialogHook([&](HWND hDlg, const char*) {
        dialogOpened = true;
        // The choosing key is still held: the keyboard repeats it into the
        // dialog, then it comes up.
        // The first repeat may come unflagged, a release and a press at
        // the same moment.
        SendKey(QEvent::KeyRelease, choice.key, false, 5000);
        SendKey(QEvent::KeyPress, choice.key, false, 5000);
        harness::DrainDialog(hDlg);
        for (int i = 0; i < 2; ++i) {
            SendKey(QEvent::KeyRelease, choice.key, true);
            SendKey(QEvent::KeyPress, choice.key, true);
            harness::DrainDialog(hDlg);
        }
        SendKey(QEvent::KeyRelease, choice.key, false, 5100);
        harness::DrainDialog(hDlg);
        for (Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_Q, Qt::Key_A, Qt::Key_Return}) {
            Press(key);
            harness::DrainDialog(hDlg);
            Release(key);
            harness::DrainDialog(hDlg);
        }
    });
    Result().windowKeyMessages = 0;
    Press(choice.key);
    Pump();

    EXPECT_TRUE(dialogOpened);
    EXPECT_EQ(Result().typedName, "abqa");
    EXPECT_EQ(Result().dialogResult, IDOK) << "the first Return presses the default button";
    // The choosing key never reaches the window. The Return that closed the
    // dialog comes up after the dialog is gone: its key-up is the window's,
    // the focus when it is read, as on Windows.
    EXPECT_EQ(Result().windowKeyMessages, 1) << "the choosing key never reaches the window";
    EXPECT_EQ(Result().lastWindowKey, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(Result().lastWindowVk, static_cast<WPARAM>(VK_RETURN));
    EXPECT_FALSE(platform::MenuSession::Instance().Active());

    // Back in the window, a key typed reaches it as usual.
    Press(Qt::Key_A);
    Release(Qt::Key_A);
    Pump();
    EXPECT_EQ(Result().windowKeyMessages, 1 + 3) << "WM_KEYDOWN, WM_CHAR, WM_KEYUP";
}

INSTANTIATE_TEST_SUITE_P(Keys, ChooseWithKeyboard,
                         ::testing::Values(ChoosingKey{"Mnemonic", Way::DropDownMnemonic, Qt::Key_A},
                                           ChoosingKey{"Return", Way::DropDownReturn, Qt::Key_Return},
                                           ChoosingKey{"BarMnemonic", Way::BarMnemonic, Qt::Key_Q}),
                         [](const ::testing::TestParamInfo<ChoosingKey>& info) { return info.param.name; });

}  // namespace
}  // namespace menutest
