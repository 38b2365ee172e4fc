// MessageBox through the test handler and through the real Qt box.
#include "dialog_fixture.h"

#include "platform/harness/input.h"
#include "platform/harness/message_box_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace dlgtest;

namespace {

// MessageBox returns only an id, so the tests look for its widget among the top-level ones. Null
// means no box is showing, which is also how they check that it has gone.
QMessageBox* VisibleBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

// The comparison is exact and includes the mnemonic's ampersand, as in "&Yes". Null if no button
// matches.
QAbstractButton* ButtonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return b;
    return nullptr;
}

// Sends the key where a user's key would go, to the focused widget in the box, or to the box
// itself if none has the focus.
void Press(QMessageBox* box, Qt::Key key) {
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, key);
}

// Calls `act` with the box once it is on the screen and `ready` holds.
void WhenBoxShows(
    std::function<void(QMessageBox*)> act, std::function<bool()> ready = [] { return true; }) {
    // MessageBox blocks its caller, so this must be called before it; the timer then fires from
    // the box's own event loop. The lambda holds copies of both functions because WhenBoxShows has
    // returned by that time.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act, ready] {
        QMessageBox* box = VisibleBox();
        if (!box || !ready()) return;
        // Stopped before `act` runs, since `act` may process events and another tick would call it
        // again. The timer is deleted later because this code runs inside its own signal.
        poll->stop();
        poll->deleteLater();
        act(box);
    });
    poll->start();
}

}  // namespace

