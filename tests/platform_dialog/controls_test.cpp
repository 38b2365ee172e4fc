// Edit and list box controls as children of a plain window, typed into and
// clicked through Qt, with their messages handled by the ordinary loop.
#include "dialog_fixture.h"

#include "platform/window/pointer_params.h"

#include <QListWidget>
#include <QTest>
#include <algorithm>

using namespace dlgtest;
using platform::PointerToParam;

namespace {

// Passed to CreateWindow in the menu argument, which for a child window is its control id, and
// found again as the id in each logged WM_COMMAND.
constexpr int kEditId = 500;
constexpr int kListId = 501;

// Counts over the whole log, which is cleared only in SetUp. Expected numbers are therefore
// running totals for the test, not counts since the last step.
int CountCommands(int id, WORD code) {
    const auto& commands = DialogTest::Log().commands;
    return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                          [&](const Command& c) { return c.id == id && c.code == code; }));
}

void SetText(HWND hWnd, const char* text) { SendMessage(hWnd, WM_SETTEXT, 0, PointerToParam(text)); }

}  // namespace

// Creates controls directly under the owner window, so their WM_COMMAND notifications reach
// OwnerProc and land in the log that CountCommands reads. Each helper that creates a control or
// sends input ends with Pump, because key presses and notifications may travel through the message
// queue; checking before it could see a half-finished state.
class ControlTest : public DialogTest {
protected:
    // The edit gets the focus and the queue is drained before the caller types. A failed creation
    // is only recorded, since the ASSERT macros cannot be used in a function that returns a value.
    HWND MakeEdit(DWORD style, int width = 200, int height = 24) {
        HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, width, height, Owner(),
                                 static_cast<HMENU>(kEditId), 0, nullptr);
        EXPECT_NE(edit, 0);
        SetFocus(edit);
        Pump();
        return edit;
    }

    // LBS_NOTIFY is not among the fixed styles, so a test that expects notifications must pass it.
    // The focus is left alone, unlike in MakeEdit.
    HWND MakeList(DWORD style, int height = 120) {
        HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | style, 10, 10, 200,
                                 height, Owner(), static_cast<HMENU>(kListId), 0, nullptr);
        EXPECT_NE(list, 0);
        Pump();
        return list;
    }

    // Latin-1 turns each byte of the text into one character and so one key click, sent straight
    // to the control's widget.
    static void Type(HWND hWnd, const char* text) {
        QTest::keyClicks(WidgetOf(hWnd), QString::fromLatin1(text));
        Pump();
    }

    static void Key(HWND hWnd, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(WidgetOf(hWnd), key, modifiers);
        Pump();
    }

    // Return values are ignored, so a test that cares about the index of each new entry sends
    // LB_ADDSTRING itself.
    static void Add(HWND list, std::initializer_list<const char*> items) {
        for (const char* item : items) SendMessage(list, LB_ADDSTRING, 0, PointerToParam(item));
    }
};

TEST_F(ControlTest, EditLimitRefusesExtraTypingAndChangesAreNotified) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL);
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    // The first three letters are accepted and give one EN_CHANGE each; the fourth is refused and
    // gives EN_MAXTEXT instead of a change.
    Type(edit, "abcd");
    EXPECT_EQ(TextOf(edit), "abc");
    EXPECT_EQ(CountCommands(kEditId, EN_CHANGE), 3);
    EXPECT_EQ(CountCommands(kEditId, EN_MAXTEXT), 1);
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));

    // Left moves the caret from the end of "abc" to between b and c, so Backspace takes the b.
    Key(edit, Qt::Key_Left);
    Key(edit, Qt::Key_Backspace);  // Backspace arrives as WM_CHAR 8
    EXPECT_EQ(TextOf(edit), "ac");

    // WM_SETTEXT notifies as well, and the text counts as unmodified.
    SetText(edit, "xy");
    // Three typed letters, the Backspace and this WM_SETTEXT make 5.
    EXPECT_EQ(CountCommands(kEditId, EN_CHANGE), 5);
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(TextOf(edit), "xy");

    // The limit is the user's: text the program sets is taken whole, and
    // typing at its end is refused still.
    SetText(edit, "longer");
    EXPECT_EQ(TextOf(edit), "longer");
    Key(edit, Qt::Key_End);
    Type(edit, "z");
    EXPECT_EQ(TextOf(edit), "longer");
}

