// The main window through the real message loop: start-up, the menu bar,
// the command highlight, the Special-menu toggles, the accelerators and the
// closing paths.
#include "clipboard/clipboard.h"
#include "edit/edit.h"
#include "edit/undolist.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/toggles.h"
#include "platform/core/handles.h"
#include "platform/harness/dialog_script.h"
#include "platform/harness/input.h"
#include "platform/kernel/memory_faults.h"
#include "platform/menu/menu_session.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/shell/shell_fixture.h"

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QTest>

namespace shelltest {
namespace {

// Asked again at each use instead of being kept in a variable, so a check made after the window is
// destroyed can pass the result to IsWindow.
HWND Main() { return harness::ProgramRun::MainWindow(); }

// Looks the item up by position, not by command id. The buffer starts empty, so a lookup that
// copies nothing yields an empty string and a comparison fails cleanly instead of reading garbage.
std::string MenuText(HMENU hMenu, UINT pos) {
    char sz[80] = "";
    GetMenuString(hMenu, pos, sz, sizeof(sz), MF_BYPOSITION);
    return sz;
}

// Walks the top-level bar only, from left to right, and collects each lit position. Comparing the
// whole result with a one-element list therefore proves two things: the expected item is lit and
// no other one is.
std::vector<UINT> HighlightedPositions() {
    std::vector<UINT> result;
    HMENU hBar = GetMenu(Main());
    for (int pos = 0; pos < GetMenuItemCount(hBar); ++pos)
        if (GetMenuState(hBar, pos, MF_BYPOSITION) & MF_HILITE) result.push_back(pos);
    return result;
}

TEST_F(ShellTest, StartsWithTitleMenuBarAndScrollBars) {
    // A step passed to run.Then does not execute here; run.Run() plays it while the program is
    // running. Whatever a step captures by reference must still exist during that call.
    run.Then([&] {
        char title[80];
        GetWindowText(Main(), title, sizeof(title));
        EXPECT_STREQ(title, "Orvane - (untitled)");

        HMENU hBar = GetMenu(Main());
        // A failed ASSERT inside a step returns from that lambda only. It skips the rest of the
        // step, while the code after run.Run() still executes.
        ASSERT_NE(hBar, 0);
        // GetMenuString returns the raw text, so the ampersands that mark the access letters and
        // the \b in front of Help are part of the comparison.
        const char* expected[] = {"&File",      "&Edit",    "&Rectangle",    "&Line",    "&Text",
                                  "&Decision",  "&Circle",  "&Move",         "&Wrap",    "U&nwrap",
                                  "Cop&y",      "&Alter",   "Stretch_L&ine", "Z&oom In", "&Zoom Out",
                                  "Scroll(&j)", "S&pecial", "Era&se",        "&Undo",    "\b&Help"};
        ASSERT_EQ(GetMenuItemCount(hBar), 20);
        for (UINT pos = 0; pos < 20; ++pos) EXPECT_EQ(MenuText(hBar, pos), expected[pos]) << "position " << pos;
        // GetMenuItemID returns an id only for an item that is itself a command and -1 for one
        // that opens a drop-down, so these two checks also show that Rectangle and Help are direct
        // commands.
        EXPECT_EQ(GetMenuItemID(hBar, 2), 211u);
        EXPECT_EQ(GetMenuItemID(hBar, 19), 226u);

        HMENU hSpecial = GetSubMenu(hBar, POS_SPECIAL);
        EXPECT_EQ(GetMenuState(hSpecial, IDM_AUTOARROWS, MF_BYCOMMAND) & MF_CHECKED, (UINT)MF_CHECKED);
        EXPECT_EQ(GetMenuState(hSpecial, IDM_SHOWGRID, MF_BYCOMMAND) & MF_CHECKED, 0u);

        LONG style = GetWindowLong(Main(), GWL_STYLE);
        EXPECT_TRUE(style & WS_HSCROLL);
        EXPECT_TRUE(style & WS_VSCROLL);
        EXPECT_TRUE(style & WS_CLIPCHILDREN);
        EXPECT_EQ(CurrentCommand, IDM_NONE);
        // One slot is in use before anything is drawn. The number of shapes in the chart is
        // therefore NumberOfObjects - 1, which is 0 here.
        EXPECT_EQ(CurHeader.NumberOfObjects, 1);
        EXPECT_EQ(UndoState, UNDO_NONE);
        EXPECT_EQ(ZoomState, ZOOM_STARTUP);
        // The starting zoom level may be any from 7 to 11, so tests that depend on the cell size
        // must set the level themselves or check xCell first.
        EXPECT_GE(FontNumber, 7);
        EXPECT_LE(FontNumber, 11);
    });
    EXPECT_EQ(run.Run(), 0);
    // The text after << is evaluated only when the check fails, and then boxes has at least one
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(ShellTest, SystemMenuCarriesTheAboutItem) {
    run.Then([&] {
        // FALSE asks for the window's own copy of the system menu. TRUE would reset it to the
        // default one and drop the item the program added.
        HMENU hSys = GetSystemMenu(Main(), FALSE);
        int n = GetMenuItemCount(hSys);
        // The checks below index n - 1 and n - 2, so fewer than two items must end the step here.
        ASSERT_GE(n, 2);
        EXPECT_EQ(GetMenuItemID(hSys, n - 1), (UINT)IDM_SYSABOUT);
        EXPECT_EQ(MenuText(hSys, n - 1), "A&bout...");
        EXPECT_TRUE(GetMenuState(hSys, n - 2, MF_BYPOSITION) & MF_SEPARATOR);
    });
    run.Run();
}

TEST_F(ShellTest, CentreCrossIsPainted) {
    run.Then([&] {
        // Carries out a pending paint now, so the image read next holds the finished picture.
        UpdateWindow(Main());
        QImage image = harness::SurfaceImage(Main());
        ASSERT_FALSE(image.isNull());
        // Drawing-area (0, 0) is the client's top-left corner at start: the
        // arms reach 0.2 inch (19 pixels) right and down from it.
        EXPECT_EQ(image.pixel(0, 10) & 0xFFFFFF, 0u);
        EXPECT_EQ(image.pixel(10, 0) & 0xFFFFFF, 0u);
        // Ten pixels along both axes lies between the two arms, so it stays white while the points
        // on the arms are black. The mask drops the alpha byte and compares colour alone.
        EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
        SendMessage(Main(), WM_COMMAND, IDM_SHOWCENTER, 0);
        image = harness::SurfaceImage(Main());
        EXPECT_EQ(image.pixel(0, 10) & 0xFFFFFF, 0xFFFFFFu) << "the cross is gone";
        EXPECT_EQ(bShowCenter, 0);
    });
    run.Run();
}

TEST_F(ShellTest, DisplayGridTwiceRepaintsTwiceAndEndsOff) {
    run.Then([&] {
        Spy();
        SendMessage(Main(), WM_COMMAND, IDM_SHOWGRID, 0);
        EXPECT_EQ(bShowGrid, 1);
        EXPECT_EQ(Count(WM_PAINT), 1) << "the toggle updates the window at once";
        EXPECT_TRUE(GetMenuState(GetMenu(Main()), IDM_SHOWGRID, MF_BYCOMMAND) & MF_CHECKED);
        QImage on = harness::SurfaceImage(Main());
        int dots = 0;
        // Counts black pixels in a 100 by 100 square. It starts at 40, clear of the centre cross,
        // whose arms end 19 pixels from the corner, so the cross cannot be mistaken for grid dots.
        for (int y = 40; y < 140; ++y)
            for (int x = 40; x < 140; ++x) dots += (on.pixel(x, y) & 0xFFFFFF) == 0;
        // The cell size follows the starting zoom level. At level 7 a cell is 4 units and no dots
        // are painted even with the grid on, so dots are demanded only for larger cells.
        if (xCell > 5) { EXPECT_GT(dots, 0) << "grid dots are painted"; }

        SendMessage(Main(), WM_COMMAND, IDM_SHOWGRID, 0);
        EXPECT_EQ(bShowGrid, 0);
        EXPECT_EQ(Count(WM_PAINT), 2);
        EXPECT_FALSE(GetMenuState(GetMenu(Main()), IDM_SHOWGRID, MF_BYCOMMAND) & MF_CHECKED);
        QImage off = harness::SurfaceImage(Main());
        dots = 0;
        for (int y = 40; y < 140; ++y)
            for (int x = 40; x < 140; ++x) dots += (off.pixel(x, y) & 0xFFFFFF) == 0;
        EXPECT_EQ(dots, 0);

        SendMessage(Main(), WM_COMMAND, IDM_AUTOARROWS, 0);
        EXPECT_EQ(bAutoArrows, 0);
        // Still the two paints of the two grid toggles; the count is cumulative, so a repaint here
        // would make it 3.
        EXPECT_EQ(Count(WM_PAINT), 2) << "Automatic Arrows repaints nothing";
        EXPECT_FALSE(GetMenuState(GetMenu(Main()), IDM_AUTOARROWS, MF_BYCOMMAND) & MF_CHECKED);
    });
    run.Run();
}

TEST_F(ShellTest, NoGridDotsAtSmallZoomLevels) {
    run.Then([&] {
        // Level and grid flag are written straight into the globals, bypassing the commands. The
        // redraw that follows picks them up and brings xCell to 4, so both must be set before it.
        FontNumber = 7;
        bShowGrid = 1;
        SendMessage(Main(), WM_COMMAND, IDM_REDRAW, 0);
        EXPECT_EQ(xCell, 4);
        QImage image = harness::SurfaceImage(Main());
        int dots = 0;
        for (int y = 40; y < 200; ++y)
            for (int x = 40; x < 200; ++x) dots += (image.pixel(x, y) & 0xFFFFFF) == 0;
        EXPECT_EQ(dots, 0);
    });
    run.Run();
}

TEST_F(ShellTest, ModeCommandsAreHighlighted) {
    run.Then([&] {
        Command(IDM_REDRAW);
        EXPECT_TRUE(HighlightedPositions().empty()) << "Redraw Screen highlights nothing";
        Command(IDM_SHOWGRID);
        EXPECT_TRUE(HighlightedPositions().empty()) << "a toggle highlights nothing";

        struct Case {
            WORD command;
            UINT position;
        } cases[] = {{IDM_ERASE, POS_ERASE}, {IDM_COPY, POS_COPY}, {IDM_MOVE, POS_MOVE}};
        // The commands run one after another without a reset, so each pass also checks that the
        // highlight of the previous command was taken away.
        for (const auto& c : cases) {
            Command(c.command);
            EXPECT_EQ(CurrentCommand, c.command);
            EXPECT_EQ(HighlightedPositions(), std::vector<UINT>{c.position}) << c.command;
        }
    });
    run.Run();
}

TEST_F(ShellTest, ZoomKeepsEraseCurrentAndHighlighted) {
    // Declared outside the step so that it lives until run.Run() returns. The help dialogs opened
    // by the commands below are answered with Cancel from this script.
    harness::DialogScript dialogs;
    dialogs.On("HELPITEM").Click(IDCANCEL).On("HTOPICS").Click(IDCANCEL);
    run.Then([&] {
        Command(IDM_ERASE);
        // The zoom is carried out without becoming the current command, so Erase stays in force
        // and lit.
        Command(IDM_ZOOMIN);
        EXPECT_EQ(CurrentCommand, IDM_ERASE);
        EXPECT_EQ(HighlightedPositions(), std::vector<UINT>{POS_ERASE});
        Command(IDM_HELP);
        EXPECT_EQ(HighlightedPositions(), std::vector<UINT>{POS_ERASE}) << "the menu-bar Help keeps it";
        Command(IDM_SPECIALHELP);
        EXPECT_EQ(CurrentCommand, IDM_SPECIALHELP);
        // Special > Help does become the current command, unlike zoom and the menu-bar Help, and
        // the mode it displaced is kept in PreviousCommand.
        EXPECT_EQ(PreviousCommand, IDM_ERASE);
        EXPECT_TRUE(HighlightedPositions().empty()) << "Special > Help removes it";
    });
    run.Run();
}

// The keys of the accelerator table and the ones the Edit menu shows.
TEST_F(ShellTest, EditMenuKeysChooseClipboardUndoAndCut) {
    // One key press and the command it must choose once that command is enabled.
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        WORD command;
    };
    static const Key keys[] = {{Qt::Key_Backspace, Qt::NoModifier, IDM_CLIPUNDO},
                               {Qt::Key_Backspace, Qt::AltModifier, IDM_CLIPUNDO},
                               {Qt::Key_Delete, Qt::NoModifier, IDM_CLIPCUT},
                               {Qt::Key_Delete, Qt::ShiftModifier, IDM_CLIPCUT}};
    run.Then([&] { Spy(); });
    // Grayed in the Edit menu at start-up: the keys choose nothing.
    for (const Key& k : keys) run.Then([&, k] { harness::KeyClick(Main(), k.key, k.modifiers); });
    run.Then([&] {
        EXPECT_EQ(Count(WM_COMMAND, IDM_CLIPUNDO), 0);
        EXPECT_EQ(Count(WM_COMMAND, IDM_CLIPCUT), 0);
        EXPECT_EQ(Count(WM_CHAR), 0) << "an accelerator's key is not translated further";
    });
    // After a cut, with a wrap: both enabled (an undo uses itself up).
    for (const Key& k : keys) {
        // The key is pressed in one step and checked in the next, which lets the program's message
        // loop handle it in between. k is copied because the step runs after this loop has ended.
        run.Then([&, k] {
               // Forgets the messages of the earlier keys, so the count of 1 below belongs to this
               // key alone.
               ClearSeen();
               bClipUndo = 1;
               UndoClipboardProcess = IDM_CLIPCUT;
               bWrapExists = 1;
               harness::KeyClick(Main(), k.key, k.modifiers);
           })
            .Then([&, k] {
                SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
                EXPECT_EQ(Count(WM_COMMAND, k.command), 1);
                // With Alt held, an untranslated key would arrive as WM_SYSCHAR instead of
                // WM_CHAR, so both are counted.
                EXPECT_EQ(Count(WM_CHAR) + Count(WM_SYSCHAR), 0);
            });
    }
    run.Run();
}

TEST_F(ShellTest, QueryEndSessionWithUnchangedChartDoesNotAsk) {
    run.Then([&] {
        // A result of 1 lets the session end; 0, as in the next test, refuses it.
        EXPECT_EQ(SendMessage(Main(), WM_QUERYENDSESSION, 0, 0), 1);
        EXPECT_TRUE(boxes.empty());
    });
    run.Run();
}

TEST_F(ShellTest, QueryEndSessionWithChangesAsksAndCancelKeepsRunning) {
    // The answers are used in order: Cancel for the end-of-session question, then No for the one
    // WM_CLOSE asks.
    answers = {IDCANCEL, IDNO};
    run.Then([&] {
        bChartChanged = 1;
        EXPECT_EQ(SendMessage(Main(), WM_QUERYENDSESSION, 0, 0), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Save current changes: (untitled)");
        EXPECT_EQ(boxes[0].type & MB_ICONMASK, (UINT)MB_ICONQUESTION);
        EXPECT_EQ(boxes[0].type & MB_TYPEMASK, (UINT)MB_YESNOCANCEL);
        SendMessage(Main(), WM_CLOSE, 0, 0);  // answered No: the window goes
        EXPECT_FALSE(IsWindow(Main()));
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(ShellTest, ExitClosesAnUnchangedChart) {
    run.Then([&] { SendMessage(Main(), WM_COMMAND, IDM_EXIT, 0); });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_FALSE(IsWindow(Main()));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ShellTest, StartUpWithoutMemoryForTheChartCloses) {
    // Armed before run.Run(), so the first global allocation that fails is one made during
    // start-up.
    platform::memory::FailNth(platform::memory::Operation::Alloc, 1, platform::memory::Heap::Global);
    EXPECT_EQ(run.Run(), 0);
    // Switched off as soon as the program has returned, so the failure setting does not outlast
    // this run.
    platform::memory::ResetFaults();
    EXPECT_TRUE(SawBox("bResults = FALSE\nFunction: InitListMemory\nModule: WinMain"));
    EXPECT_TRUE(SawBox("There is not enough memory (RAM) to run this instance of the program."));
    EXPECT_FALSE(IsWindow(Main()));
}

TEST_F(ShellTest, SecondInstanceRegistersNoClasses) {
    // Registers the window classes in place of a first instance. The run below gets a non-zero
    // hPrevInstance and skips registration, so without this call it would have no class for its
    // window.
    ASSERT_TRUE(InitOrvaneFirst(platform::ProgramInstance()));
    run.Then([&] { EXPECT_TRUE(IsWindow(Main())); });
    EXPECT_EQ(run.Run("", /*hPrevInstance=*/0x7777), 0);
    EXPECT_TRUE(boxes.empty()) << "no class was registered twice: " << (boxes.empty() ? "" : boxes[0].text);

    // The first instance's path does register, and a second registration fails.
    EXPECT_FALSE(InitOrvane(platform::ProgramInstance(), 0));
    EXPECT_TRUE(SawBox("Got FALSE from RegisterClass\nModule: InitOrvaneFirst"));
}

TEST_F(ShellTest, NoMouseActivationPutsTheCursorAtFiftyFifty) {
    run.Then([&] {
        platform::SetMousePresent(false);
        // Sent directly, so the cursor has already been moved when the next line reads it.
        // GetCursorPos reports screen coordinates, hence the conversion before comparing with 50.
        SendMessage(Main(), WM_ACTIVATE, WA_ACTIVE, 0);
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(Main(), &pt);
        EXPECT_EQ(pt.x, 50);
        EXPECT_EQ(pt.y, 50);
        SendMessage(Main(), WM_ACTIVATE, WA_INACTIVE, 0);
        // Mouse presence is a platform setting and not part of this window, so it is put back
        // before the step ends.
        platform::SetMousePresent(true);
    });
    run.Run();
}

TEST_F(ShellTest, PaintSkipsZeroObjectsAndObjectsOutsideTheUpdate) {
    run.Then([&] {
        // Objects whose family has no drawer yet report the default case,
        // which shows which of them the paint reached.
        OBJECT zero = {}, inside = {}, outside = {};
        zero.byClass = NOOBJECT;
        zero.byPenColor = 20;
        inside = zero;
        // Logical y grows upward and the origin is at the top-left corner at start, so visible
        // shapes have negative y. This one spans x 2 to 6 and y -2 to -6, near that corner.
        inside.rcBound = {2, -2, 6, -6};
        outside = zero;
        outside.rcBound = {2000, -2000, 2004, -2004};
        INT16 index;
        AddObject(Main(), &hObjects, &hData, &zero, (LPSTR) "", &CurHeader, &index);
        AddObject(Main(), &hObjects, &hData, &inside, (LPSTR) "", &CurHeader, &index);
        AddObject(Main(), &hObjects, &hData, &outside, (LPSTR) "", &CurHeader, &index);
        // Drops whatever the three additions reported, leaving only the boxes raised by the paint.
        boxes.clear();
        SendMessage(Main(), WM_COMMAND, IDM_REDRAW, 0);
        int defaults = 0, zeros = 0;
        for (const auto& b : boxes) {
            defaults += b.text == "Default case\nFunction: switch(lpObject->byClass)\nModule: DrawLogicalObject";
            zeros += b.text == "Painting a zero object.\nFunction: \nModule: PaintAllObjects";
        }
        // Three objects were added: the one with empty bounds gives this message, the visible one
        // gives the default case, and the one at 2000 must give neither.
        EXPECT_EQ(zeros, 1);
        EXPECT_EQ(defaults, 1) << "only the visible object is drawn";
    });
    run.Run();
}

TEST_F(ShellTest, ZoomedInPastTheEdgeShowsTheMessageAndRestoresTheLevel) {
    run.Then([&] {
        // SetViewOrigin returns 0 when it refuses an origin and 1 when it accepts it. The list of
        // boxes is cleared between the four edges so that each search can find only its own
        // message.
        ASSERT_EQ(SetViewOrigin(Main(), 100, 16000), 0) << "the upper edge refuses";
        EXPECT_TRUE(
            SawBox("For this magnification, you have reached the upper edge of the drawing area.  Zoom out if "
                   "you want to continue to add shapes."));
        boxes.clear();
        EXPECT_EQ(SetViewOrigin(Main(), 0, 0), 1);
        ASSERT_EQ(SetViewOrigin(Main(), 15990, -100), 0);
        EXPECT_TRUE(
            SawBox("For this magnification, you have reached the right edge of the drawing area.  Zoom out if "
                   "you want to continue to add shapes."));
        boxes.clear();
        ASSERT_EQ(SetViewOrigin(Main(), -16000, 0), 0);
        EXPECT_TRUE(
            SawBox("For this magnification, you have reached the left edge of the drawing area. Zoom out if you "
                   "want to continue to add shapes."));
        boxes.clear();
        ASSERT_EQ(SetViewOrigin(Main(), 100, -15990), 0);
        EXPECT_TRUE(
            SawBox("For this magnification, you have reached the lower edge of the drawing area.  Zoom out if "
                   "you want to continue to add shapes."));

        // A pending zoom step whose re-centring hits an edge is undone.
        ASSERT_EQ(SetViewOrigin(Main(), 100, 15500), 1);
        INT16 level = FontNumber;
        // Sets up by hand the state of a zoom-in that has been requested but not yet drawn: the
        // old level is saved in PrevFontNumber, the new one is in FontNumber, and the state is
        // pending. The redraw then tries to re-centre, is refused at the upper edge and goes back
        // to the saved level.
        PrevFontNumber = level;
        FontNumber = (INT16)(level + 1);
        ZoomState = ZOOM_IN_PENDING;
        boxes.clear();
        SendMessage(Main(), WM_COMMAND, IDM_REDRAW, 0);
        EXPECT_TRUE(
            SawBox("For this magnification, you have reached the upper edge of the drawing area.  Zoom out if "
                   "you want to continue to add shapes."));
        EXPECT_EQ(FontNumber, level);
        EXPECT_EQ(ZoomState, ZOOM_DONE);
        // The origin accepted before the zoom must survive the refused step.
        EXPECT_EQ(yOrigin, 15500);
    });
    run.Run();
}

// A drop-down opened with Alt and its title's letter, then an item's letter,
// as a user chooses it.
void ChooseByKeys(Qt::Key title, Qt::Key item) {
    // The drop-down exists only after the Alt key has been processed, so messages and Qt events
    // are run before it is looked up. The item's key goes to the menu itself; callers check the
    // command's effect in a later step.
    harness::KeyClick(Main(), title, Qt::AltModifier);
    harness::DrainMessages();
    QApplication::processEvents();
    QMenu* menu = platform::MenuSession::Instance().DropDown();
    ASSERT_NE(menu, nullptr) << "no drop-down";
    QTest::keyClick(menu, item);
}

// Special > Error Messages unchecked: the three-line diagnostics go to
// stderr instead of a box; the messages for the user still appear; checked
// again, the diagnostics are shown again.
TEST_F(ShellTest, ErrorMessagesToggleSendsDiagnosticsToStderr) {
    OBJECT far = {};
    far.byClass = RECTANGLE;
    far.byPenColor = 20;
    // Left edge 16001 is outside the valid range. AddObject reports that but still stores the
    // shape and returns true, which makes it a handy way to raise one diagnostic.
    far.rcBound = {16001, 3, 16005, 1};
    auto addFar = [&] {
        INT16 index = 0;
        EXPECT_TRUE(AddObject(Main(), &hObjects, &hData, &far, (LPSTR) "far", &CurHeader, &index));
    };
    run.Then([&] {
           EXPECT_EQ(bErrorMessages, 1) << "on at start";
           ChooseByKeys(Qt::Key_P, Qt::Key_E);
       })
        .Then([&] {
            EXPECT_EQ(bErrorMessages, 0);
            EXPECT_FALSE(GetMenuState(GetMenu(Main()), IDM_ERRORMSGS, MF_BYCOMMAND) & MF_CHECKED);
            boxes.clear();
            // Capturing covers just the one addition, so the text holds nothing from other steps.
            testing::internal::CaptureStderr();
            addFar();
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(boxes.empty()) << boxes[0].text;
            // On stderr the message becomes a single line: the line break before "Module:" in the
            // box text is written as "; ".
            EXPECT_NE(err.find("Orvane: diagnostic: Object's position is outside of valid range; Module: AddObject\n"),
                      std::string::npos)
                << err;
            // A message for the user is not a diagnostic.
            ShowNoMemory(Main());
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
            ChooseByKeys(Qt::Key_P, Qt::Key_E);
        })
        .Then([&] {
            EXPECT_EQ(bErrorMessages, 1);
            boxes.clear();
            addFar();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Object's position is outside of valid range\nModule: AddObject");
        });
    run.Run();
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

TEST_F(ShellTest, StoreLimitsReachTheUserThroughTheMainWindow) {
    run.Then([&] {
        OBJECT line = {};
        line.byClass = LINE;
        line.byPenColor = 20;
        line.rcBound = {1, 1, 5, 0};
        INT16 index = 0;
        // Slot 0 is already taken, so i runs over the slots being filled, 1 to 2338. That makes
        // 2338 additions, the last at index 2338, and the next one must be refused.
        for (int i = 1; i < 2339; ++i)
            ASSERT_TRUE(AddObject(Main(), &hObjects, &hData, &line, (LPSTR) "", &CurHeader, &index));
        EXPECT_EQ(index, 2338);
        boxes.clear();
        EXPECT_FALSE(AddObject(Main(), &hObjects, &hData, &line, (LPSTR) "", &CurHeader, &index));
        // A refused addition shows two boxes in this order: the diagnostic, then the message for
        // the user with the stop icon.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, "dwBytes > (DWORD)MAXMEMORY, NumberOfObjects\nModule: AddObject");
        EXPECT_EQ(boxes[1].caption, "Orvane");
        EXPECT_EQ(boxes[1].type & MB_ICONMASK, (UINT)MB_ICONHAND);

        OBJECT far = line;
        far.byClass = RECTANGLE;
        far.rcBound = {16001, 3, 16005, 1};
        // Frees a slot in the full store. Without it the next addition would be refused for lack
        // of room, and the range diagnostic could not be seen on its own.
        ASSERT_TRUE(DeleteGraphicsObject(Main(), 1));
        boxes.clear();
        EXPECT_TRUE(AddObject(Main(), &hObjects, &hData, &far, (LPSTR) "far", &CurHeader, &index));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Object's position is outside of valid range\nModule: AddObject");
    });
    run.Run();
}

}  // namespace
}  // namespace shelltest
