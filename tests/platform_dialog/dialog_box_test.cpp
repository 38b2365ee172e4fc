// Modal and modeless dialogs: the loop, WM_INITDIALOG, EndDialog, the
// owner, nested boxes, WM_QUIT, and the layout from dialog units.
#include "dialog_fixture.h"

#include "platform/dialog/dialog_hook.h"
#include "platform/harness/dialog_script.h"
#include "platform/window/pointer_params.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace dlgtest;

namespace {

// The assertion returns from this helper alone; the caller goes on after a failure.
void ClickWidgetOf(HWND hCtl) {
    QWidget* widget = WidgetOf(hCtl);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

}  // namespace

TEST_F(DialogTest, ModalDialogRunsItsLoopAndReturnsTheEndDialogValue) {
    // Collected while the dialog is open and checked after RunDialog returns, since the dialog's
    // handles are no longer valid by then.
    HWND dialog = 0, edit = 0;
    bool ownerDisabled = false;
    std::string name;
    RECT client{}, editRect{};
    const int result = RunDialog(
        "TESTBOX",
        [&](HWND hDlg) {
            dialog = hDlg;
            edit = GetDlgItem(hDlg, kNameEdit);
            ownerDisabled = !IsWindowEnabled(Owner());
            name = platform::DialogTemplateName(hDlg);
            EXPECT_TRUE(IsWindowVisible(hDlg));
            EXPECT_EQ(GetFocus(), edit);  // WM_INITDIALOG answered TRUE
            GetClientRect(hDlg, &client);
            GetClientRect(edit, &editRect);
            // Posted, not sent, so the command waits in the queue until the modal loop takes it
            // out. A sent message would reach the procedure without proving that the loop runs.
            PostMessage(hDlg, WM_COMMAND, 77, 0);  // handled inside the dialog's own loop
        },
        [](HWND hDlg, int id, WORD) {
            if (id == 77) EndDialog(hDlg, 42);
        });
    EXPECT_EQ(result, 42);
    // The label comes first in the template but has no WS_TABSTOP, so the edit after it is the
    // control named in WM_INITDIALOG.
    EXPECT_EQ(Log().initFocusParam, edit);  // the first tab stop
    ASSERT_FALSE(Log().messages.empty());
    EXPECT_EQ(std::count(Log().messages.begin(), Log().messages.end(), static_cast<UINT>(WM_INITDIALOG)), 1);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(Owner()));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(name, "TESTBOX");
    // Dialog units: x * 8 / 4 and y * 16 / 8 pixels.
    EXPECT_EQ(client.right, 400);
    // The template is 200 by 120 units: 200 * 8 / 4 = 400 and 120 * 16 / 8 = 240. The edit's 100
    // by 12 gives 200 by 24, and its client area has that full size in spite of WS_BORDER.
    EXPECT_EQ(client.bottom, 240);
    EXPECT_EQ(editRect.right, 200);
    EXPECT_EQ(editRect.bottom, 24);
}

TEST_F(DialogTest, MissingTemplateFailsWithMinusOne) {
    // The name is in neither template of the test bundle. A failed start must not leave the owner
    // disabled, hence the second check.
    EXPECT_EQ(RunDialog("NOSUCHBOX", nullptr), -1);
    EXPECT_TRUE(IsWindowEnabled(Owner()));
}

TEST_F(DialogTest, CloseBecomesCancelByDefault) {
    // TestDialogProc answers FALSE to WM_CLOSE, so the default handling has to turn it into an
    // IDCANCEL command. With no onCommand given, the procedure then ends the dialog with that id.
    EXPECT_EQ(RunDialog("TESTBOX", [](HWND hDlg) { SendMessage(hDlg, WM_CLOSE, 0, 0); }), IDCANCEL);
}

TEST_F(DialogTest, QuitInsideADialogEndsItAndReachesTheOuterLoop) {
    // The modal loop gives up with -1, but the quit message must survive it with its exit code, so
    // that the GetMessage below returns FALSE with 5 in wParam.
    EXPECT_EQ(RunDialog("TESTBOX", [](HWND) { PostQuitMessage(5); }), -1);
    MSG msg{};
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5);
}

TEST_F(DialogTest, MessageBoxInsideADialogIsModalOverTheDialog) {
    bool dialogDisabled = false;
    HWND dialog = 0;
    // MessageBox does not return until it is answered, so the answer has to come from a timer that
    // fires inside the box's own loop.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            // Stopped before the key is sent, so that a further tick cannot answer twice.
            poll.stop();
            // Sampled while the box is still up; after it closes the dialog is enabled again.
            dialogDisabled = dialog && !IsWindowEnabled(dialog);
            // Return goes to the focused child if there is one, otherwise to the box itself.
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        }
    });
    const int result = RunDialog(
        "TESTBOX", [](HWND hDlg) { ClickWidgetOf(GetDlgItem(hDlg, kHelp)); },
        [&](HWND hDlg, int id, WORD) {
            if (id != kHelp) return;
            // Set before the timer starts, because the timer callback reads it to find the dialog.
            dialog = hDlg;
            poll.start();
            const int answer = MessageBox(hDlg, "Show help?", "Orvane", MB_OKCANCEL);
            EXPECT_TRUE(IsWindowEnabled(hDlg));
            // The offset keeps the answer apart from a plain dialog result: IDOK is 1, so 101
            // shows that the value came through both boxes.
            EndDialog(hDlg, 100 + answer);
        });
    EXPECT_EQ(result, 100 + IDOK);
    EXPECT_TRUE(dialogDisabled);
}