TEST_F(ControlTest, UppercaseEditConvertsTypedAndSetText) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL | ES_UPPERCASE);
    Type(edit, "ab1");
    // Posted as a message rather than typed, so the control receives the code page byte itself.
    // Its capital is 0xC9, while the digit typed before it has no capital and stays.
    PostMessage(edit, WM_CHAR, 0xE9, 0);  // e acute, code page 1252
    Pump();
    EXPECT_EQ(TextOf(edit), "AB1\xC9");
    SetText(edit, "chart.flo");
    EXPECT_EQ(TextOf(edit), "CHART.FLO");
}

TEST_F(ControlTest, MultilineEditSpeaksCrLf) {
    HWND edit = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, 200, 80);
    SetText(edit, "one\r\ntwo");
    EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 8);
    EXPECT_EQ(TextOf(edit), "one\r\ntwo");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), 5);
    EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 6, 0), 3);  // by character index
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 2, 0), -1);

    // EM_GETLINE takes the buffer's size from its first word, which the text then overwrites. The
    // copy is not promised a terminator, so the string below is built from the returned length.
    char line[16] = {};
    *reinterpret_cast<WORD*>(line) = sizeof line;
    EXPECT_EQ(SendMessage(edit, EM_GETLINE, 1, PointerToParam(line)), 3);
    EXPECT_EQ(std::string(line, 3), "two");

    // Start and end travel packed in lParam, start in the low word, and EM_GETSEL answers in the
    // same form. 5 to 8 covers "two".
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(5, 8));
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(5, 8));
    SendMessage(edit, EM_REPLACESEL, 0, PointerToParam("2\r\n3"));
    EXPECT_EQ(TextOf(edit), "one\r\n2\r\n3");
    // The replacement is four characters long and began at 5, so the caret stands at 9 with
    // nothing selected.
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(9, 9));

    // Enter typed outside a dialog makes a line break.
    Key(edit, Qt::Key_Return);
    Type(edit, "x");
    EXPECT_EQ(TextOf(edit), "one\r\n2\r\n3\r\nx");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 4);
}

TEST_F(ControlTest, FmtLinesShowsSoftBreaksOnlyWhenAsked) {
    // Without ES_AUTOHSCROLL the narrow edit wraps the text instead of scrolling it sideways.
    HWND edit = MakeEdit(ES_MULTILINE, 70, 120);
    const std::string text = "aaaa bbbb cccc dddd eeee ffff";
    SetText(edit, text.c_str());
    Pump();
    EXPECT_GT(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 1);  // wrapped
    EXPECT_EQ(TextOf(edit), text);

    // From here WM_GETTEXT marks each wrapped place with CR CR LF, which differs from the CR LF of
    // a real break. The reported length has to include these marks, or a caller would allocate too
    // small a buffer.
    EXPECT_TRUE(SendMessage(edit, EM_FMTLINES, TRUE, 0));
    std::string formatted = TextOf(edit);
    EXPECT_NE(formatted.find("\r\r\n"), std::string::npos);
    EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(formatted.size()));
    // Taking out each three-character mark must give back the exact text, which shows that the
    // marks are added and that no space is swallowed at a wrap.
    for (size_t at; (at = formatted.find("\r\r\n")) != std::string::npos;) formatted.erase(at, 3);
    EXPECT_EQ(formatted, text);

    SendMessage(edit, EM_FMTLINES, FALSE, 0);
    EXPECT_EQ(TextOf(edit), text);
}