TEST_F(DialogTest, MessageBoxHandlerAnswersInsteadOfTheBox) {
    harness::MessageBoxScript script;
    // The expected string is only the beginning of the text passed below, so the file name need
    // not be repeated.
    script.Expect("Save current changes", IDNO);
    const int answer =
        MessageBox(Owner(), "Save current changes: A.FLO", nullptr, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(answer, IDNO);
    ASSERT_EQ(script.Seen().size(), 1u);
    const harness::SeenMessageBox& box = script.Seen()[0];
    EXPECT_EQ(box.owner, Owner());
    EXPECT_EQ(box.caption, "Error");  // no caption given
    // The type flags reach the script split into icon, button set and default button. The last
    // counts from zero, so MB_DEFBUTTON2 gives 1.
    EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(box.buttons, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(box.defaultButton, 1u);
    // Nothing pending means the expected answer was used up.
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(IsWindowEnabled(Owner()));
    EXPECT_EQ(VisibleBox(), nullptr);
}

// `act` runs while the box is open and has to lead to its closing, or MessageBox would not return.
struct RealBoxCase {
    const char* name;
    UINT type;
    std::function<void(QMessageBox*)> act;
    int expected;
};

void PrintTo(const RealBoxCase& c, std::ostream* os) { *os << c.name; }

class RealMessageBox : public DialogTest, public ::testing::WithParamInterface<RealBoxCase> {};

TEST_P(RealMessageBox, AnswersWithTheWindowsId) {
    const RealBoxCase& c = GetParam();
    bool ownerDisabledMeanwhile = false;
    WhenBoxShows([&](QMessageBox* box) {
        // Sampled before `act`, because the owner is enabled again once the box has closed.
        ownerDisabledMeanwhile = !IsWindowEnabled(Owner());
        c.act(box);
    });
    EXPECT_EQ(MessageBox(Owner(), "Question?", "Orvane", c.type), c.expected);
    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(Owner()));
    EXPECT_EQ(VisibleBox(), nullptr);
}

// Enter shows which button is the default: with MB_DEFBUTTON2 in an OK/Cancel box it answers
// IDCANCEL. Escape answers IDOK where OK is the only button.
INSTANTIATE_TEST_SUITE_P(
    Keys, RealMessageBox,
    ::testing::Values(
        RealBoxCase{"OkEscape", MB_OK | MB_ICONEXCLAMATION, [](QMessageBox* b) { Press(b, Qt::Key_Escape); }, IDOK},
        RealBoxCase{"OkCancelSecondDefaultEnter", MB_OKCANCEL | MB_DEFBUTTON2,
                    [](QMessageBox* b) { Press(b, Qt::Key_Return); }, IDCANCEL},
        RealBoxCase{"YesNoEnter", MB_YESNO | MB_ICONQUESTION, [](QMessageBox* b) { Press(b, Qt::Key_Return); }, IDYES},
        RealBoxCase{"YesNoCancelEscape", MB_YESNOCANCEL, [](QMessageBox* b) { Press(b, Qt::Key_Escape); }, IDCANCEL},
        // Escape does nothing in a Yes/No box (Qt would take it as No): the
        // later click on Yes answers.
        RealBoxCase{"YesNoIgnoresEscape", MB_YESNO,
                    [](QMessageBox* b) {
                        Press(b, Qt::Key_Escape);
                        // The delay leaves time for Escape to close the box if it were going to;
                        // the answer would then not be IDYES. The QPointer turns null if the box
                        // is destroyed first, so the late click never touches a dead widget.
                        QTimer::singleShot(20, [box = QPointer<QMessageBox>(b)] {
                            if (!box) return;
                            if (QAbstractButton* yes = ButtonWithText(box, "&Yes"))
                                QTest::mouseClick(yes, Qt::LeftButton);
                        });
                    },
                    IDYES},
        RealBoxCase{"AbortRetryIgnoreThirdDefault", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3 | MB_ICONHAND,
                    [](QMessageBox* b) { Press(b, Qt::Key_Return); }, IDIGNORE},
        RealBoxCase{"RetryCancelClick", MB_RETRYCANCEL,
                    [](QMessageBox* b) { QTest::mouseClick(ButtonWithText(b, "&Retry"), Qt::LeftButton); }, IDRETRY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, RealMessageBoxShowsAnsiTextAndLetsTheOwnersTimerRun) {
    // Without a callback the timer posts WM_TIMER to the owner, whose procedure logs it.
    SetTimer(Owner(), 1, 10, nullptr);
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Used as the `ready` condition, this keeps the box open until two ticks are logged, which can
    // happen only if the box's loop also serves the owner's messages.
    auto timerTicked = [] {
        const auto& m = Log().messages;
        return std::count(m.begin(), m.end(), static_cast<UINT>(WM_TIMER)) >= 2;
    };
    WhenBoxShows(
        [&](QMessageBox* box) {
            // Copied out while the box is open, as it is gone after MessageBox returns.
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            Press(box, Qt::Key_Return);
        },
        timerTicked);
    // In Windows-1252, 0xE9 is é and 0x80 is the euro sign, so the text tests the conversion to
    // Unicode. The null caption must become "Error".
    EXPECT_EQ(MessageBox(Owner(), "Caf\xE9 \x80", nullptr, MB_OK | MB_ICONASTERISK), IDOK);
    KillTimer(Owner(), 1);
    EXPECT_EQ(caption, QString("Error"));
    EXPECT_EQ(text, QString::fromUtf8("Café €"));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_TRUE(timerTicked());
}

// A key held down before the box opened does not answer it with its
// auto-repeats; once it has come up, a fresh press does.
TEST_F(DialogTest, KeyHeldFromBeforeTheBoxDoesNotAnswerIt) {
    // Only a press, with no release, so Return still counts as held when the box opens.
    harness::KeyPress(Owner(), Qt::Key_Return);
    bool shownAfterRepeats = false;
    WhenBoxShows([&](QMessageBox* box) {
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        for (int i = 0; i < 3; ++i) {
            // The final `true` marks the event as an auto-repeat.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
            QApplication::sendEvent(target, &repeat);
        }
        // Lets a box that had wrongly accepted a repeat close before its visibility is sampled.
        QApplication::processEvents();
        shownAfterRepeats = box->isVisible();
        // The release ends the hold; the click after it is the fresh press that answers.
        QTest::keyRelease(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Return);
    });
    EXPECT_EQ(MessageBox(Owner(), "Printing stopped.", "Orvane", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_TRUE(shownAfterRepeats);
}
