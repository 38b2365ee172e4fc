// Keyboard access to the bar and the system menu, and accelerators, with
// keys typed into the window as Qt key events.
#include "menu_fixture.h"

#include "platform/menu/menu_session.h"
#include "platform/window/window_record.h"

namespace menutest {
namespace {

using KeyboardTest = MenuWindowTest;

// Drives the bar, its drop-downs and the system menu with Qt key events, then compares what the
// menu session reports as selected, what the window's procedure logged and what is on screen. A
// position of -1 from this helper means that no bar item is selected. The log grows through a
// test, so ClearLog stands between phases whose messages are counted separately. The last two
// tests cover accelerators: one through the message loop with real key events, the other by
// calling TranslateAccelerator itself, where its return value can be seen.
int Selected(HWND hwnd) { return platform::MenuSession::Instance().SelectedPosition(hwnd); }

// Follows one full keyboard session in three stages: selected bar, open drop-down, chosen command.
// Each stage checks that the messages of the next one have not come early.
TEST_F(KeyboardTest, F10SelectsTheBarThenArrowsAndEnterOpenADropDown) {
    Key(Qt::Key_F10);
    EXPECT_EQ(Selected(m_hwnd), kFilePos);
    EXPECT_GT(HighlightShare(kFilePos), 0.5);
    EXPECT_EQ(OpenDropDown(), nullptr) << "F10 selects, it does not open";
    // Entering the bar announces itself once with WM_INITMENU; the window can bring its menus up
    // to date there.
    ASSERT_EQ(Logged(WM_INITMENU).size(), 1u);

    Key(Qt::Key_Right);
    EXPECT_EQ(Selected(m_hwnd), kEditPos);
    EXPECT_LT(HighlightShare(kFilePos), 0.01);
    EXPECT_GT(HighlightShare(kEditPos), 0.5);
    // Moving along the closed bar sets up no drop-down: WM_INITMENUPOPUP belongs to opening one.
    EXPECT_TRUE(Logged(WM_INITMENUPOPUP).empty());

    Key(Qt::Key_Return);
    QMenu* menu = OpenDropDown();
    ASSERT_NE(menu, nullptr);
    auto inits = Logged(WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 1u);
    // The low word is the position on the bar and the high word is 0 because this is not the
    // system menu, so Edit gives 1.
    EXPECT_EQ(inits[0].lParam, MAKELONG(kEditPos, 0));
    ASSERT_NE(menu->activeAction(), nullptr) << "opened by keyboard: first item selected";

    // The second Return goes to the open drop-down and takes its active item. That is Undo, the
    // first one, so the command is 201.
    Key(Qt::Key_Return);
    auto commands = Logged(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, kUndo);
    EXPECT_FALSE(platform::MenuSession::Instance().Active());
    // Keys typed while the bar had the keyboard never reached the window.
    EXPECT_TRUE(Logged(WM_KEYDOWN).empty());
}

// Covers both ends of the bar and an item that has no drop-down to open.
TEST_F(KeyboardTest, ArrowsWrapAndEnterOnACommandItemChoosesIt) {
    Key(Qt::Key_F10);
    Key(Qt::Key_Left);
    EXPECT_EQ(Selected(m_hwnd), kHelpPos) << "Left from the first item wraps to the last";
    Key(Qt::Key_Right);
    EXPECT_EQ(Selected(m_hwnd), kFilePos);
    // Three steps from File go 0, 4, 3, 2. The grayed item at 3 is stopped at like the others; if
    // it were skipped, the third step would land on Edit.
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(Selected(m_hwnd), kRectanglePos);
    // Rectangle has a command id and no submenu, so Return sends 301 straight away and ends the
    // session, which also takes the highlight off.
    Key(Qt::Key_Return);
    auto commands = Logged(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, kRectangle);
    EXPECT_LT(HighlightShare(kRectanglePos), 0.01);
}

// Alt counts as a menu key of its own only when no other key comes between its press and its
// release.
TEST_F(KeyboardTest, AltAloneSelectsTheBarAndLettersChooseByMnemonic) {
    Key(Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(Selected(m_hwnd), kFilePos);
    Key(Qt::Key_R);  // "&Rectangle"
    auto commands = Logged(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, kRectangle);
    EXPECT_FALSE(platform::MenuSession::Instance().Active());
}

// Alt is pressed, held over the letter and released last, as a hand does it. The release must
// neither close what the letter opened nor select the bar afterwards.
TEST_F(KeyboardTest, AltLetterOpensOrChoosesDirectly) {
    // Alt+E opens Edit's drop-down; the mnemonic inside chooses an item.
    KeyDown(Qt::Key_Alt, Qt::AltModifier);
    Key(Qt::Key_E, Qt::AltModifier);
    KeyUp(Qt::Key_Alt);
    // Looked up after Alt is up again, so this also shows that the release left the drop-down
    // open.
    QMenu* menu = OpenDropDown();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Selected(m_hwnd), kEditPos);
    ASSERT_EQ(Logged(WM_INITMENUPOPUP).size(), 1u);
    Key(Qt::Key_P);  // "&Paste"
    ASSERT_EQ(Logged(WM_COMMAND).size(), 1u);
    EXPECT_EQ(Logged(WM_COMMAND)[0].wParam, kPaste);

    // Alt+R chooses the bar's command item at once, exactly once.
    ClearLog();
    KeyDown(Qt::Key_Alt, Qt::AltModifier);
    Key(Qt::Key_R, Qt::AltModifier);
    KeyUp(Qt::Key_Alt);
    ASSERT_EQ(Logged(WM_COMMAND).size(), 1u);
    EXPECT_EQ(Logged(WM_COMMAND)[0].wParam, kRectangle);
    EXPECT_FALSE(platform::MenuSession::Instance().Active()) << "Alt released after a letter selects nothing";
}

// Escape undoes one level at a time, so leaving from an open drop-down takes two presses.
TEST_F(KeyboardTest, EscapeStepsBackFromDropDownToBarToNothing) {
    Key(Qt::Key_F10);
    Key(Qt::Key_Down);
    ASSERT_NE(OpenDropDown(), nullptr);
    Key(Qt::Key_Right);  // to the next drop-down, as Windows does
    ASSERT_NE(OpenDropDown(), nullptr);
    EXPECT_EQ(Selected(m_hwnd), kEditPos);
    Key(Qt::Key_Escape);
    EXPECT_EQ(OpenDropDown(), nullptr);
    // The first Escape closes only the drop-down; Edit stays selected on the bar and the session
    // goes on.
    EXPECT_EQ(Selected(m_hwnd), kEditPos);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(platform::MenuSession::Instance().Active());
    EXPECT_LT(HighlightShare(kEditPos), 0.01);
    EXPECT_TRUE(Logged(WM_COMMAND).empty());

    // Keys go to the window again.
    ClearLog();
    Key(Qt::Key_F10);
    Key(Qt::Key_F10);
    EXPECT_FALSE(platform::MenuSession::Instance().Active()) << "F10 again leaves the bar";
}

// The system menu uses the same session as the bar but differs in its messages: its commands
// arrive as WM_SYSCOMMAND, and its set-up message is marked in the high word.
TEST_F(KeyboardTest, AltSpaceOpensTheSystemMenuAndAnAppendedItemPostsSysCommand) {
    // Fetched before the menu opens, so that the handle in WM_INITMENUPOPUP can be compared with
    // the window's own copy.
    HMENU system = GetSystemMenu(m_hwnd, FALSE);
    KeyDown(Qt::Key_Alt, Qt::AltModifier);
    Key(Qt::Key_Space, Qt::AltModifier);
    KeyUp(Qt::Key_Alt);
    QMenu* menu = OpenDropDown();
    ASSERT_NE(menu, nullptr);
    auto inits = Logged(WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].wParam, system);
    // A high word of 1 tells the window that the system menu is opening; for the Edit drop-down
    // the same word is 0.
    EXPECT_EQ(HIWORD(inits[0].lParam), 1);
    EXPECT_EQ(Selected(m_hwnd), -1) << "no bar item is selected";
    // The title bar is the desktop's: the menu opens at the window's corner.
    QWidget* frame = platform::FindWindowRecord(m_hwnd)->widget;
    EXPECT_EQ(menu->geometry().topLeft(), frame->mapToGlobal(QPoint(0, 0)));

