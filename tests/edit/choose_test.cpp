// Choosing a shape and a pen: the shape commands through their real
// dialogs, the saved choice of each family, the pen dialog's width rules and
// Freeze Selections.
#include "edit/edit.h"
#include "model/savedparms.h"
#include "platform/dialog/dialog_hook.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/edit/edit_fixture.h"

namespace edittest {
namespace {

// The tests queue clicks and checks for each dialog by its name, then run.Run carries out a body
// that sends the real commands, and the Do callbacks look at a dialog while it is open. A command
// works on NewObject, starting from its family's saved record such as RectParms or LineParms, and
// the bodies compare the two to see what was stored and when. Scripts have to be queued in the
// order in which the commands will open the dialogs. Pending being 0 at the end shows that the
// whole script was used.
bool Checked(HWND hDlg, int id) { return IsDlgButtonChecked(hDlg, id) != 0; }

TEST_F(EditTest, FirstRectangleOffersTheStartChoiceAndArrivesInMoveMode) {
    // TYPEPEN is the hub: button 10 leads to LISTOBJ and 11 to NEWPEN, and each comes back to it,
    // so it needs a new On every time. Its Ok then leads on to TEXTBOX.
    dialogs.On("TYPEPEN")
        .Do([](HWND hDlg) {
            EXPECT_EQ(ItemText(hDlg, 12), "Pen Style = Solid        ");
            EXPECT_EQ(ItemText(hDlg, 13), "Pen Width = 0  (in .01 inch units) ");
            EXPECT_EQ(ItemText(hDlg, 14), "Pen Color = Black        ");
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDOK));
        })
        .Click(320)  // Help: its topic over the dialog, which stays
        .Do([](HWND hDlg) { EXPECT_TRUE(platform::IsDialogRunning(hDlg)); })
        .Click(10)
        .On("HELPITEM")
        .Do([](HWND hDlg) {
            char sz[100] = "";
            GetWindowText(hDlg, sz, sizeof(sz));
            EXPECT_STREQ(sz, "Help - Drawing Rectangles, Circles, and Decision Objects");
        })
        .Click(IDCANCEL)
        .On("LISTOBJ")
        .Do([](HWND hDlg) {
            // Button 3 is the first shape of the family, type 10 for a rectangle. Later shapes
            // follow in step, so button 8 gives 15 and button 12 gives 19.
            EXPECT_TRUE(Checked(hDlg, 3));
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, 3));
        })
        .Click(IDOK)
        .On("TYPEPEN")
        .Click(11)
        .On("NEWPEN")
        .Do([](HWND hDlg) {
            // Style buttons start at 10 for style 0, so the stored style is the button less 10.
            // Colour buttons carry the stored code itself: 20 is black and 21 red.
            EXPECT_TRUE(Checked(hDlg, 10));
            EXPECT_TRUE(Checked(hDlg, 20));
            EXPECT_TRUE(Checked(hDlg, 330));
            EXPECT_EQ(ItemText(hDlg, 3), "0");
            // The solid style takes a width, so the box has to be open for typing; a dashed style
            // closes it.
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, 3)));
        })
        .Click(IDOK)
        .On("TYPEPEN")
        .Click(IDOK)
        .On("TEXTBOX")
        .Do([](HWND hDlg) {
            EXPECT_TRUE(Checked(hDlg, 16));
            EXPECT_FALSE(Checked(hDlg, 15));
        })
        .Click(IDOK);
    run.Then([&] {
        Command(IDM_RECTANGLE);
        // An empty chart counts 1 for slot 0, so 2 means that one object was added, and it sits at
        // index 1.
        ASSERT_EQ(CurHeader.NumberOfObjects, 2);
        OBJECT o = ChartObject(1);
        EXPECT_EQ(o.byClass, RECTANGLE);
        EXPECT_EQ(o.byType, 10);
        EXPECT_EQ(o.byStyle, TEXT_CENTER);
        EXPECT_EQ(o.byPenStyle, 0);
        EXPECT_EQ(o.byPenWidth, 0);
        EXPECT_EQ(o.byPenColor, 20);
        EXPECT_EQ(o.byFillPenWidth, 0);
        EXPECT_EQ(CurrentCommand, IDM_MOVE);
        EXPECT_EQ(PreviousCommand, IDM_RECTANGLE);
        EXPECT_EQ(UndoState, IDM_RECTANGLE);
        EXPECT_TRUE(bChartChanged);
        EXPECT_TRUE(GetMenuState(GetMenu(Main()), POS_MOVE, MF_BYPOSITION) & MF_HILITE);
        // The new object is in the old list and its slot is the undo number.
        EXPECT_EQ(OldHeader.NumberOfObjects, 2);
        // The size counts slot 0 as well, so 2 means one number, held at index 1. The ASSERT
        // stands before that element is read.
        ASSERT_EQ(UndoObjectNumbersSize, 2);
        INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
        EXPECT_EQ(lpNumbers[1], 1);
        GlobalUnlock(hUndoNumbers);
        // The cursor was put on the window's centre, over the new object.
        POINT cursor;
        GetCursorPos(&cursor);
        // GetCursorPos gives screen coordinates, which have to be turned into client ones before
        // they can be compared with the client rectangle.
        ScreenToClient(Main(), &cursor);
        RECT rc;
        GetClientRect(Main(), &rc);
        EXPECT_EQ(cursor.x, rc.right / 2);
        EXPECT_EQ(cursor.y, rc.bottom / 2);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditTest, EachFamilyRemembersItsOwnLastChoice) {
    // Three commands are scripted: a Rectangle carried through to the end, then a Rectangle and a
    // Circle that are both cancelled in the shape list, just to see what they offer.
    dialogs.On("TYPEPEN")
        .Click(10)
        .On("LISTOBJ")
        .Click(8)
        .Click(IDOK)  // button 8 is shape f, type 15
        .On("TYPEPEN")
        .Click(11)
        .On("NEWPEN")
        .Click(21)
        .Click(IDOK)
        .On("TYPEPEN")
        .Click(IDOK)
        .On("TEXTBOX")
        .Click(IDOK);
    // The next Rectangle offers type 15 in red; Circle still its own start.
    dialogs.On("TYPEPEN")
        .Do([](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, 14), "Pen Color = Red        "); })
        .Click(10)
        .On("LISTOBJ")
        .Do([](HWND hDlg) { EXPECT_TRUE(Checked(hDlg, 8)); })
        .Click(IDCANCEL);
    dialogs.On("TYPEPEN")
        .Do([](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, 14), "Pen Color = Black        "); })
        .Click(10)
        .On("LISTOBJ")
        .Do([](HWND hDlg) { EXPECT_TRUE(Checked(hDlg, 3)); })
        .Click(IDCANCEL);
    run.Then([&] {
        Command(IDM_RECTANGLE);
        ASSERT_EQ(CurHeader.NumberOfObjects, 2);
        EXPECT_EQ(ChartObject(1).byType, 15);
        EXPECT_EQ(ChartObject(1).byPenColor, 21);
        EXPECT_EQ(RectParms.byType, 15);
        EXPECT_EQ(RectParms.byPenColor, 21);
        Command(IDM_RECTANGLE);
        // This Rectangle was cancelled, so type 15 can only have come from the saved record it
        // started from.
        EXPECT_EQ(NewObject.byType, 15);
        Command(IDM_CIRCLE);
        EXPECT_EQ(NewObject.byClass, CIRCLE);
        // Circle has button 3 checked as well, but there it means type 40: the buttons count from
        // the first type of their own family.
        EXPECT_EQ(NewObject.byType, 40);
        EXPECT_EQ(CurHeader.NumberOfObjects, 2);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(EditTest, CancelInTheShapeListAbandonsTheCommand) {
    // Button 5 picks another shape before the Cancel, so a choice stored too early would show up
    // as a DecParms type other than 70.
    dialogs.On("TYPEPEN").Click(10).On("LISTOBJ").Click(5).Click(IDCANCEL);  // no text dialog may follow
    run.Then([&] {
        Command(IDM_DECISION);
        EXPECT_EQ(CurHeader.NumberOfObjects, 1);
        EXPECT_EQ(CurrentCommand, IDM_DECISION);  // not Move
        EXPECT_EQ(DecParms.byType, 70);
        EXPECT_TRUE(bChartChanged);  // set as soon as the command is chosen
    });
    EXPECT_EQ(run.Run(), 0);
    // The exact list shows that TYPEPEN did not come back after the Cancel and that TEXTBOX did
    // not open.
    EXPECT_EQ(dialogs.Opened(), (std::vector<std::string>{"TYPEPEN", "LISTOBJ"}));
}

// The width box of NEWPEN, opened from the Line command (whose Ok stores
// the pen into the line family's record).
struct WidthCase {
    const char* name;
    int style;          // style button clicked
    const char* typed;  // text put into the width box (nullptr: leave it)
    bool enabled;       // the width box after the click
    int stored;         // byPenWidth after Ok
};

TEST_F(EditTest, PenWidthFollowsTheStyleAndReadsTextAsANumber) {
    const WidthCase cases[] = {
        {"dash disables and stores 0", 11, nullptr, false, 0}, {"null keeps the box", 15, "7", true, 7},
        {"solid reads the box", 10, "12", true, 12},           {"empty reads 0", 10, "", true, 0},
        {"not a number reads 0", 10, "abc", true, 0},          {"largest width", 10, "255", true, 255},
    };
    // A known start for the first case. Each later case begins with the pen that the case before
    // it stored.
    LineParms.byPenWidth = 0;
    // All six scripts are queued before anything runs, and the body sends its commands in the same
    // order, so both loops have to walk the table the same way.
    for (const WidthCase& c : cases) {
        // The box gets 5 before the style is clicked. A stored 0 for the dashed style therefore
        // means that the typed width was dropped, not that the box was at 0 already.
        dialogs.On("TYPEPEN").Click(11).On("NEWPEN").SetText(3, "5").Click(c.style).Do([c](HWND hDlg) {
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(hDlg, 3)) != 0, c.enabled) << c.name;
            if (c.typed) SetDlgItemText(hDlg, 3, c.typed);
        });
        dialogs.Click(IDOK).On("TYPEPEN").Click(IDOK);
    }
    run.Then([&] {
        for (const WidthCase& c : cases) {
            Command(IDM_LINE);
            EXPECT_EQ(NewObject.byPenWidth, c.stored) << c.name;
            EXPECT_EQ(LineParms.byPenWidth, c.stored) << c.name;
            // Button 11 is stored as style 1 and button 15 as style 5.
            EXPECT_EQ(LineParms.byPenStyle, c.style - 10) << c.name;
            EXPECT_EQ(NewObject.byStyle, NOARROW);
        }
        // Line stays the current command after its dialogs, whereas a placed Rectangle goes on to
        // Move.
        EXPECT_EQ(CurrentCommand, IDM_LINE);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditTest, PenWidthAbove255IsRefusedAndTheDialogStays) {
    // 256 is the first value past the limit and 99999 lies far beyond it. Both leave NEWPEN open,
    // so the same script can go on and type 40.
    dialogs.On("TYPEPEN")
        .Click(11)
        .On("NEWPEN")
        .SetText(3, "256")
        .Click(IDOK)
        .Do([&](HWND hDlg) {
            EXPECT_TRUE(platform::IsDialogRunning(hDlg));
            EXPECT_TRUE(SawBox("The pen width must be a number from 0 to 255."));
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, 3));
        })
        .SetText(3, "99999")
        .Click(IDOK)
        .Do([&](HWND hDlg) { EXPECT_TRUE(platform::IsDialogRunning(hDlg)); })
        .SetText(3, "40")
        .Click(IDOK)
        .On("TYPEPEN")
        .Do([](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, 13), "Pen Width = 40  (in .01 inch units) "); })
        .Click(IDOK);
    run.Then([&] {
        Command(IDM_LINE);
        EXPECT_EQ(LineParms.byPenWidth, 40);
    });
    EXPECT_EQ(run.Run(), 0);
    // One box for each refused width, and none for the 40 that was taken.
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(EditTest, CancelledPenDialogKeepsTheLineRecord) {
    // Button 24 is a colour other than the saved 20, so a click stored in spite of the Cancel
    // would be seen in both records.
    dialogs.On("TYPEPEN").Click(11).On("NEWPEN").Click(24).Click(IDCANCEL);
    run.Then([&] {
        Command(IDM_LINE);
        EXPECT_EQ(LineParms.byPenColor, 20);
        EXPECT_EQ(NewObject.byPenColor, 20);  // NEWPEN stores only on Ok
        EXPECT_EQ(CurrentCommand, IDM_LINE);  // the mode stays
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, FrozenTextGoesStraightToTheTextAtTheSavedMagnification) {
    // A Text at 4X first; its magnification is not saved for the family.
    dialogs.On("TEXTMAG")
        .Do([](HWND hDlg) {
            EXPECT_TRUE(Checked(hDlg, 841));
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, 841));
        })
        .Click(843)
        .Click(IDOK)
        .On("TEXTBOX")
        .Type("Hi")
        .Click(IDOK);
    // No TEXTMAG is scripted for the second and third Text, because a frozen command opens TEXTBOX
    // at once.
    dialogs.On("TEXTBOX").Type("Lo").Click(IDOK);
    dialogs.On("TEXTBOX").Click(IDCANCEL);
    run.Then([&] {
        Command(IDM_TEXT);
        ASSERT_EQ(CurHeader.NumberOfObjects, 2);
        EXPECT_EQ(ChartObject(1).byTextMag, 4);
        EXPECT_EQ(ChartObject(1).byClass, TEXT);
        EXPECT_EQ(ChartObject(1).byType, 130);
        Command(IDM_FREEZE);
        Command(IDM_TEXT);
        ASSERT_EQ(CurHeader.NumberOfObjects, 3);
        // The object placed just before was 4X, so a magnification wrongly saved for the family
        // would turn up here.
        EXPECT_EQ(ChartObject(2).byTextMag, TextParms.byTextMag);
        // Needed next to the line above, which would also hold if both values had become 4.
        EXPECT_EQ(ChartObject(2).byTextMag, 1);
        EXPECT_EQ(ChartText(2), "Lo");
        EXPECT_EQ(CurrentCommand, IDM_MOVE);
        // Frozen and the text cancelled: nothing added, no Move mode.
        Command(IDM_TEXT);
        EXPECT_EQ(CurHeader.NumberOfObjects, 3);
        // Unlike Circle, whose cancelled text still ends in Move mode, a cancelled Text keeps its
        // own command.
        EXPECT_EQ(CurrentCommand, IDM_TEXT);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(EditTest, TextMagnificationButtonsGiveTheirCodes) {
    // The codes do not follow the order of the buttons: the first button gives 5 and the second
    // gives 1. Button and code therefore have to be paired in a table and cannot be computed from
    // each other.
    const struct {
        int button;
        BYTE mag;
    } cases[] = {{840, 5}, {841, 1}, {842, 2}, {843, 4}, {844, 6}};
    for (const auto& c : cases) dialogs.On("TEXTMAG").Click(c.button).Click(IDOK).On("TEXTBOX").Type("t").Click(IDOK);
    // A code the dialog does not know is reported and offered as 1X.
    dialogs.On("TEXTMAG").Do([](HWND hDlg) { EXPECT_TRUE(Checked(hDlg, 841)); }).Click(IDCANCEL);
    run.Then([&] {
        for (const auto& c : cases) {
            Command(IDM_TEXT);
            // A new object goes to the end of the list, so the one just placed is at count - 1.
            EXPECT_EQ(ChartObject(CurHeader.NumberOfObjects - 1).byTextMag, c.mag) << c.button;
        }
        // The dialog starts from the family's saved record, so an unknown code is planted there. 3
        // is not among the five codes in the table.
        TextParms.byTextMag = 3;
        Command(IDM_TEXT);
        // Slot 0 and the five placed texts make 6; the cancelled sixth command adds nothing.
        EXPECT_EQ(CurHeader.NumberOfObjects, 6);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
    // The five known codes raise no box, so the single one comes from the planted 3.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Got the default in a switch\nFunction: switch(NewObject.byTextMag)\nModule: TextMagDialogProc");
}

TEST_F(EditTest, CancelledTextAfterTheChoiceStillGoesIntoMoveMode) {
    // Button 15 picks another alignment than the checked 16. The Cancel has to undo that click,
    // which is why the style is compared below.
    dialogs.On("TYPEPEN").Click(IDOK).On("TEXTBOX").Click(15).Click(IDCANCEL);
    run.Then([&] {
        Command(IDM_CIRCLE);
        EXPECT_EQ(CurHeader.NumberOfObjects, 1);
        // Cancelling the text does not abandon the command as cancelling the shape list does, even
        // though no object was placed.
        EXPECT_EQ(CurrentCommand, IDM_MOVE);
        EXPECT_EQ(NewObject.byStyle, TEXT_CENTER);  // the alignment it found
        // With nothing added there is nothing to take back, so the undo state stays empty.
        EXPECT_EQ(UndoState, UNDO_NONE);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, FrozenLineSkipsTheDialogs) {
    run.Then([&] {
        Command(IDM_FREEZE);
        // The record is changed directly after the freeze. Finding 105 and 26 in NewObject then
        // proves that the command read the saved record without asking.
        LineParms.byType = 105;
        LineParms.byPenColor = 26;
        Command(IDM_LINE);
        EXPECT_EQ(CurrentCommand, IDM_LINE);
        EXPECT_EQ(NewObject.byClass, LINE);
        EXPECT_EQ(NewObject.byType, 105);
        EXPECT_EQ(NewObject.byPenColor, 26);
        EXPECT_EQ(NewObject.byStyle, NOARROW);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(dialogs.Opened().empty());
}

// Samples: the chosen one is shown inverted; a click moves the inversion.
TEST_F(EditTest, ShapeListShowsEverySampleAndInvertsTheChosenOne) {
    // Gives the inked part of a sample as a fraction of its area. Two pixels are cut off on each
    // side so that the edge of the control does not count; the area must be larger than 4 pixels
    // each way.
    auto darkShare = [](HWND hArea) {
        QImage image = Pixels(hArea);
        QImage inner = image.copy(image.rect().adjusted(2, 2, -2, -2));
        return double(InkCount(inner)) / (inner.width() * inner.height());
    };
    dialogs.On("TYPEPEN")
        .Click(10)
        .On("LISTOBJ")
        .Do([](HWND) {})  // lets the dialog paint
        .Do([&](HWND hDlg) {
            // Samples run parallel to the buttons, 27 higher: button 3 has area 30 and button 12
            // has area 39. An inverted sample is mostly dark, so one half separates the two
            // states.
            EXPECT_GT(darkShare(GetDlgItem(hDlg, 30)), 0.5);  // a, chosen: inverted
            // These are the other 23 samples. More than 0 means that a shape was drawn, less than
            // 0.5 that it is not inverted.
            for (int area = 31; area <= 53; ++area) {
                double share = darkShare(GetDlgItem(hDlg, area));
                EXPECT_GT(share, 0.0) << "sample " << area;  // something is drawn
                EXPECT_LT(share, 0.5) << "sample " << area;
            }
        })
        .Click(12)
        .Do([&](HWND hDlg) {
            EXPECT_TRUE(Checked(hDlg, 12));
            EXPECT_FALSE(Checked(hDlg, 3));
            EXPECT_LT(darkShare(GetDlgItem(hDlg, 30)), 0.5);
            EXPECT_GT(darkShare(GetDlgItem(hDlg, 39)), 0.5);
        })
        .Click(IDOK)
        .On("TYPEPEN")
        .Click(IDCANCEL);
    run.Then([&] {
        Command(IDM_RECTANGLE);
        // Button 12 stands for 10 + 9 = 19. Ok in the list puts it into NewObject, and the later
        // Cancel in TYPEPEN does not take it back.
        EXPECT_EQ(NewObject.byType, 19);  // kept from the confirmed list
        EXPECT_EQ(RectParms.byType, 10);  // not saved: nothing was placed
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditTest, SecondMoreObjectsFamilyShowsItsOwnShapes) {
    // The callbacks fill these while run.Run is going, so they are declared outside the body and
    // outlive it.
    std::vector<QImage> first, second;
    auto grab = [](std::vector<QImage>* into) {
        // The inner lambda copies the pointer, since the outer one's parameter is gone by the time
        // the dialog calls back.
        return [into](HWND hDlg) {
            for (int area = 30; area <= 53; ++area) into->push_back(Pixels(GetDlgItem(hDlg, area)));
        };
    };
    dialogs.On("TYPEPEN").Click(10).On("LISTOBJ").Do([](HWND) {}).Do(grab(&first)).Click(IDCANCEL);
    dialogs.On("TYPEPEN").Click(10).On("LISTOBJ").Do([](HWND) {}).Do(grab(&second)).Click(IDCANCEL);
    run.Then([&] {
        Command(IDM_MOREOBJ1);
        Command(IDM_MOREOBJ2);
    });
    EXPECT_EQ(run.Run(), 0);
    // Both sizes are checked with ASSERT before the loop indexes them; areas 30 to 53 make 24
    // images for each family.
    ASSERT_EQ(first.size(), 24u);
    ASSERT_EQ(second.size(), 24u);
    // The second family draws its first eight shapes (the rest are empty).
    int differing = 0;
    for (size_t i = 0; i < 8; ++i) differing += first[i] != second[i];
    // One of the eight pairs may look the same, but a family that drew the other one's shapes
    // would differ in none.
    EXPECT_GE(differing, 7);
}

TEST_F(EditTest, PenSampleShowsTheChosenColour) {
    auto redPixels = [](HWND hArea) {
        QImage image = Pixels(hArea);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
        return n;
    };
    dialogs.On("TYPEPEN")
        .Do([&](HWND hDlg) { EXPECT_EQ(redPixels(GetDlgItem(hDlg, 15)), 0); })
        .Click(11)
        .On("NEWPEN")
        .Click(21)
        .Click(IDOK)
        .On("TYPEPEN")
        .Do([](HWND) {})  // lets the dialog paint
        .Do([&](HWND hDlg) {
            EXPECT_GT(redPixels(GetDlgItem(hDlg, 15)), 20);
            EXPECT_EQ(ItemText(hDlg, 14), "Pen Color = Red        ");
        })
        .Click(IDCANCEL);
    run.Then([&] { Command(IDM_RECTANGLE); });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(EditTest, ConversionsOfFamiliesWithoutShapesAreReported) {
    run.Then([&] {
        // Button 3 is the first of its family again, here type 160. This call and the next succeed
        // and raise no box.
        EXPECT_EQ(ConvertToType(Main(), MOREOBJECTS2, 3), 160);
        // Decision types start at 70 on button 3, so 93 is 23 further on and belongs to button 3 +
        // 23 = 26, the last of the 24.
        EXPECT_EQ(ConvertToSample(Main(), DECISION, 93), 26);
        // A family without samples gives 0 and a report instead of a button number.
        EXPECT_EQ(ConvertToSample(Main(), TEXT, 130), 0);
        EXPECT_EQ(ConvertToType(Main(), NOOBJECT, 3), 0);
        // UpdateSavedParms has no case for LINE and reports it; the line record is stored when
        // TYPEPEN is confirmed instead.
        NewObject.byClass = LINE;
        UpdateSavedParms(Main());
    });
    EXPECT_EQ(run.Run(), 0);
    // Three of the five calls are reported, and the boxes come in the order of those calls.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Got the default.\nFunction: switch(iClass)\nModule: ConvertToSample");
    EXPECT_EQ(boxes[1].text, "Default case\nFunction: switch(iClass)\nModule: ConvertToType");
    EXPECT_EQ(boxes[2].text, "Default case\nFunction: switch(NewObject.byClass)\nModule: UpdateSavedParms");
}

}  // namespace
}  // namespace edittest
