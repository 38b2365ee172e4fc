// Copy Wrap to Clipboard (Metafile) through the real window: the META
// question, the printing parameters, and the picture on the clipboard,
// played back onto a recording device context to read its calls.
#include "clipboard/clipboard.h"
#include "edit/edit.h"
#include "edit/undolist.h"
#include "model/oldlist.h"
#include "model/printparms.h"
#include "output/output.h"
#include "platform/core/handles.h"
#include "platform/gdi/recording.h"
#include "render/render.h"
#include "render/shapes.h"
#include "shell/shell.h"
#include "tests/clipboard/clip_fixture.h"

#include <fstream>

namespace cliptest {
namespace {

// The text the user sees when Copy Wrap finds no whole object in the wrap. It is compared with a
// box's text, so it has to match the program's wording, two spaces after the full stop included.
const char kNoObjects[] =
    "The wrap rectangle has no objects completely inside it.  Click on \"Wrap\" and try making the wrap rectangle "
    "larger.";

// Tests queue their answers to dialogs and message boxes first, put the work into run.Then and
// start it with run.Run(). ReadPicture has to be called inside that work, after the copy; it
// leaves its results in picture and calls, so the checks after Run() need no open clipboard.
class MetaTest : public ClipTest {
protected:
    void SetUp() override {
        ClipTest::SetUp();
        // A trial metafile, closed and deleted at once. Skipping here in SetUp keeps the test body
        // from running at all where CreateMetaFile gives nothing.
        HDC hDC = CreateMetaFile(NULL);
        if (!hDC) GTEST_SKIP() << "the platform records no metafiles";
        DeleteMetaFile(CloseMetaFile(hDC));
    }

    // The output device from win.ini, with the parameters as they are.
    void ExpectMetaAndDefaults() {
        dialogs.On("META").Click(IDOK);
        dialogs.On("DEFAULT").Click(IDC_USEEXISTING).Click(IDOK);
    }

    // The picture on the clipboard and its calls played onto a recorder.
    bool ReadPicture() {
        // On failure picture and calls keep what they held, so callers assert the result before
        // they read either.
        if (!OpenClipboard(Main())) return false;
        // The handle stays the clipboard's: it is locked and unlocked here but not freed.
        HANDLE h = GetClipboardData(CF_METAFILEPICT);
        bool ok = false;
        if (h) {
            LPMETAFILEPICT lp = (LPMETAFILEPICT)GlobalLock(h);
            if (lp) {
                // A copy of the structure only. Its hMF is still the clipboard's metafile, so
                // later checks should keep to mm, xExt and yExt.
                picture = *lp;
                HDC hRec = platform::CreateRecordingDC({});
                ok = PlayMetaFile(hRec, lp->hMF);
                // The calls are fetched through hRec, so this has to come before DeleteDC.
                calls = platform::RecordedCalls(hRec);
                DeleteDC(hRec);
            }
            GlobalUnlock(h);
        }
        CloseClipboard();
        return ok;
    }

    // Keeps the order of playback, so index n of the result is the n-th call of that kind.
    std::vector<platform::RecordedCall> Named(platform::CallId id) const {
        std::vector<platform::RecordedCall> out;
        for (const auto& c : calls)
            if (c.id == id) out.push_back(c);
        return out;
    }