    // A normal window: Restore is grayed, the rest is there.
    ASSERT_NE(ActionNamed(menu, "&Restore"), nullptr);
    EXPECT_FALSE(ActionNamed(menu, "&Restore")->isEnabled());
    EXPECT_TRUE(ActionNamed(menu, "Mi&nimize")->isEnabled());
    EXPECT_NE(ActionNamed(menu, "&Close\tAlt+F4"), nullptr);

    Key(Qt::Key_B);  // "A&bout..."
    auto commands = Logged(WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, kAbout);
    EXPECT_TRUE(Logged(WM_COMMAND).empty());

    // Alt+F4, the key the Close item names.
    ClearLog();
    // No menu is open here: the key alone has to produce SC_CLOSE, once, and leave no session
    // behind.
    KeyDown(Qt::Key_Alt, Qt::AltModifier);
    Key(Qt::Key_F4, Qt::AltModifier);
    KeyUp(Qt::Key_Alt);
    ASSERT_EQ(Logged(WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(Logged(WM_SYSCOMMAND)[0].wParam, SC_CLOSE);
    EXPECT_FALSE(platform::MenuSession::Instance().Active());
}

// Runs a table of key combinations through the message loop. The modifiers must match exactly:
// Insert gives Copy with Ctrl and Paste with Shift, but nothing alone or with both. The character
// entry is typed with Shift held and still matches.
TEST_F(KeyboardTest, AcceleratorsSendTheirCommandsWithTheRightModifiers) {
    HACCEL keys = LoadAccelerators(platform::ProgramInstance(), "Keys");
    ASSERT_NE(keys, 0);
    EXPECT_EQ(LoadAccelerators(platform::ProgramInstance(), "NoSuchTable"), 0);

    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        int expected;  // 0: not an accelerator
    } cases[] = {
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, kUndo},
        {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, kCopy},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, kPaste},
        {"Insert alone", Qt::Key_Insert, Qt::NoModifier, 0},
        {"Ctrl+Shift+Insert", Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, 0},
        {"character", Qt::Key_QuoteDbl, Qt::ShiftModifier, kQuote},
    };
    // From here on Pump offers each message to TranslateAccelerator before anything else.
    m_accelerators = keys;
    for (const Case& c : cases) {
        ClearLog();
        // Modifiers are pressed as keys of their own around the main key and released in reverse
        // order. Ctrl+Shift+Insert runs Shift down, Ctrl down, Insert, Ctrl up with Shift still
        // held, Shift up.
        if (c.modifiers & Qt::ShiftModifier) KeyDown(Qt::Key_Shift, Qt::ShiftModifier);
        if (c.modifiers & Qt::ControlModifier) KeyDown(Qt::Key_Control, c.modifiers);
        Key(c.key, c.modifiers);
        if (c.modifiers & Qt::ControlModifier) KeyUp(Qt::Key_Control, c.modifiers & ~Qt::ControlModifier);
        if (c.modifiers & Qt::ShiftModifier) KeyUp(Qt::Key_Shift);
        auto commands = Logged(WM_COMMAND);
        // An expected 0 means that no command may be logged at all, so there is no entry to look
        // at and the loop moves on.
        if (!c.expected) {
            EXPECT_TRUE(commands.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(commands.size(), 1u) << c.what;
        EXPECT_EQ(commands[0].wParam, c.expected) << c.what;
        // The high word 1 marks a command that came from an accelerator and the low word 0 says
        // that no control sent it, which makes 0x10000.
        EXPECT_EQ(commands[0].lParam, MAKELONG(0, 1)) << c.what;
    }
}

// Calls TranslateAccelerator with messages built by hand, without the message loop, so whatever is
// in the log afterwards was sent during the call itself.
TEST_F(KeyboardTest, AcceleratorInitializesItsDropDownAndSkipsAGrayedCommand) {
    HACCEL keys = LoadAccelerators(platform::ProgramInstance(), "Keys");
    HMENU edit = GetSubMenu(GetMenu(m_hwnd), kEditPos);
    // A plain Backspace press with a repeat count of 1. The later cases change only one field of
    // this message at a time.
    MSG msg{m_hwnd, WM_KEYDOWN, VK_BACK, 1, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(m_hwnd, keys, &msg), 1);
    auto inits = Logged(WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].wParam, edit);
    EXPECT_EQ(inits[0].lParam, MAKELONG(kEditPos, 0));
    ASSERT_EQ(Logged(WM_COMMAND).size(), 1u) << "sent at once, not posted";

    // The window grays Cut when Edit is set up: Delete is taken but not sent.
    ClearLog();
    msg.wParam = VK_DELETE;
    EXPECT_EQ(TranslateAccelerator(m_hwnd, keys, &msg), 1);
    // The drop-down is set up even though no command follows, because the window decides in that
    // message whether the item is available.
    EXPECT_EQ(Logged(WM_INITMENUPOPUP).size(), 1u);
    EXPECT_TRUE(Logged(WM_COMMAND).empty());

    // FNOINVERT: no drop-down is set up; a command outside the menu is sent.
    ClearLog();
    msg.wParam = VK_F2;
    EXPECT_EQ(TranslateAccelerator(m_hwnd, keys, &msg), 1);
    EXPECT_TRUE(Logged(WM_INITMENUPOPUP).empty());
    ASSERT_EQ(Logged(WM_COMMAND).size(), 1u);
    EXPECT_EQ(Logged(WM_COMMAND)[0].wParam, kQuiet);

    // Other messages and bad handles are not accelerators.
    msg.message = WM_KEYUP;
    EXPECT_EQ(TranslateAccelerator(m_hwnd, keys, &msg), 0);
    // Back to a key press, so that the wrong kind of handle, a menu in place of an accelerator
    // table, is the only reason left for the 0.
    msg.message = WM_KEYDOWN;
    EXPECT_EQ(TranslateAccelerator(m_hwnd, GetMenu(m_hwnd), &msg), 0);
}

}  // namespace
}  // namespace menutest
