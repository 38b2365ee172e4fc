// A held key as Qt reports it (a press, then a release and a press flagged
// as auto-repeat for each repeat, then the real release) reaches the program
// as Windows sends it: key-downs with the previous-state bit, characters for
// each, one key-up; and the key state never stays down after the key is let
// go, wherever that happens.
#include "platform/harness/input.h"
#include "window_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr LPARAM kWasDown = 1L << 30;

bool KeyMessage(UINT m) { return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR; }

// Qt's key event for `widget`, at a moment in milliseconds.
void SendKey(QWidget* widget, QEvent::Type type, bool repeat, quint64 at, Qt::Key key = Qt::Key_A) {
    ASSERT_NE(widget, nullptr);
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_A ? QString("a") : QString(" "), repeat);
    event.setTimestamp(at);
    QApplication::sendEvent(widget, &event);
}

// The keyboard's repeat: a release and a press at one moment.
void SendRepeat(QWidget* widget, quint64 at, bool flagged = true, Qt::Key key = Qt::Key_A) {
    SendKey(widget, QEvent::KeyRelease, flagged, at, key);
    SendKey(widget, QEvent::KeyPress, flagged, at, key);
}

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool down;  // GetKeyState of the key while the message is handled
};

class HeldKeyTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        top = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        a = MakeChild(top, 0, 0, 50, 50, 1);
        b = MakeChild(top, 60, 0, 50, 50, 2);
        DispatchAll();
        SetFocus(a);
        DispatchAll();
        handler = [this](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (KeyMessage(message)) seen.push_back({hWnd, message, wParam, lParam, GetKeyState('A') < 0});
            if (onKey && KeyMessage(message)) onKey(hWnd, message);
            return std::nullopt;
        };
    }
    std::vector<UINT> Sequence() const {
        std::vector<UINT> out;
        for (const Seen& s : seen) out.push_back(s.message);
        return out;
    }

    HWND top = 0, a = 0, b = 0;
    std::vector<Seen> seen;
    std::function<void(HWND, UINT)> onKey;
};

TEST_F(HeldKeyTest, RepeatsAreKeyDownsWithCharactersAndOneKeyUpAtTheRealRelease) {
    struct Case {
        const char* name;
        bool firstFlagged;  // the system does not always flag the first repeat
        bool readBetween;   // the program reads each repeat before the next comes
    };
    const Case cases[] = {
        {"flagged", true, true}, {"flagged, read at the end", true, false}, {"first repeat unflagged", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        QWidget* widget = harness::ClientWidget(a);
        SendKey(widget, QEvent::KeyPress, false, 1000);
        if (c.readBetween) DispatchAll();
        for (int i = 0; i < 3; ++i) {
            SendRepeat(widget, 1500 + 30 * i, i > 0 || c.firstFlagged);
            if (c.readBetween) DispatchAll();
        }
        SendKey(widget, QEvent::KeyRelease, false, 2000);
        DispatchAll();

        const std::vector<UINT> expected = {WM_KEYDOWN, WM_CHAR,    WM_KEYDOWN, WM_CHAR, WM_KEYDOWN,
                                            WM_CHAR,    WM_KEYDOWN, WM_CHAR,    WM_KEYUP};
        ASSERT_EQ(Sequence(), expected);
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(seen[i].hwnd, a);
            EXPECT_EQ(LOWORD(seen[i].lParam), 1) << "one stroke per message";
            EXPECT_EQ((seen[i].lParam & kWasDown) != 0, i >= 2) << "previous key state";
            EXPECT_EQ(seen[i].wParam, seen[i].message == WM_CHAR ? WPARAM('a') : WPARAM('A'));
            EXPECT_EQ(seen[i].down, seen[i].message != WM_KEYUP);
        }
        EXPECT_GE(GetKeyState('A'), 0);
        // After the release, a press is a fresh one.
        SendKey(widget, QEvent::KeyPress, false, 3000);
        SendKey(widget, QEvent::KeyRelease, false, 3100);
        seen.clear();
        DispatchAll();
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0].lParam & kWasDown, 0);
    }
}

// Windows hands a key to the window that has the focus when the key is read.
TEST_F(HeldKeyTest, WhenTheFocusMovesTheRestOfTheKeyGoesToTheNewFocus) {
    QWidget* widget = harness::ClientWidget(a);
    onKey = [this](HWND hWnd, UINT message) {
        if (hWnd == a && message == WM_KEYDOWN) SetFocus(b);
    };
    // All of it is queued before the program reads the first key-down.
    SendKey(widget, QEvent::KeyPress, false, 1000);
    SendRepeat(widget, 1500);
    SendKey(widget, QEvent::KeyRelease, false, 2000);
    DispatchAll();
    const std::vector<UINT> expected = {WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KEYUP};
    ASSERT_EQ(Sequence(), expected);
    EXPECT_EQ(seen[0].hwnd, a);
    EXPECT_EQ(seen[1].hwnd, a) << "the character follows its key-down";
    for (size_t i = 2; i < seen.size(); ++i) EXPECT_EQ(seen[i].hwnd, b) << i;
    EXPECT_GE(GetKeyState('A'), 0);
}

// The key comes up where no window of the program gets it: the program gets
// no key-up, but GetKeyState does not report the key down from then on.
TEST_F(HeldKeyTest, AKeyLetGoWhereNoWindowGetsItDoesNotStayDown) {
    enum class Where { ForeignWidget, WindowDestroyed, WindowDisabled, AnotherApplication };
    struct Case {
        const char* name;
        Where where;
    };
    const Case cases[] = {{"a Qt widget that is no window", Where::ForeignWidget},
                          {"the window is destroyed while the key is held", Where::WindowDestroyed},
                          {"the window is disabled while the key is held", Where::WindowDisabled},
                          {"another application has the keyboard", Where::AnotherApplication}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        DispatchAll();
        SetFocus(w);
        DispatchAll();
        seen.clear();
        QWidget* widget = harness::ClientWidget(w);
        QLineEdit foreign;
        SendKey(widget, QEvent::KeyPress, false, 1000);
        SendRepeat(widget, 1500);
        DispatchAll();
        ASSERT_EQ(seen.size(), 4u);
        ASSERT_LT(GetKeyState('A'), 0);
        QWidget* releasedOn = widget;
        switch (c.where) {
            case Where::ForeignWidget: releasedOn = &foreign; break;
            case Where::WindowDestroyed: break;
            case Where::WindowDisabled: EnableWindow(w, FALSE); break;
            case Where::AnotherApplication: {
                // What Qt does when the system moves the keyboard to
                // another application; the release goes there.
                QApplication::setActiveWindow(harness::OuterWidget(w));
                QApplication::setActiveWindow(nullptr);
                releasedOn = nullptr;
                break;
            }
        }
        if (c.where == Where::WindowDestroyed) {
            // The release is queued for the window, which goes before it is read.
            SendKey(widget, QEvent::KeyRelease, false, 2000);
            DestroyWindow(w);
        } else if (releasedOn) {
            SendKey(releasedOn, QEvent::KeyRelease, false, 2000);
        }
        DispatchAll();
        EXPECT_EQ(seen.size(), 4u) << "no key-up reaches the program";
        EXPECT_GE(GetKeyState('A'), 0);
        if (IsWindow(w)) DestroyWindow(w);
        DispatchAll();
    }
}

}  // namespace
