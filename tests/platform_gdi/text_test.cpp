// Fonts, text metrics and text output.
#include "canvas.h"
#include "tests/support/peak_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Reads the font now selected into dc, in the logical units of its current map mode. A failed call
// is reported but does not stop the test; the caller then gets the zeroed structure.
TEXTMETRIC Metrics(HDC dc) {
    TEXTMETRIC tm{};
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    return tm;
}

// A positive height asks for a cell height, a negative one for a character height, and a width of
// 0 for the natural width. The caller owns the font and has to select it out of every DC before
// deleting it.
HFONT MakeFont(int height, int width, BYTE pitchAndFamily, const char* face = "") {
    LOGFONT lf{};
    lf.lfHeight = static_cast<INT16>(height);
    lf.lfWidth = static_cast<INT16>(width);
    lf.lfPitchAndFamily = pitchAndFamily;
    // Copying at most LF_FACESIZE - 1 characters leaves the last byte zero from the
    // initialisation, so a long name is still terminated.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// GetTextExtent packs the width in the low word and the height in the high word. The result
// depends on the font and map mode in force at the call, so measure after both are set.
int Width(HDC dc, const char* s) { return LOWORD(GetTextExtent(dc, s, static_cast<int>(std::strlen(s)))); }

TEST(Fonts, SystemFontIsLikeTheVgaSystemFont) {
    // No font is selected here: a fresh canvas DC already holds the system font, which other tests
    // in this file rely on too.
    Canvas c(8, 8);
    TEXTMETRIC tm = Metrics(c.dc);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_GT(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    // The low bit of tmPitchAndFamily works backwards: set means variable pitch, clear means
    // fixed.
    EXPECT_TRUE(tm.tmPitchAndFamily & 1) << "variable pitch";
    char face[LF_FACESIZE];
    // The returned length leaves out the terminator: 6 for "System".
    EXPECT_EQ(GetTextFace(c.dc, sizeof face, face), 6);
    EXPECT_STREQ(face, "System");
}

TEST(Fonts, SystemFontMetricsInLoEnglishAreConvertedToLogicalUnits) {
    Canvas c(8, 8);
    SetMapMode(c.dc, MM_LOENGLISH);
    TEXTMETRIC tm = Metrics(c.dc);
    EXPECT_EQ(tm.tmHeight, 17);  // 16 px = 16.7 hundredths of an inch
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmExternalLeading, 0);
}

TEST(Fonts, FixedPitchRequestGetsAMonospaceFaceOfTheRequestedCellHeight) {
    Canvas c(8, 8);
    HFONT font = MakeFont(24, 0, FIXED_PITCH);
    HGDIOBJ old = SelectObject(c.dc, font);
    TEXTMETRIC tm = Metrics(c.dc);
    EXPECT_EQ(tm.tmHeight, 24);
    EXPECT_EQ(tm.tmAveCharWidth, tm.tmMaxCharWidth);
    EXPECT_FALSE(tm.tmPitchAndFamily & 1) << "fixed pitch";
    EXPECT_EQ(Width(c.dc, "iiii"), Width(c.dc, "WWWW"));
    EXPECT_EQ(Width(c.dc, "iiii"), 4 * tm.tmAveCharWidth);

    // The font stays selected, but its height of 24 now counts hundredths of an inch. At 96 pixels
    // per inch that is 23.04 pixels, so the font is realised again at 23 pixels and reported back
    // as about 24.
    SetMapMode(c.dc, MM_LOENGLISH);
    TEXTMETRIC lo = Metrics(c.dc);
    EXPECT_NEAR(lo.tmHeight, 24, 1) << "24 logical units is 23 px";
    SelectObject(c.dc, old);
    DeleteObject(font);
}

TEST(Fonts, NegativeHeightIsTheCharacterHeight) {
    Canvas c(8, 8);
    HFONT font = MakeFont(-20, 0, VARIABLE_PITCH | FF_SWISS, "Helv");
    HGDIOBJ old = SelectObject(c.dc, font);
    TEXTMETRIC tm = Metrics(c.dc);
    // The cell height less the internal leading is the character height, which is what a negative
    // lfHeight fixes.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
    SelectObject(c.dc, old);
    DeleteObject(font);
}

TEST(Fonts, RequestedWidthStretchesTheFace) {
    Canvas c(8, 8);
    HFONT narrow = MakeFont(20, 0, FIXED_PITCH);
    HGDIOBJ old = SelectObject(c.dc, narrow);
    // Both values must be read while the first font is selected, since the second font is built
    // from its average width.
    int natural = Metrics(c.dc).tmAveCharWidth;
    int plain = Width(c.dc, "abcdefghij");
    HFONT wide = MakeFont(20, natural * 2, FIXED_PITCH);
    // This releases the first font from the DC. The handle in old is still the original one, so
    // restoring it later frees both fonts for deletion.
    SelectObject(c.dc, wide);
    EXPECT_EQ(Metrics(c.dc).tmAveCharWidth, natural * 2);
    EXPECT_EQ(Width(c.dc, "abcdefghij"), plain * 2);
    EXPECT_EQ(Metrics(c.dc).tmHeight, 20);
    SelectObject(c.dc, old);
    DeleteObject(narrow);
    DeleteObject(wide);
}

TEST(Fonts, FaceNamesMapToInstalledFaces) {
    struct Case {
        const char* requested;
        BYTE pitchAndFamily;
        const char* realised;
    };
    // The cases cover three rules: a known name picks its face, an unknown name falls back on the
    // family bits, and a fixed pitch request wins over the name, so "Helv" with FIXED_PITCH gives
    // the monospace face. With no name and no family the result is the sans face.
    const Case cases[] = {
        {"Helv", 0, "DejaVu Sans"},
        {"Arial", 0, "DejaVu Sans"},
        {"Tms Rmn", 0, "DejaVu Serif"},
        {"Times New Roman", 0, "DejaVu Serif"},
        {"Courier", 0, "DejaVu Sans Mono"},
        {"Courier New", 0, "DejaVu Sans Mono"},
        {"Modern", 0, "DejaVu Sans Mono"},
        {"Roman", 0, "DejaVu Serif"},
        {"Nonesuch", FF_ROMAN, "DejaVu Serif"},
        {"Nonesuch", FF_MODERN, "DejaVu Sans Mono"},
        {"", 0, "DejaVu Sans"},
        {"Helv", FIXED_PITCH, "DejaVu Sans Mono"},
    };
    for (const Case& k : cases) {
        Canvas c(4, 4);
        HFONT font = MakeFont(16, 0, k.pitchAndFamily, k.requested);
        HGDIOBJ old = SelectObject(c.dc, font);
        char face[LF_FACESIZE] = {};
        GetTextFace(c.dc, sizeof face, face);
        EXPECT_STREQ(face, k.realised) << k.requested;
        SelectObject(c.dc, old);
        DeleteObject(font);
    }
}

TEST(Text, TextOutDrawsInTheTextColourAndAlignsToTheReferencePoint) {
    Canvas c(80, 40);
    SetTextColor(c.dc, RGB(255, 0, 0));
    SetBkMode(c.dc, TRANSPARENT);
    int w = Width(c.dc, "Hello");
    // The reference point becomes the lower right corner of the cell, and both edges are
    // exclusive: with a 16 pixel cell, ink may fall in rows 19 to 34 and no further right than
    // column 69. One pixel of slack is left at the left edge.
    SetTextAlign(c.dc, TA_RIGHT | TA_BOTTOM);
    TextOut(c.dc, 70, 35, "Hello", 5);
    bool allRed = true;
    for (auto [x, y] : c.Inked()) {
        allRed &= c.At(x, y) == RGB(255, 0, 0);
        EXPECT_LT(x, 70);
        EXPECT_GE(x, 70 - w - 1);
        EXPECT_LT(y, 35);
        EXPECT_GE(y, 35 - 16);
    }
    EXPECT_TRUE(allRed) << "no anti-aliasing: every pixel is the text colour";
    // The checks in the loop pass when nothing is drawn, so this count makes sure there was ink to
    // look at.
    EXPECT_GT(c.Inked().size(), 20u);
}

TEST(Text, BaselineAlignmentPutsTheGlyphsOnTheReferenceLine) {
    Canvas c(40, 40);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextAlign(c.dc, TA_BASELINE | TA_CENTER);
    TextOut(c.dc, 20, 25, "H", 1);
    // The start values lie outside the canvas, so the first inked pixel replaces them, and a blank
    // canvas fails the check on bottom.
    int top = 100, bottom = -1, left = 100, right = -1;
    for (auto [x, y] : c.Inked()) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    // "H" has no descender, so its lowest row is the one just above the reference line at y = 25.
    EXPECT_EQ(bottom, 24) << c.Picture();
    EXPECT_GE(top, 25 - 13);
    // Ink centred on x = 20 has left + right near 40; a tolerance of 2 allows the centre to be off
    // by one pixel.
    EXPECT_NEAR(left + right, 40, 2);
}

TEST(Text, OpaqueBackgroundFillsTheTextCell) {
    Canvas c(60, 20);
    SetBkColor(c.dc, RGB(0, 0, 255));
    TextOut(c.dc, 2, 1, "ab", 2);
    int w = Width(c.dc, "ab");
    // The background mode is left at its opaque default. The cell starts at (2, 1) and is w by 16
    // pixels, so its last row is 16 and its last column 2 + w - 1; the two white pixels checked
    // are the first ones outside it.
    EXPECT_EQ(c.At(2, 1), RGB(0, 0, 255));
    EXPECT_EQ(c.At(2 + w - 1, 16), RGB(0, 0, 255));
    EXPECT_TRUE(c.IsWhite(2 + w, 1));
    EXPECT_TRUE(c.IsWhite(2, 17));
}

TEST(Text, UpdateCpAdvancesTheCurrentPosition) {
    Canvas c(100, 20);
    SetTextAlign(c.dc, TA_UPDATECP);
    MoveTo(c.dc, 5, 0);
    // With TA_UPDATECP the arguments are ignored. Had (50, 50) been used, the text would lie below
    // the 20 pixel canvas and left would stay at 100.
    TextOut(c.dc, 50, 50, "abc", 3);
    EXPECT_EQ(LOWORD(GetCurrentPosition(c.dc)), 5 + Width(c.dc, "abc"));
    int left = 100;
    for (auto [x, y] : c.Inked()) left = std::min(left, x);
    EXPECT_GE(left, 5);
    EXPECT_LE(left, 7) << "drawn at the old position, not at the arguments";
}

// DrawText returns the height of what it drew; with the system font each
// line is 16 pixels high.
int Lines(HDC dc, const char* text, int boxWidth, UINT format) {
    RECT r = {0, 0, static_cast<INT16>(boxWidth), 200};
    // The division gives a line count only with the system font selected and one logical unit per
    // pixel; two lines return 32, hence 2.
    return DrawText(dc, text, -1, &r, format) / 16;
}

TEST(DrawText, BreaksAtCrLfAndAtLoneCrOrLf) {
    Canvas c(200, 100);
    EXPECT_EQ(Lines(c.dc, "one", 200, 0), 1);
    EXPECT_EQ(Lines(c.dc, "one\r\ntwo", 200, 0), 2);
    EXPECT_EQ(Lines(c.dc, "one\rtwo\nthree", 200, 0), 3);
    // The pair CR LF counts as one break, and the empty line between two pairs still takes up a
    // line.
    EXPECT_EQ(Lines(c.dc, "one\r\n\r\ntwo", 200, 0), 3);
    EXPECT_EQ(Lines(c.dc, "one\r\ntwo", 200, DT_SINGLELINE), 1);
}

TEST(DrawText, WrapsWordsToTheBoxAndKeepsALongWordWhole) {
    Canvas c(200, 100);
    int word = Width(c.dc, "word");
    int two = Width(c.dc, "word word");
    // A box exactly as wide as two words and their space holds both, leaving one word for line
    // two. One pixel less and every word stands alone, giving 3 lines.
    EXPECT_EQ(Lines(c.dc, "word word word", two, DT_WORDBREAK), 2);
    EXPECT_EQ(Lines(c.dc, "word word word", two - 1, DT_WORDBREAK), 3);
    // The box is too narrow by the two spaces, so the text would wrap if the flag were set.
    EXPECT_EQ(Lines(c.dc, "word word word", 3 * word, 0), 1) << "no wrapping without DT_WORDBREAK";
    // The first word is far wider than 10 pixels, yet it is not split: it overflows its own line
    // and "long" takes the second.
    EXPECT_EQ(Lines(c.dc, "extraordinarily long", 10, DT_WORDBREAK), 2);
    EXPECT_EQ(Lines(c.dc, "word  word", word + 1, DT_WORDBREAK), 2) << "spaces at a break are dropped";
    // A paragraph that just fits is one line; its trailing spaces do not count.
    const int all = Width(c.dc, "word word word");
    EXPECT_EQ(Lines(c.dc, "word word word", all, DT_WORDBREAK), 1);
    EXPECT_EQ(Lines(c.dc, "word word word", all - 1, DT_WORDBREAK), 2);
    EXPECT_EQ(Lines(c.dc, "word word word    ", all, DT_WORDBREAK), 1);
    EXPECT_EQ(Lines(c.dc, "  word", Width(c.dc, "  word"), DT_WORDBREAK), 1);
    EXPECT_EQ(Lines(c.dc, "  word", Width(c.dc, "  word") - 1, DT_WORDBREAK), 2) << "leading spaces count";
}

TEST(DrawText, CentresAndAlignsEachLine) {
    Canvas c(120, 60);
    SetBkMode(c.dc, TRANSPARENT);
    RECT r = {0, 0, 120, 60};
    // DT_VCENTER has an effect only together with DT_SINGLELINE.
    DrawText(c.dc, "mmm", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    auto ink = c.Inked();
    int l = 1000, rgt = -1, t = 1000, b = -1;
    for (auto [x, y] : ink) {
        l = std::min(l, x);
        rgt = std::max(rgt, x);
        t = std::min(t, y);
        b = std::max(b, y);
    }
    // The last column is 119, so this compares the left margin with the right one. Vertically, a
    // 16 pixel cell centred in 60 starts at (60 - 16) / 2 = 22 and ends by 38.
    EXPECT_NEAR(l, 119 - rgt, 2) << c.Picture();
    EXPECT_GE(t, 22);
    EXPECT_LE(b, 38);

    Canvas d(120, 30);
    SetBkMode(d.dc, TRANSPARENT);
    RECT rr = {0, 0, 120, 30};
    DrawText(d.dc, "mmm", -1, &rr, DT_RIGHT);
    int right = -1;
    for (auto [x, y] : d.Inked()) right = std::max(right, x);
    EXPECT_GE(right, 117);
}

TEST(DrawText, PrefixUnderlinesUnlessNoPrefix) {
    Canvas c(100, 30);
    RECT r = {0, 0, 100, 30};
    // DT_CALCRECT draws nothing and writes the measured size into the rectangle, so calc is reset
    // from r before each call. The width shows whether "&" was taken as a prefix; a doubled "&&"
    // measures as one.
    RECT calc = r;
    DrawText(c.dc, "&File", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.right, Width(c.dc, "File"));
    calc = r;
    DrawText(c.dc, "&File", -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(calc.right, Width(c.dc, "&File"));
    calc = r;
    DrawText(c.dc, "a&&b", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.right, Width(c.dc, "a&b"));
}

TEST(DrawText, ExpandTabsMovesToStopsOfEightAverageCharacters) {
    Canvas c(8, 8);
    RECT r = {0, 0, 300, 100};
    DrawText(c.dc, "a\tb", -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    // The system font averages 7 pixels, so the first stop is at 56, beyond the end of "a", and
    // "b" starts there.
    EXPECT_EQ(r.right, 8 * 7 + Width(c.dc, "b"));
}

TEST(DrawText, CalcRectInLoEnglishKeepsTheRectanglesOrientation) {
    Canvas c(8, 8);
    SetMapMode(c.dc, MM_LOENGLISH);
    RECT r = {0, 0, 1000, -1000};
    int h = DrawText(c.dc, "one\r\ntwo", -1, &r, DT_CALCRECT | DT_WORDBREAK);
    // The pixels are summed before conversion: 32 * 100 / 96 is 33.3, hence 33, where adding two
    // converted lines of 17 would give 34.
    EXPECT_EQ(h, 33);  // two lines of 16 px
    // With y upwards the bottom lies below the top as a negative value. A multi-line measurement
    // changes only the bottom; the right edge keeps the width given.
    EXPECT_EQ(r.bottom, -33);
    EXPECT_EQ(r.right, 1000);
}

TEST(DrawText, ClipsToTheBoxUnlessNoClip) {
    Canvas c(100, 40);
    SetBkMode(c.dc, TRANSPARENT);
    RECT r = {10, 10, 14, 20};
    // The box is 4 pixels wide, less than the text needs, so ink outside columns 10 to 13 would
    // mean that clipping failed.
    DrawText(c.dc, "WWWW", -1, &r, 0);
    for (auto [x, y] : c.Inked()) {
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 14);
        EXPECT_LT(y, 20);
    }
    Canvas d(100, 40);
    SetBkMode(d.dc, TRANSPARENT);
    DrawText(d.dc, "WWWW", -1, &r, DT_NOCLIP);
    int right = 0;
    for (auto [x, y] : d.Inked()) right = std::max(right, x);
    EXPECT_GT(right, 30);
}

TEST(DrawText, ExternalLeadingIsAddedOnlyWhenAsked) {
    Canvas c(8, 8);
    HFONT font = MakeFont(30, 0, VARIABLE_PITCH, "Tms Rmn");
    HGDIOBJ old = SelectObject(c.dc, font);
    TEXTMETRIC tm = Metrics(c.dc);
    RECT r = {0, 0, 300, 300};
    EXPECT_EQ(DrawText(c.dc, "a\r\nb", -1, &r, DT_CALCRECT), 2 * tm.tmHeight);
    // The previous call overwrote the rectangle with its result, so it is set again.
    r = {0, 0, 300, 300};
    // The leading is added for each of the two lines, the last one included.
    EXPECT_EQ(DrawText(c.dc, "a\r\nb", -1, &r, DT_CALCRECT | DT_EXTERNALLEADING),
              2 * (tm.tmHeight + tm.tmExternalLeading));
    SelectObject(c.dc, old);
    DeleteObject(font);
}

}  // namespace

// Control characters, the bytes code page 1252 leaves undefined and the soft
// hyphen are characters like any other to TextOut: each is drawn in its own
// cell (the font's missing-character box, a hyphen for the soft hyphen) and
// advances by the width GetTextExtent reports, in every face.
TEST(Text, ControlCharactersAreDrawnInTheirCellWithTheWidthReported) {
    struct Face {
        int height;
        BYTE pitchAndFamily;
        const char* name;
    };
    for (Face face : {Face{24, FIXED_PITCH, ""}, Face{20, VARIABLE_PITCH | FF_SWISS, "Helv"}}) {
        HFONT font = MakeFont(face.height, 0, face.pitchAndFamily, face.name);
        for (char ch : {'\x01', '\t', '\n', '\v', '\f', '\r', '\x1f', '\x7f', '\x81', '\x9d', '\xad'}) {
            const std::string text = std::string("A") + ch + "B";
            // The soft hyphen is compared with a plain hyphen, the other characters with \x01,
            // whose box they share. The octal escape is deliberate: a hex escape would take the
            // "B" as another digit.
            const char* stand = ch == '\xad' ? "A-B" : "A\001B";
            SCOPED_TRACE(testing::Message() << face.pitchAndFamily << " character " << (int)(unsigned char)ch);
            Canvas c(120, 40), expected(120, 40);
            // Both canvases need the same font and mode, since their pictures are compared in
            // full.
            for (Canvas* canvas : {&c, &expected}) {
                SelectObject(canvas->dc, font);
                SetBkMode(canvas->dc, TRANSPARENT);
            }
            EXPECT_EQ(Width(c.dc, text.c_str()), Width(c.dc, stand));
            // Being wider than "AB" shows that the character was not skipped.
            EXPECT_GT(Width(c.dc, text.c_str()), Width(c.dc, "AB"));
            TextOut(c.dc, 4, 4, text.c_str(), 3);
            TextOut(expected.dc, 4, 4, stand, 3);
            EXPECT_EQ(c.Picture(), expected.Picture());
            // One font serves every character in the inner loop, and it must be out of both DCs
            // before it is deleted after that loop.
            SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
            SelectObject(expected.dc, GetStockObject(SYSTEM_FONT));
        }
        DeleteObject(font);
    }
}

// Qt answers for a tab or a form feed with metrics 100,000 pixels wide (and
// high, for the tab); a glyph is rendered in its own cell whatever it says.
TEST(Text, AControlCharacterInALargeFontTakesNoMoreMemoryThanItsCell) {
    Canvas c(200, 200);
    HFONT font = MakeFont(150, 0, FIXED_PITCH);
    HGDIOBJ old = SelectObject(c.dc, font);
    // The canvas exists before the measured block, so its own pixels do not count towards the
    // growth.
    const double mb = testsupport::PeakGrowthMb([&] {
        for (const char* text : {"\f", "\t", "\r\n", "\xad", "x\ty"}) TextOut(c.dc, 0, 0, text, (int)strlen(text));
    });
    // A negative result stands for a peak that could not be read, so the limit is not tested then.
    if (mb < 0) GTEST_SKIP() << "the peak memory of a process cannot be read here";
    // At one byte a pixel, a glyph 100,000 wide and 150 high would take about 15 MB, well over
    // this limit.
    EXPECT_LT(mb, 8.0);
    SelectObject(c.dc, old);
    DeleteObject(font);
}