TEST_F(DialogTest, ModelessDialogWorksThroughTheCallersLoop) {
    bool hooked = false;
    platform::SetDialogHook([&](HWND, const char* name) { hooked = std::string(name) == "TESTBOX"; });
    // The unary plus turns the lambda, which captures nothing, into a plain function pointer that
    // can be cast to FARPROC. This procedure does not write to the log.
    FARPROC proc = MakeProcInstance(
        reinterpret_cast<FARPROC>(+[](HWND, UINT message, WPARAM, LPARAM) -> BOOL { return message == WM_INITDIALOG; }),
        0);
    HWND hDlg = CreateDialog(0, "TESTBOX", Owner(), proc);
    ASSERT_TRUE(IsWindow(hDlg));
    EXPECT_TRUE(hooked);
    EXPECT_TRUE(IsWindowEnabled(Owner()));  // modeless: the owner stays usable
    // The template has no WS_VISIBLE, so a modeless dialog is shown by its creator.
    ShowWindow(hDlg, SW_SHOW);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, kNameEdit));

    // The caller's loop: IsDialogMessage takes the dialog's messages only.
    PostMessage(Owner(), WM_USER, 0, 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    // The owner's WM_USER is not the dialog's, so IsDialogMessage must decline it and leave it to
    // the caller.
    EXPECT_FALSE(IsDialogMessage(hDlg, &msg));
    QTest::keyClick(WidgetOf(GetFocus()), Qt::Key_Tab);
    int handled = 0;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (IsDialogMessage(hDlg, &msg))
            ++handled;
        else
            DispatchMessage(&msg);
    }
    EXPECT_GT(handled, 0);
    // Tab goes from the edit to the next control with WS_TABSTOP, which is the first radio button.
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, kRadioA));
    // A modeless dialog is closed with DestroyWindow, not EndDialog. The procedure instance is
    // freed after that, as the window uses it until it is gone.
    DestroyWindow(hDlg);
    FreeProcInstance(proc);
}

TEST_F(DialogTest, ScriptRunsStepsInsideTheDialogAndRecordsIt) {
    std::string text;
    UINT checked = 0;
    // Differs from LB_ERR, which is -1, so a step that never ran cannot be mistaken for an empty
    // selection.
    LRESULT selected = -2;
    harness::DialogScript script;
    // The steps run in order and build on each other. The caret is put at 2 so that "cd" follows
    // "ab", the click turns the check box on, and the sorted list holds apple, fig, pear, so entry
    // 1 is "fig". Clicking OK comes last because it ends the dialog.
    script.On("TESTBOX")
        .SetText(kNameEdit, "ab")
        .Do([](HWND hDlg) { SendDlgItemMessage(hDlg, kNameEdit, EM_SETSEL, 0, MAKELONG(2, 2)); })
        .Type("cd")
        .Click(kCheck)
        .Do([](HWND hDlg) {
            for (const char* s : {"pear", "apple", "fig"})
                SendDlgItemMessage(hDlg, kList, LB_ADDSTRING, 0, platform::PointerToParam(s));
        })
        .SelectEntry(kList, 1)
        .Do([&](HWND hDlg) {
            char buffer[32] = {};
            GetDlgItemText(hDlg, kNameEdit, buffer, sizeof buffer);
            text = buffer;
            checked = IsDlgButtonChecked(hDlg, kCheck);
            selected = SendDlgItemMessage(hDlg, kList, LB_GETCURSEL, 0, 0);
        })
        .Click(IDOK);
    FARPROC proc =
        MakeProcInstance(reinterpret_cast<FARPROC>(+[](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> BOOL {
                             if (message == WM_INITDIALOG) return TRUE;
                             // Controls also send WM_COMMAND, the edit and list among them;
                             // anything but OK is left unhandled.
                             if (message != WM_COMMAND || wParam != IDOK) return FALSE;
                             EndDialog(hDlg, 9);
                             return TRUE;
                         }),
                         0);
    const int result = DialogBox(0, "TESTBOX", Owner(), proc);
    FreeProcInstance(proc);
    EXPECT_EQ(result, 9);
    EXPECT_EQ(text, "abcd");
    EXPECT_EQ(checked, 1u);
    EXPECT_EQ(selected, 1);  // "fig" in the sorted list
    ASSERT_EQ(script.Opened().size(), 1u);
    EXPECT_EQ(script.Opened()[0], "TESTBOX");
    EXPECT_EQ(script.Pending(), 0u);
}
