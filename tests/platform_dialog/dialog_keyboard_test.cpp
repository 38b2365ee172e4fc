// The dialog keyboard, driven by Qt key events through the dialog's loop.
#include "dialog_fixture.h"

#include "platform/core/procs.h"

#include <QPushButton>

using namespace dlgtest;

namespace {

// Gives the focused control as its id, so expectations can be written with the template's
// constants.
int FocusId() { return GetDlgCtrlID(GetFocus()); }

// The low four bits of the style hold the button type. Masking off the rest lets the result be
// compared directly with BS_PUSHBUTTON or BS_DEFPUSHBUTTON.
UINT ButtonStyle(HWND hDlg, int id) { return static_cast<UINT>(GetWindowLong(GetDlgItem(hDlg, id), GWL_STYLE) & 0x0F); }

// Searches the whole log, whatever the order of the commands. The log is shared through a static
// accessor, so a test that opens a second dialog clears it first, or an earlier click could
// satisfy the check.
bool CommandSeen(int id, WORD code) {
    for (const Command& c : DialogTest::Log().commands)
        if (c.id == id && c.code == code) return true;
    return false;
}

}  // namespace

TEST_F(DialogTest, TabAndShiftTabFollowTheTemplateOrderAndWrap) {
    std::vector<int> forward, backward;
    // No SetFocus here: the expected lists hold only if the dialog opens with the focus on
    // kNameEdit, its first tab stop.
    RunDialog("TESTBOX", [&](HWND hDlg) {
        // Seven presses make one full round, so the last one has to wrap from Help back to the
        // name edit.
        for (int i = 0; i < 7; ++i) {
            KeyToDialog(hDlg, Qt::Key_Tab);
            forward.push_back(FocusId());
        }
        // The forward round ended on the edit, the first stop, so the first step back must wrap to
        // Help and the second reach Cancel.
        for (int i = 0; i < 2; ++i) {
            KeyToDialog(hDlg, Qt::Key_Tab, Qt::ShiftModifier);
            backward.push_back(FocusId());
        }
        EndDialog(hDlg, 0);
    });
    // Only the first radio button of its group is a tab stop; statics never are.
    EXPECT_EQ(forward, (std::vector<int>{kRadioA, kCheck, kList, IDOK, IDCANCEL, kHelp, kNameEdit}));
    EXPECT_EQ(backward, (std::vector<int>{kHelp, IDCANCEL}));
}