    METAFILEPICT picture = {};
    std::vector<platform::RecordedCall> calls;
};

TEST_F(MetaTest, AWrapWithNothingInsideGivesTheMessageAndNoPrintingParameters) {
    dialogs.On("META").Click(IDOK);
    // Two boxes in this order: the diagnostic with the count of 0, then the message for the user.
    boxes.Expect("LocalNumObjects=0\nGetWrapObjects\nHandleMetaFile", IDOK).Expect(kNoObjects, IDOK);
    run.Then([&] {
        // The shape runs from x 2 to 6 and the wrap starts at x 4, so the shape is cut and does
        // not count as inside.
        AddShape(2, -2, 6, -5, "half in");
        DrawWrap(4, -1, 10, -7);
        Command(IDM_COPYWRAP);
        EXPECT_EQ(hPrinterDC, 0);
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    });
    EXPECT_EQ(run.Run(), 0);
    // DEFAULT is not in the list: the wrap is found empty before the printing parameters are asked
    // for.
    EXPECT_EQ(dialogs.Opened(), std::vector<std::string>{"META"});
}

TEST_F(MetaTest, CancelInMetaChangesNothing) {
    dialogs.On("META")
        .Do([](HWND hDlg) {
            char sz[80] = "";
            GetWindowText(GetDlgItem(hDlg, ID_HELP), sz, sizeof sz);
            EXPECT_STREQ(sz, "&Help");
        })
        .Click(IDCANCEL);
    run.Then([&] {
        AddShape(2, -2, 6, -5, "kept");
        DrawWrap(1, -1, 8, -7);
        // Fills the clipboard with the wrap first, so that there is something a cancelled Copy
        // Wrap could wrongly replace.
        Key(Qt::Key_Insert, Qt::ControlModifier);
        Command(IDM_ERASE);
        // The baseline is taken after the copy and the erase, so that the comparisons below
        // measure Copy Wrap alone.
        HEADER before = OldHeader;
        INT16 undoBefore = UndoState;
        // Copy's own picture for other programs is the one to stay.
        auto picture = [] {
            // Closes the clipboard again before returning, since Copy Wrap could not open it
            // otherwise. The handle is only compared, not used.
            if (!OpenClipboard(0)) return (HANDLE)0;
            HANDLE h = GetClipboardData(CF_METAFILEPICT);
            CloseClipboard();
            return h;
        };
        const HANDLE hCopied = picture();
        Command(IDM_COPYWRAP);
        EXPECT_TRUE(IsClipboardFormatAvailable(wHeaderFormat)) << "the clipboard keeps what it had";
        EXPECT_EQ(picture(), hCopied) << "no new picture";
        EXPECT_EQ(+OldHeader.NumberOfObjects, +before.NumberOfObjects);
        EXPECT_EQ(UndoState, undoBefore);
        EXPECT_EQ(+CurHeader.NumberOfObjects, 2);
        EXPECT_TRUE(bWrapExists);
        EXPECT_EQ(hPrinterDC, 0);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Opened(), std::vector<std::string>{"META"});
}

TEST_F(MetaTest, ThePictureSpansTheWrapTimesThePrintCellFromItsTopLeftCorner) {
    ExpectMetaAndDefaults();
    int cell = 0;
    run.Then([&] {
        AddShape(12, -12, 18, -14, "");
        DrawWrap(10, -10, 20, -14);  // 10 wide, 4 high
        Command(IDM_COPYWRAP);
        // Kept from the copy itself, so the checks after the run use the scale the picture was
        // drawn at.
        cell = xPrintCell;
        ASSERT_TRUE(ReadPicture());
        EXPECT_EQ(hPrinterDC, 0) << "the output device is released";
        EXPECT_FALSE(bMetaFile);
        EXPECT_FALSE(IsClipboardFormatAvailable(wHeaderFormat)) << "the picture replaced our formats";
        // One shape gives a count of 2, the same as before the copy.
        EXPECT_EQ(+CurHeader.NumberOfObjects, 2);
    });
    EXPECT_EQ(run.Run(), 0);
    ASSERT_GT(cell, 0);
    EXPECT_EQ(+picture.mm, MM_LOENGLISH);
    EXPECT_EQ(+picture.xExt, 10 * cell);
    EXPECT_EQ(+picture.yExt, 4 * cell);
    ASSERT_FALSE(calls.empty());
    // The mapping mode has to come first, since all later coordinates are read in it.
    EXPECT_EQ(calls[0].id, platform::CallId::SetMapMode);
    EXPECT_EQ(calls[0].args, std::vector<int>{MM_LOENGLISH});
    // The box (2..8 across, -2..-4 down from the wrap's corner) in print cells.
    auto rects = platform::GeometryCalls(calls);
    ASSERT_FALSE(rects.empty());
    int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
    // The arguments of each call are taken as x, y pairs. Arcs are left out because theirs also
    // hold start and end points, which need not lie on the outline.
    for (const auto& c : rects)
        for (size_t i = 0; i + 1 < c.args.size() && c.id != platform::CallId::Arc; i += 2) {
            minX = std::min(minX, c.args[i]);
            maxX = std::max(maxX, c.args[i]);
            minY = std::min(minY, c.args[i + 1]);
            maxY = std::max(maxY, c.args[i + 1]);
        }
    EXPECT_EQ(minX, 2 * cell);
    EXPECT_EQ(maxX, 8 * cell);
    // In MM_LOENGLISH y grows upwards, so the top edge is the maximum: -12 less the wrap's -10 is
    // -2 cells.
    EXPECT_EQ(maxY, -2 * cell);
    EXPECT_EQ(minY, -4 * cell);
}

// Live GDI objects of the kinds the drawers make.
int LiveGdiObjects() {
    // Tries every nonzero 16-bit handle value, so the count does not depend on which handles were
    // given out.
    int n = 0;
    for (int h = 1; h <= 0xFFFF; h++) {
        platform::HandleKind kind = platform::KindOfHandle((HANDLE)h);
        n += kind == platform::HandleKind::Pen || kind == platform::HandleKind::Font ||
             kind == platform::HandleKind::Brush || kind == platform::HandleKind::DeviceContext;
    }
    return n;
}

TEST_F(MetaTest, ThePensAndFontsOfTheRecordingAreReleased) {
    ExpectMetaAndDefaults();
    run.Then([&] {
        AddShape(2, -2, 12, -6, "a box", RECTANGLE, TEXT_CENTER, 1, 20);  // dotted sides: a pen of its own
        AddShape(2, -10, 12, -14, "big", TEXT, TEXT_CENTER, 2);
        AddLine(2, -18, 12, -18);
        DrawWrap(0, 0, 14, -20);
        // Counted after the shapes and the wrap are drawn, so objects made for the screen are in
        // both counts.
        int before = LiveGdiObjects();
        Command(IDM_COPYWRAP);
        // Without this a copy that stopped before recording would leave the count unchanged and
        // pass.
        ASSERT_TRUE(IsClipboardFormatAvailable(CF_METAFILEPICT));
        EXPECT_EQ(LiveGdiObjects(), before) << "objects left behind by the recording";
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(MetaTest, AtPrintCellEightATenByFourWrapIsEightyByThirtyTwo) {
    ExpectMetaAndDefaults();
    run.Then([&] {
        // A 1X font 8 wide and 14 high makes a print cell of 8.
        lf1XFont.lfHeight = 14;
        lf1XFont.lfWidth = 8;
        AddShape(12, -12, 18, -14, "");
        DrawWrap(10, -10, 20, -14);
        Command(IDM_COPYWRAP);
        // Only leaves the callback; the skip itself is reported after Run() has ended the session.
        if (xPrintCell != 8) return;  // the device's 1X font gives another cell
        ASSERT_TRUE(ReadPicture());
        EXPECT_EQ(+picture.xExt, 80);
        EXPECT_EQ(+picture.yExt, 32);
    });
    EXPECT_EQ(run.Run(), 0);
    if (xPrintCell != 8) GTEST_SKIP() << "print cell " << xPrintCell << " with this device's 1X font";
}

TEST_F(MetaTest, TextIsWrittenLineByLineInTheOutputFonts) {
    ExpectMetaAndDefaults();
    TEXTMETRIC tm1 = {};
    int cell = 0;
    run.Then([&] {
        AddShape(2, -2, 20, -12, "top\nmid\r\nlow", TEXT, TEXT_CENTER, 1);  // the last line has no line feed
        AddShape(2, -20, 20, -24, "left", TEXT, TEXT_LEFT, 1);
        AddShape(2, -30, 20, -34, "big", TEXT, TEXT_CENTER, 2);
        AddShape(2, -40, 20, -44, "small", TEXT, TEXT_CENTER, 5);
        DrawWrap(0, 0, 24, -50);
        Command(IDM_COPYWRAP);
        cell = xPrintCell;
        ASSERT_TRUE(ReadPicture());
        // The 1X font as the device measures it.
        ASSERT_TRUE(UsePrinterDefaults(Main()));
        // The copy has released its output device, so it was opened afresh above. The font made
        // here is the one selected and measured next, and DeletePrinterDC closes the device again.
        GetNewFontHandle(Main(), &lf1XFont);
        SelectObject(hPrinterDC, hNewPrinterFont);
        GetTextMetrics(hPrinterDC, &tm1);
        DeletePrinterDC(Main());
    });
    EXPECT_EQ(run.Run(), 0);
    auto texts = Named(platform::CallId::TextOut);
    // Three lines from the first shape and one from each of the other three. The indexes below
    // rely on it.
    ASSERT_EQ(texts.size(), 6u) << platform::FormatCalls(calls);
    // Three lines, top first, one line height apart, centred on pt1.
    EXPECT_EQ(texts[0].text, "top");
    EXPECT_EQ(texts[1].text, "mid");
    EXPECT_EQ(texts[2].text, "low");
    int L = tm1.tmHeight + tm1.tmExternalLeading;
    // Halfway between the shape's sides: (2 + 20) / 2 = 11.
    EXPECT_EQ(texts[0].args[0], 11 * cell) << "centre x";
    EXPECT_EQ(texts[0].args[1] - texts[1].args[1], L);
    EXPECT_EQ(texts[1].args[1] - texts[2].args[1], L);
    // The block is three line heights less the last external leading, and half of it lies above
    // the centre at (-2 - 12) / 2 = -7 cells. With height 14 and leading 2, L is 16 and the first
    // line starts (48 - 2) / 2 = 23 above the centre.
    EXPECT_EQ(texts[0].args[1], (3 * L - tm1.tmExternalLeading) / 2 - 7 * cell);
    // Left-aligned: one cell inside the left edge.
    EXPECT_EQ(texts[3].text, "left");
    EXPECT_EQ(texts[3].args[0], 2 * cell + cell);
    // The alignment is set per shape, not per line: entry 1 already belongs to "left", although
    // the first shape wrote three lines.
    auto aligns = Named(platform::CallId::SetTextAlign);
    ASSERT_GE(aligns.size(), 4u);
    EXPECT_EQ(aligns[1].args[0], TA_LEFT | TA_TOP);
    EXPECT_EQ(aligns[0].args[0], TA_CENTER | TA_TOP);
    // 2X and .5X: the title face at twice and half the 1X size; the 1X
    // lines between them go back to the 1X font.
    EXPECT_EQ(texts[4].text, "big");
    EXPECT_EQ(texts[5].text, "small");
    auto fonts = Named(platform::CallId::SelectFont);
    std::vector<int> heights;
    // A font height may be negative, which asks for character height instead of cell height, so
    // only its size is compared.
    for (const auto& f : fonts)
        if (!f.args.empty()) heights.push_back(std::abs(f.args[0]));
    // Looked for anywhere in the list, as the 1X font is selected in between. A 1X height of 14
    // needs a 28 here and a 7 below.
    EXPECT_NE(std::find(heights.begin(), heights.end(), 2 * tm1.tmHeight), heights.end())
        << platform::FormatCalls(fonts);
    EXPECT_NE(std::find(heights.begin(), heights.end(), tm1.tmHeight / 2), heights.end())
        << platform::FormatCalls(fonts);
}

TEST_F(MetaTest, APlotterDeviceGivesTrueArcs) {
    // Written before the run, because the answer to DEFAULT takes the device from win.ini.
    std::ofstream(dir / ".config/orvane/win.ini", std::ios::binary)
        << "[windows]\ndevice=Pen Plotter,HPGL," << (dir / "out.plt").string() << "\n[devices]\nPen Plotter=HPGL,"
        << (dir / "out.plt").string() << "\n";
    HDC hPlotter = CreateDC("HPGL", "Pen Plotter", (dir / "out.plt").c_str(), NULL);
    if (!hPlotter) GTEST_SKIP() << "the platform has no plotter";
    DeleteDC(hPlotter);
    ExpectMetaAndDefaults();
    run.Then([&] {
        AddShape(2, -2, 12, -6, "", RECTANGLE, TEXT_CENTER, 1, 12);  // straight sides, round ends
        DrawWrap(0, 0, 14, -8);
        Command(IDM_COPYWRAP);
        ASSERT_TRUE(ReadPicture());
    });
    EXPECT_EQ(run.Run(), 0);
    auto arcs = Named(platform::CallId::Arc);
    // One arc for each round end; the straight sides add none.
    ASSERT_EQ(arcs.size(), 2u) << platform::FormatCalls(calls);
    EXPECT_TRUE(Named(platform::CallId::Polyline).empty()) << "no polygon arcs in a metafile";
    // The left end: the box of the shape's height, no enlargement.
    int h = arcs[0].args[3] - arcs[0].args[1];
    // The height is bottom minus top, negative with y growing upwards, while the width is
    // positive. They cancel out only if the arc's box is square, which makes the end a true half
    // circle.
    EXPECT_EQ(arcs[0].args[2] - arcs[0].args[0], -h);
}

}  // namespace
}  // namespace cliptest