TEST_F(ControlTest, SortedListIgnoresCaseAndInsertionKeepsPlaces) {
    HWND list = MakeList(LBS_SORT);
    // Each result is the place at the time of adding: "Apple" goes before "banana", "cherry" after
    // both at 2, "apple pie" between the first two at 1, and "BANANA2" behind "banana" at 3.
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, PointerToParam("banana")), 0);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, PointerToParam("Apple")), 0);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, PointerToParam("cherry")), 2);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, PointerToParam("apple pie")), 1);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, PointerToParam("BANANA2")), 3);
    EXPECT_EQ(EntriesOf(list), (std::vector<std::string>{"Apple", "apple pie", "banana", "BANANA2", "cherry"}));

    // LB_INSERTSTRING puts an entry where it is told, sorted or not.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, PointerToParam("zebra")), 1);
    // "zebra" made six entries, so -1 appends at index 6, while 99 lies past the end and is
    // refused.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), PointerToParam("last")), 6);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 99, PointerToParam("x")), LB_ERR);
    // Deleting returns how many entries remain, 7 - 1 = 6. These are numbered 0 to 5, so deleting
    // index 6 fails, and index 1 is "apple pie" again with its 9 characters.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 1, 0), 6);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 6, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 1, 0), 9);
    // The index must be rejected before anything is copied, as there is no buffer to copy to.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 9, PointerToParam(nullptr)), LB_ERR);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ControlTest, ListSelectionAndPrefixSearch) {
    HWND list = MakeList(LBS_SORT);
    Add(list, {"Apple", "apple pie", "banana", "cherry"});
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // Clearing the selection also returns LB_ERR, so that result alone does not mean failure here;
    // the next line checks the effect.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);

    // The search starts after the given index and wraps round.
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, 1, PointerToParam("a")), 0);
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, 0, PointerToParam("A")), 1);
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), PointerToParam("BAN")), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // A search without a match leaves the old selection in place, and LB_FINDSTRING below reports
    // a match without selecting it.
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), PointerToParam("zz")), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), PointerToParam("ch")), 3);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ControlTest, ListNotifiesUserSelectionsOnly) {
    HWND list = MakeList(LBS_NOTIFY);
    Add(list, {"zero", "one", "two", "three"});
    SendMessage(list, LB_SETCURSEL, 0, 0);
    Pump();
    EXPECT_EQ(CountCommands(kListId, LBN_SELCHANGE), 0);

    auto* widget = qobject_cast<QListWidget*>(WidgetOf(list));
    ASSERT_NE(widget, nullptr);
    const QPoint second = widget->visualItemRect(widget->item(1)).center();
    // The click goes to the viewport because visualItemRect gives viewport coordinates.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    Pump();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CountCommands(kListId, LBN_SELCHANGE), 1);

    // The entry is already selected, so the double click adds no LBN_SELCHANGE; the total of 3 at
    // the end depends on that.
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    Pump();
    EXPECT_EQ(CountCommands(kListId, LBN_DBLCLK), 1);

    SetFocus(list);
    Key(list, Qt::Key_Down);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // The search starts after the current entry: "two" at 2 also begins with t, yet the selection
    // moves on to "three" at 3.
    Key(list, Qt::Key_T);  // type-ahead: the next entry beginning with t
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(CountCommands(kListId, LBN_SELCHANGE), 3);  // the click, the arrow and the letter
}

// Without LBS_NOTIFY the double click still selects the entry; only the messages to the parent are
// missing.
TEST_F(ControlTest, ListWithoutNotifyStaysQuiet) {
    HWND list = MakeList(0);
    Add(list, {"zero", "one"});
    auto* widget = qobject_cast<QListWidget*>(WidgetOf(list));
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier,
                       widget->visualItemRect(widget->item(1)).center());
    Pump();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CountCommands(kListId, LBN_SELCHANGE) + CountCommands(kListId, LBN_DBLCLK), 0);
}

TEST_F(ControlTest, ListScrollsByScrollBarCodes) {
    // The list must be too low for its 30 entries, otherwise there would be nothing to scroll and
    // the top index would stay 0.
    HWND list = MakeList(0, 60);
    for (int i = 0; i < 30; ++i) {
        const std::string item = "line " + std::to_string(i);
        SendMessage(list, LB_ADDSTRING, 0, PointerToParam(item.c_str()));
    }
    Pump();
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
    SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
    SendMessage(list, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    // A bound rather than an exact index, since the number of entries that fit depends on the row
    // height.
    EXPECT_GT(SendMessage(list, LB_GETTOPINDEX, 0, 0), 20);
    SendMessage(list, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
    // The 0 returned here means success; it is not the previous or the new top index, which the
    // next line reads.
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 5, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 5);
}
