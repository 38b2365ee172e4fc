// Dialog tests: a resource bundle of the tests' own, an owner window, a
// dialog procedure that logs what it is told, and loop helpers.
#pragma once

#include "platform/win16.h"

class QWidget;

#include <gtest/gtest.h>
#include <Qt>
#include <functional>
#include <string>
#include <vector>

namespace dlgtest {

// Controls of "TESTBOX", in template (tab) order.
enum : int {
    kNameLabel = 90,  // "&Name:"
    kNameEdit = 100,
    kRadioA = 110,  // auto radio group A, B, C
    kRadioB = 111,
    kRadioC = 112,
    kCheck = 120,  // "Chec&k", auto check box
    kList = 130,   // sorted, notifying list box
    kHelp = 320,
    kDirLabel = 140,  // static for DlgDirList
    kDirList = 141,   // unsorted list box for DlgDirList
};

// Controls of "TEXTBOX".
enum : int { kText = 318, kLeft = 15, kCenter = 16, kSample = 319 };

struct Command {
    int id;
    WORD code;
};

// What the test dialog procedure saw.
struct DialogLog {
    std::vector<Command> commands;
    std::vector<UINT> messages;
    HWND initFocusParam = 0;
};

class DialogTest : public ::testing::Test {
public:
    static DialogLog& Log();

protected:
    void SetUp() override;
    void TearDown() override;

    // A visible top-level window of the tests' own class.
    HWND Owner() const { return m_owner; }

    // Runs a modal dialog with the logging procedure. `onCommand` runs for
    // every WM_COMMAND; by default IDOK, IDCANCEL and the Help button end
    // the dialog with their id.
    int RunDialog(const char* name, std::function<void(HWND)> whenOpen,
                  std::function<void(HWND, int, WORD)> onCommand = nullptr);

    // Handles everything queued now (no waiting).
    static void Pump();
    // Lets the loop run for a while (timers, Qt events).
    static void PumpFor(int milliseconds);

private:
    HWND m_owner = 0;
};

// The Qt widget of a window.
QWidget* WidgetOf(HWND hWnd);
// Qt key events to the focused window's widget, then the dialog's queue is
// handled (through IsDialogMessage).
void KeyToDialog(HWND hDlg, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeToDialog(HWND hDlg, const char* text);

// Text of a window through WM_GETTEXT.
std::string TextOf(HWND hWnd);
// Entries of a list box.
std::vector<std::string> EntriesOf(HWND hList);

}  // namespace dlgtest