// One key, the control that has the focus when it is pressed, and the id the dialog must then
// return.
struct KeyCase {
    const char* name;
    int focusId;
    Qt::Key key;
    int result;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

// RunDialog's default command handler ends the dialog with the id of the button, so the return
// value tells which button the key pressed.
TEST_P(DialogKeys, EndTheDialogWithTheRightButton) {
    const KeyCase& c = GetParam();
    const int result = RunDialog("TESTBOX", [&](HWND hDlg) {
        SetFocus(GetDlgItem(hDlg, c.focusId));
        KeyToDialog(hDlg, c.key);
        // EndDialog hides the window, so a dialog still visible was not ended by the key. Ending
        // it with -2, which no case expects, gives a failed comparison instead of a modal loop
        // that never returns.
        if (IsWindowVisible(hDlg)) EndDialog(hDlg, -2);  // the key did nothing
    });
    EXPECT_EQ(result, c.result);
}

// Enter goes to the default button from an edit or a list, but to the focused button when that is
// a push button. The names become part of the test names, so they hold only letters.
INSTANTIATE_TEST_SUITE_P(Keyboard, DialogKeys,
                         ::testing::Values(KeyCase{"EnterInEditPressesDefault", kNameEdit, Qt::Key_Return, IDOK},
                                           KeyCase{"EnterInListPressesDefault", kList, Qt::Key_Return, IDOK},
                                           KeyCase{"EnterPressesFocusedPushButton", IDCANCEL, Qt::Key_Return, IDCANCEL},
                                           KeyCase{"SpacePressesFocusedPushButton", kHelp, Qt::Key_Space, kHelp},
                                           KeyCase{"EscapeCancels", kNameEdit, Qt::Key_Escape, IDCANCEL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, FocusedPushButtonIsTheDefaultWhileItHasTheFocus) {
    RunDialog("TESTBOX", [&](HWND hDlg) {
        SetFocus(GetDlgItem(hDlg, kList));
        KeyToDialog(hDlg, Qt::Key_Tab);
        KeyToDialog(hDlg, Qt::Key_Tab);  // OK, then Cancel
        EXPECT_EQ(FocusId(), IDCANCEL);
        EXPECT_EQ(ButtonStyle(hDlg, IDCANCEL), static_cast<UINT>(BS_DEFPUSHBUTTON));
        EXPECT_EQ(ButtonStyle(hDlg, IDOK), static_cast<UINT>(BS_PUSHBUTTON));
        // The widget's own flag is checked besides the window style, since the two must change
        // together for the drawn button to agree with the style.
        EXPECT_TRUE(qobject_cast<QPushButton*>(WidgetOf(GetDlgItem(hDlg, IDCANCEL)))->isDefault());
        // Once the focus is on something other than a push button, the default returns to the
        // dialog's own default button, OK.
        SetFocus(GetDlgItem(hDlg, kNameEdit));
        EXPECT_EQ(ButtonStyle(hDlg, IDCANCEL), static_cast<UINT>(BS_PUSHBUTTON));
        EXPECT_EQ(ButtonStyle(hDlg, IDOK), static_cast<UINT>(BS_DEFPUSHBUTTON));
        // DM_GETDEFID carries the id in the low word and a flag in the high word, hence the
        // LOWORD.
        EXPECT_EQ(LOWORD(SendMessage(hDlg, DM_GETDEFID, 0, 0)), IDOK);
        EndDialog(hDlg, 0);
    });
}

TEST_F(DialogTest, ArrowsMoveWithinTheGroupAndClickRadioButtons) {
    RunDialog("TESTBOX", [&](HWND hDlg) {
        CheckRadioButton(hDlg, kRadioA, kRadioC, kRadioA);
        SetFocus(GetDlgItem(hDlg, kRadioA));
        KeyToDialog(hDlg, Qt::Key_Down);
        EXPECT_EQ(FocusId(), kRadioB);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioB), 1u);  // auto radio buttons check themselves
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioA), 0u);
        EXPECT_TRUE(CommandSeen(kRadioB, BN_CLICKED));
        // From B the first Up reaches A and the second wraps to C.
        KeyToDialog(hDlg, Qt::Key_Up);
        KeyToDialog(hDlg, Qt::Key_Up);  // wraps within the group, not onto the check box
        EXPECT_EQ(FocusId(), kRadioC);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioC), 1u);
        EndDialog(hDlg, 0);
    });
    // Plain radio buttons are only clicked: the program checks them.
    Log().commands.clear();
    RunDialog("TEXTBOX", [&](HWND hDlg) {
        CheckRadioButton(hDlg, kLeft, kCenter, kLeft);
        SetFocus(GetDlgItem(hDlg, kLeft));
        KeyToDialog(hDlg, Qt::Key_Down);
        EXPECT_EQ(FocusId(), kCenter);
        EXPECT_TRUE(CommandSeen(kCenter, BN_CLICKED));
        // The click is reported, yet the check mark stays on kLeft because this dialog's handler
        // does not move it.
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kCenter), 0u);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kLeft), 1u);
        EndDialog(hDlg, 0);
    });
}

TEST_F(DialogTest, MnemonicsMoveToOrPressTheirControl) {
    // The steps build on each other: plain K works as a mnemonic only because Alt+B has just put
    // the focus on a radio button.
    const int result = RunDialog("TESTBOX", [&](HWND hDlg) {
        KeyToDialog(hDlg, Qt::Key_B, Qt::AltModifier);
        EXPECT_EQ(FocusId(), kRadioB);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioB), 1u);
        // A control that takes no characters lets a plain letter act as a mnemonic.
        KeyToDialog(hDlg, Qt::Key_K);
        EXPECT_EQ(FocusId(), kCheck);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kCheck), 1u);
        // A label's mnemonic moves to the control after it.
        KeyToDialog(hDlg, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(FocusId(), kNameEdit);
        // In an edit a plain letter is text.
        KeyToDialog(hDlg, Qt::Key_C);
        EXPECT_EQ(FocusId(), kNameEdit);
        EXPECT_EQ(TextOf(GetDlgItem(hDlg, kNameEdit)), "c");
        KeyToDialog(hDlg, Qt::Key_H, Qt::AltModifier);  // presses Help
    });
    EXPECT_EQ(result, kHelp);
}

