// Text: the line count, the layout box at 1X and magnified, alignment, soft
// breaks, wrapping without clipping, and what is drawn when text cannot be
// shown (through the paint of the chart at every zoom level).
#include "model/toggles.h"
#include "render/render.h"
#include "render/shapes.h"
#include "shell/shell.h"
#include "tests/render_shapes/shapes_fixture.h"

#include <cstring>

using namespace shapestest;

namespace {

// Gives each test a DC with a 24 unit fixed-pitch font and an image to count pixels in. Expected
// boxes are computed from tm, so the font has to be selected before the metrics are read.
class Text : public ShapesTest {
protected:
    void SetUp() override {
        ShapesTest::SetUp();
        hDC = NewRecordingDC(DT_RASDISPLAY, true, true, 900, 700);
        LOGFONT lf;
        memset(&lf, 0, sizeof(lf));
        lf.lfHeight = 24;
        lf.lfPitchAndFamily = FIXED_PITCH;
        hFont = CreateFontIndirect(&lf);
        SelectObject(hDC, hFont);
        GetTextMetrics(hDC, &tm);
    }
    void TearDown() override {
        // The font is still selected into the DC, so the DC goes first and the font can then be
        // deleted.
        DeleteDC(hDC);
        DeleteObject(hFont);
        ShapesTest::TearDown();
    }
    std::vector<platform::RecordedCall> Calls(platform::CallId id) {
        std::vector<platform::RecordedCall> out;
        for (const auto& c : platform::RecordedCalls(hDC))
            if (c.id == id) out.push_back(c);
        return out;
    }