// The program's text dialog: Enter must reach the edit as a line break, and
// Tab moves to OK and makes it the default button.
namespace {
// The edit's procedure from before the subclassing, to which EnterInterceptor passes what it does
// not handle. Each test that subclasses stores it anew for its own edit.
WNDPROC g_editProc = nullptr;

// Answering WM_GETDLGCODE with DLGC_WANTALLKEYS makes the dialog leave Enter, Escape and Tab to
// the edit. Tab then arrives here as a character and is turned into a move to OK.
LRESULT EnterInterceptor(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    if (message == WM_CHAR && wParam == VK_TAB) {
        HWND ok = GetDlgItem(GetParent(hWnd), IDOK);
        SetFocus(ok);
        // The style is set without a redraw (FALSE), so the InvalidateRect after it is what gets
        // the button repainted.
        SendMessage(ok, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
        InvalidateRect(ok, nullptr, TRUE);
        // Returning without calling the previous procedure keeps the tab character out of the
        // text.
        return 1;
    }
    return CallWindowProc(reinterpret_cast<FARPROC>(g_editProc), hWnd, message, wParam, lParam);
}
}  // namespace

TEST_F(DialogTest, MultilineEditLeavesEnterToTheDialogButCtrlEnterBreaksTheLine) {
    std::string text;
    const int result = RunDialog("TEXTBOX", [&](HWND hDlg) {
        SetFocus(GetDlgItem(hDlg, kText));
        TypeToDialog(hDlg, "ab");
        KeyToDialog(hDlg, Qt::Key_Return, Qt::ControlModifier);
        TypeToDialog(hDlg, "c");
        // The text is read before the plain Enter, which ends the dialog and with it the edit.
        text = TextOf(GetDlgItem(hDlg, kText));
        KeyToDialog(hDlg, Qt::Key_Return);
    });
    EXPECT_EQ(text, "ab\r\nc");
    EXPECT_EQ(result, IDOK);
}

TEST_F(DialogTest, SubclassWantingAllKeysGetsEnterAndEscapeAndSwallowsTab) {
    std::string text;
    int focusAfterTab = 0;
    UINT okStyle = 0;
    const int result = RunDialog("TEXTBOX", [&](HWND hDlg) {
        HWND edit = GetDlgItem(hDlg, kText);
        FARPROC interceptor = MakeProcInstance(reinterpret_cast<FARPROC>(EnterInterceptor), 0);
        // SetWindowLong deals in LONG values, so the new procedure goes in through ProcToLong and
        // the previous one comes back through LongToProc and ResolveAs as a callable pointer.
        g_editProc =
            platform::ResolveAs<WNDPROC>(LongToProc(SetWindowLong(edit, GWL_WNDPROC, ProcToLong(interceptor))));
        SetFocus(edit);
        TypeToDialog(hDlg, "ab");
        KeyToDialog(hDlg, Qt::Key_Return);
        TypeToDialog(hDlg, "c");
        KeyToDialog(hDlg, Qt::Key_Escape);  // does not cancel
        KeyToDialog(hDlg, Qt::Key_Tab);
        text = TextOf(edit);
        focusAfterTab = FocusId();
        okStyle = ButtonStyle(hDlg, IDOK);
        KeyToDialog(hDlg, Qt::Key_Return);  // OK has the focus now
    });
    EXPECT_EQ(text, "ab\r\nc");
    EXPECT_EQ(focusAfterTab, IDOK);
    EXPECT_EQ(okStyle, static_cast<UINT>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(result, IDOK);
    // A Cancel command caused by Escape would show in the log, whatever the dialog returned.
    for (const Command& c : Log().commands) EXPECT_NE(c.id, IDCANCEL);
}

// Alt+mnemonic is the dialog's whatever control has the focus, also an edit
// that wants every key, by itself or through a subclass.
class MnemonicFromEdit : public DialogTest, public ::testing::WithParamInterface<bool> {};

// Runs once with the plain multiline edit and once with EnterInterceptor in front of it; the
// outcome must be the same, with no "h" added to the text.
TEST_P(MnemonicFromEdit, AltLetterPressesTheButtonAndTypesNothing) {
    const bool subclassed = GetParam();
    std::string text;
    const int result = RunDialog("TEXTBOX", [&](HWND hDlg) {
        HWND edit = GetDlgItem(hDlg, kText);
        if (subclassed) {
            FARPROC interceptor = MakeProcInstance(reinterpret_cast<FARPROC>(EnterInterceptor), 0);
            g_editProc =
                platform::ResolveAs<WNDPROC>(LongToProc(SetWindowLong(edit, GWL_WNDPROC, ProcToLong(interceptor))));
        }
        SetFocus(edit);
        TypeToDialog(hDlg, "ab");
        KeyToDialog(hDlg, Qt::Key_H, Qt::AltModifier);
        text = TextOf(edit);
        if (IsWindowVisible(hDlg)) EndDialog(hDlg, -2);  // the key did nothing
    });
    EXPECT_EQ(result, kHelp);
    EXPECT_EQ(text, "ab");
}

INSTANTIATE_TEST_SUITE_P(Keyboard, MnemonicFromEdit, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Subclassed" : "MultilineEdit"); });