    HDC hDC = 0;
    HFONT hFont = 0;
    TEXTMETRIC tm;
};

// The flags expected for left-aligned text; centred text adds DT_CENTER.
const UINT kFlags = DT_WORDBREAK | DT_NOCLIP | DT_EXTERNALLEADING | DT_NOPREFIX;

// The second result is one more than the length of the longest line, 4 for "abc", but 0 when the
// text is empty. Line breaks are not part of the length.
TEST_F(Text, CountTextLinesCountsLineFeedsAndTheLongestLine) {
    struct Case {
        const char* text;
        int nLines, nLongest;
    } cases[] = {{"", 1, 0},
                 {"abc", 1, 4},
                 {"abc\r\nabcde", 2, 6},
                 {"ab\r\r\ncdef", 2, 4},     // a soft break counts once
                 {"a b c\r\n\r\nxy", 3, 6},  // blanks count, empty lines too
                 {"1234567890123456789012345678901", 1, 32}};
    for (const Case& c : cases) {
        // No case expects -1, so a result that is never written fails the check.
        int n = -1, m = -1;
        CountTextLines(c.text, &n, &m);
        EXPECT_EQ(n, c.nLines) << c.text;
        EXPECT_EQ(m, c.nLongest) << c.text;
    }
}

TEST_F(Text, OneXTextIsCentredOnPt1InABoxOneCellWiderEachSide) {
    int c = 12;
    for (BYTE byStyle : {TEXT_CENTER, TEXT_LEFT}) {
        OBJECT o = MakeShape(TEXT, 0, {0, 0, 0, 0});
        o.byStyle = byStyle;
        o.pt1 = {201, 99};
        platform::ClearRecordedCalls(hDC);
        DrawAllText(0, hDC, &o, (LPSTR) "abc\r\r\nabcde", c, 31, -20, TRUE, FALSE);
        auto dt = Calls(platform::CallId::DrawText);
        ASSERT_EQ(dt.size(), 1u);
        // The longest line has 5 characters and counts as 6; one cell on each side makes 8 * 12 =
        // 96. The height is that of two font lines.
        int W = (6 + 2) * c, H = 2 * (tm.tmHeight + tm.tmExternalLeading);
        // The origin is subtracted, giving a centre of (170, 119) and a box from 122 to 218.
        // Left-aligned text moves the whole box one cell to the right, to 134 and 230.
        int px = 201 - 31, py = 99 + 20, shift = byStyle == TEXT_LEFT ? c : 0;
        EXPECT_EQ(dt[0].args, (std::vector<int>{px - W / 2 + shift, py + H / 2, px + W / 2 + shift, py - H / 2,
                                                (int)(kFlags | (byStyle == TEXT_LEFT ? 0 : DT_CENTER))}));
        // The soft break reaches DrawText as an ordinary line break, and at 1X the DC's own font
        // is used without selecting another.
        EXPECT_EQ(dt[0].text, "abc\r\nabcde");
        EXPECT_TRUE(Calls(platform::CallId::SelectFont).empty());
    }
}

// Magnifications 2, 4 and 6 multiply the 1X font's height and average width, while 5 stands for
// half size.
TEST_F(Text, MagnifiedTextGetsAFontSizedFromTheOneXFont) {
    struct Case {
        BYTE byMag;
        int nHeight, nWidth;
    } cases[] = {{2, 2 * tm.tmHeight, 2 * tm.tmAveCharWidth},
                 {4, 4 * tm.tmHeight, 4 * tm.tmAveCharWidth},
                 {6, 6 * tm.tmHeight, 6 * tm.tmAveCharWidth},
                 {5, tm.tmHeight / 2, tm.tmAveCharWidth / 2}};
    for (const Case& tc : cases) {
        for (BYTE byStyle : {TEXT_CENTER, TEXT_LEFT}) {
            OBJECT o = MakeShape(TEXT, 0, {0, 0, 0, 0});
            o.byTextMag = tc.byMag;
            o.byStyle = byStyle;
            o.pt1 = {300, 200};
            platform::ClearRecordedCalls(hDC);
            DrawAllText(0, hDC, &o, (LPSTR) "Hello", 10, 0, 0, TRUE, FALSE);
            auto fonts = Calls(platform::CallId::SelectFont);
            ASSERT_EQ(fonts.size(), 2u) << (int)tc.byMag;  // the magnified font, then the 1X font back
            EXPECT_EQ(fonts[0].args[0], tc.nHeight);
            EXPECT_EQ(fonts[0].args[1], tc.nWidth);
            EXPECT_EQ(fonts[1].args[0], 24);

            // The box is measured with the magnified font's own metrics.
            LOGFONT lf;
            memset(&lf, 0, sizeof(lf));
            lf.lfHeight = (INT16)tc.nHeight;
            lf.lfWidth = (INT16)tc.nWidth;
            lf.lfPitchAndFamily = FIXED_PITCH;
            HFONT hBig = CreateFontIndirect(&lf);
            // The fonts list was copied before this point, so selecting a font for measuring does
            // not disturb the count above. The old font must be back before hBig is deleted.
            HFONT hOld = (HFONT)SelectObject(hDC, hBig);
            TEXTMETRIC tmBig;
            GetTextMetrics(hDC, &tmBig);
            SelectObject(hDC, hOld);
            DeleteObject(hBig);
            // Unlike at 1X, the width is counted in the magnified font's widest character and not
            // in cells: 5 + 1 for "Hello" and 2 for the sides. The shift for left alignment
            // remains the plain cell of 10.
            int W = (6 + 2) * tmBig.tmMaxCharWidth, H = tmBig.tmHeight + tmBig.tmExternalLeading;
            int shift = byStyle == TEXT_LEFT ? 10 : 0;
            auto dt = Calls(platform::CallId::DrawText);
            ASSERT_EQ(dt.size(), 1u);
            EXPECT_EQ(dt[0].args[0], 300 - W / 2 + shift) << (int)tc.byMag;
            EXPECT_EQ(dt[0].args[1], 200 + H / 2) << (int)tc.byMag;
            EXPECT_EQ(dt[0].args[2], 300 + W / 2 + shift);
            EXPECT_EQ(dt[0].args[3], 200 - H / 2);
        }
    }
}

TEST_F(Text, LongTextWrapsAtWordsAndIsNotClipped) {
    // A cell narrower than the font's characters: the box is too narrow
    // for the line, which wraps and runs on below the box.
    OBJECT o = MakeShape(TEXT, 0, {0, 0, 0, 0});
    o.pt1 = {400, -300};
    // Black text makes the glyph pixels fall below the grey threshold of 128 used for counting.
    SetTextColor(hDC, RGB(0, 0, 0));
    platform::ClearRecordedCalls(hDC);
    DrawAllText(0, hDC, &o, (LPSTR) "wrap these words", 4, 0, 0, TRUE, FALSE);
    auto dt = Calls(platform::CallId::DrawText);
    ASSERT_EQ(dt.size(), 1u);
    // DT_SINGLELINE is in the mask to prove that it is absent, since it would prevent the
    // wrapping.
    EXPECT_EQ(dt[0].args[4] & (DT_NOCLIP | DT_WORDBREAK | DT_SINGLELINE), DT_NOCLIP | DT_WORDBREAK);
    int nBottom = dt[0].args[3];
    QImage* image = platform::RecordingImage(hDC);
    ASSERT_NE(image, nullptr);
    // With y growing upward, nBottom - 5 lies just below the box. After the conversion to device
    // units, larger y means further down, so the loop scans to the foot of the image.
    POINT pt = {400, (INT16)(nBottom - 5)};
    LPtoDP(hDC, &pt, 1);
    int nInkBelow = 0;
    for (int y = pt.y; y < image->height(); y++)
        for (int x = 0; x < image->width(); x++)
            if (qGray(image->pixel(x, y)) < 128) nInkBelow++;
    EXPECT_GT(nInkBelow, 0) << "wrapped lines should run on below the box";
}

TEST_F(Text, TextObjectsSizeWithTheirMagnification) {
    struct Case {
        BYTE byMag;
        int nChars, nHalfLines, w, h;
    } cases[] = {{1, 6, 4, 8 * 10, 4 * 10}, {2, 6, 4, 2 * 8 * 10, 2 * 4 * 10}, {6, 0, 2, 6 * 2 * 10, 6 * 2 * 10},
                 {5, 6, 4, 6 * 10, 4 * 10}, {1, 32, 2, 36 * 10, 2 * 10},       {4, 32, 2, 4 * 36 * 10, 4 * 2 * 10}};
    for (const Case& tc : cases) {
        OBJECT o = MakeShape(TEXT, 0, {0, 0, 0, 0});
        o.byTextMag = tc.byMag;
        o.pt1 = {51, -7};
        // Magnification 2 with 6 characters and 4 half lines gives 2 * 8 * 10 = 160 by 80, so
        // around (51, -7) the box runs from -29 to 131 and from 33 to -47. Magnification 5 has no
        // side margin, and 32 characters count as 36 with margin and extra cells.
        SetUpBoundingRect(0, &o, tc.nChars, tc.nHalfLines, 10);
        EXPECT_EQ(o.rcBound.left, 51 - tc.w / 2) << (int)tc.byMag << " " << tc.nChars;
        EXPECT_EQ(o.rcBound.right, 51 + tc.w / 2);
        EXPECT_EQ(o.rcBound.top, -7 + tc.h / 2);
        EXPECT_EQ(o.rcBound.bottom, -7 - tc.h / 2);
    }
    EXPECT_TRUE(diagnostics.empty());
}

// A chart of one shape and one title in red, painted at every level.
class ChartText : public Text {
protected:
    void SetUp() override {
        Text::SetUp();
        // The lists must exist before objects are added. A fatal failure in SetUp keeps the test
        // body from running on a half-built chart.
        ASSERT_TRUE(InitListMemory(0));
        INT16 i;
        // Chart rectangles are in cells, not in drawing units; painting multiplies them by xCell.
        OBJECT shape = MakeShape(RECTANGLE, 10, {-10, 4, 10, -4});
        shape.pt1 = {0, 0};
        shape.byPenColor = 21;
        ASSERT_TRUE(AddObject(0, &hObjects, &hData, &shape, (LPSTR) "Inside", &CurHeader, &i));
        OBJECT title = MakeShape(TEXT, 0, {20, 10, 40, 6});
        title.pt1 = {30, 8};
        title.byPenColor = 21;
        ASSERT_TRUE(AddObject(0, &hObjects, &hData, &title, (LPSTR) "Title", &CurHeader, &i));
    }
};

TEST_F(ChartText, ZoomedOutTitlesAreBlackDottedFramesAndShapesShowNoText) {
    bShowCenter = FALSE;
    xOrigin = -100;
    yOrigin = 200;
    for (INT16 nLevel = 5; nLevel <= 9; nLevel++) {
        FontNumber = nLevel;
        xCell = nLevel == 5 ? 1 : nLevel == 6 ? 3 : nLevel == 7 ? 4 : 10;
        RECT rc = {-16000, 16000, 16000, -16000};
        platform::ClearRecordedCalls(hDC);
        PaintMode = PAINT_ALL;
        RepaintByMode(0, hDC, &rc);
        auto texts = Calls(platform::CallId::DrawText);
        auto rects = Calls(platform::CallId::Rectangle);
        if (nLevel <= 7) {
            EXPECT_TRUE(texts.empty()) << nLevel;
            // The shape has pen width 0 and is drawn as lines, so the one Rectangle call is the
            // title's frame.
            ASSERT_EQ(rects.size(), 1u) << nLevel;
            int c = xCell;
            // Cells are scaled and the origin subtracted: at level 6, with xCell 3, the frame is
            // (160, -170) to (220, -182).
            EXPECT_EQ(rects[0].args, (std::vector<int>{20 * c + 100, 10 * c - 200, 40 * c + 100, 6 * c - 200}));
            // The frame's pen: dotted, width 0, black, although the title is red.
            bool bDotted = false;
            for (const auto& call : platform::RecordedCalls(hDC))
                if (call.id == platform::CallId::SelectPen &&
                    call.args == std::vector<int>{PS_DOT, 0, (int)RGB(0, 0, 0)})
                    bDotted = true;
            EXPECT_TRUE(bDotted) << nLevel;
        } else {
            // From level 8 on the text is drawn, in the order the objects were added, and no frame
            // takes its place.
            ASSERT_EQ(texts.size(), 2u) << nLevel;
            EXPECT_EQ(texts[0].text, "Inside");
            EXPECT_EQ(texts[1].text, "Title");
            EXPECT_TRUE(rects.empty());
        }
    }

    // While a drag is in progress no text is drawn at any level.
    bDrawText = FALSE;
    FontNumber = 10;
    RECT rc = {-16000, 16000, 16000, -16000};
    platform::ClearRecordedCalls(hDC);
    RepaintByMode(0, hDC, &rc);
    EXPECT_TRUE(Calls(platform::CallId::DrawText).empty());
    EXPECT_EQ(Calls(platform::CallId::Rectangle).size(), 1u);
    // The SetUp methods do not reset this flag, so leaving it off would suppress the text in later
    // tests.
    bDrawText = TRUE;
}

TEST_F(ChartText, EmptyTextStillTakesPartInTheLayout) {
    OBJECT o = MakeShape(RECTANGLE, 10, {-50, 20, 50, -20});
    o.pt1 = {0, 0};
    platform::ClearRecordedCalls(hDC);
    DrawLogicalObject(0, hDC, &o, (LPSTR) "", 0, 0, TRUE, FALSE, 10, FALSE);
    auto dt = Calls(platform::CallId::DrawText);
    ASSERT_EQ(dt.size(), 1u);
    // Empty text counts 0 characters, which leaves the two side cells: 20 units centred on 0.
    EXPECT_EQ(dt[0].args[0], -10);
    EXPECT_EQ(dt[0].args[2], 10);
    EXPECT_EQ(dt[0].text, "");
}

}  // namespace
