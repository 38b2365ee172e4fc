// EnumFonts and font realisation on the built-in devices.
#include "print_support.h"

#include <cctype>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace printtest;

// Lists the fonts of the PDF, draft and plotter devices and checks which size a request really
// gets. Enumerate passes a vector through the data pointer of EnumFonts, and CollectFont adds one
// Listed to it per call; Realised selects a font just long enough to read its metrics. The tests
// set MM_LOENGLISH before either, so widths and heights are in hundredths of an inch.
struct Listed {
    std::string face;
    int width, height, type, weight;
};

// The nonzero result asks for the next font. The height check holds the LOGFONT and the TEXTMETRIC
// to the same units.
int CollectFont(LPLOGFONT lf, LPTEXTMETRIC tm, int type, LPSTR data) {
    auto* out = reinterpret_cast<std::vector<Listed>*>(data);
    EXPECT_EQ(lf->lfHeight, tm->tmHeight);
    out->push_back({lf->lfFaceName, lf->lfWidth, lf->lfHeight, type, lf->lfWeight});
    return 1;
}

int StopAtFirst(LPLOGFONT, LPTEXTMETRIC, int, LPSTR data) {
    ++*reinterpret_cast<int*>(data);
    return 0;
}

// A null face lists the typefaces, a name lists that typeface's styles or sizes. The vector's
// address is used only while EnumFonts runs.
std::vector<Listed> Enumerate(HDC dc, const char* face) {
    std::vector<Listed> out;
    FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(&CollectFont), 0);
    EnumFonts(dc, face, proc, reinterpret_cast<LPSTR>(&out));
    FreeProcInstance(proc);
    return out;
}

TEXTMETRIC Realised(HDC dc, int height, int width, const char* face) {
    HFONT font = Font(height, width, face);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    // The old font goes back first, as a font must not be deleted while it is selected in a DC.
    SelectObject(dc, old);
    DeleteObject(font);
    return tm;
}

using DeviceFonts = PrintTest;

TEST_F(DeviceFonts, ThePdfPrinterListsTheMachinesScalableTypefaces) {
    HDC dc = CreateDC("PDF", "PDF Printer", Path("f.pdf").c_str(), nullptr);
    SetMapMode(dc, MM_LOENGLISH);
    std::vector<Listed> faces = Enumerate(dc, nullptr);
    std::set<std::string> names;
    for (const Listed& f : faces) {
        names.insert(f.face);
        EXPECT_EQ(f.type & RASTER_FONTTYPE, 0) << f.face;
        EXPECT_GT(f.height, 0);
    }
    EXPECT_EQ(names.size(), faces.size()) << "one entry per typeface";
    ASSERT_TRUE(names.count("DejaVu Serif"));
    // A typeface's own enumeration lists its styles.
    std::vector<Listed> styles = Enumerate(dc, "DejaVu Serif");
    ASSERT_EQ(styles.size(), 4u);
    EXPECT_EQ(styles[1].weight, FW_BOLD);
    EXPECT_TRUE(Enumerate(dc, "No Such Face").empty());
    // The callback stops the enumeration with 0, which EnumFonts returns.
    int seen = 0;
    EXPECT_EQ(EnumFonts(dc, nullptr, reinterpret_cast<FARPROC>(&StopAtFirst), reinterpret_cast<LPSTR>(&seen)), 0);
    EXPECT_EQ(seen, 1);
    // Any size is met in the typeface asked for.
    for (auto [h, w] : {std::pair{12, 6}, {24, 12}, {72, 36}, {7, 0}}) {
        TEXTMETRIC tm = Realised(dc, h, w, "DejaVu Serif");
        EXPECT_EQ(tm.tmHeight, h);
        if (w) { EXPECT_EQ(tm.tmAveCharWidth, w); }
    }
    char face[LF_FACESIZE];
    HFONT font = Font(12, 6, "DejaVu Serif");
    HGDIOBJ old = SelectObject(dc, font);
    GetTextFace(dc, sizeof face, face);
    EXPECT_STREQ(face, "DejaVu Serif");
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

// fontconfig's foundry variants of one family ("C059 [urw]", "C059 [UKWN]")
// are one typeface, and its generic aliases are none.
TEST_F(DeviceFonts, EachFamilyIsListedOnceWithoutFoundriesOrGenericAliases) {
    HDC dc = CreateDC("PDF", "PDF Printer", Path("f.pdf").c_str(), nullptr);
    std::set<std::string> lowered;
    for (const Listed& f : Enumerate(dc, nullptr)) {
        EXPECT_EQ(f.face.find(" ["), std::string::npos) << f.face;
        for (const char* alias : {"Sans Serif", "Serif", "Monospace"}) EXPECT_NE(f.face, alias);
        std::string key = f.face;
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(lowered.insert(key).second) << f.face << " twice";
    }
    // URW's fonts (gsfonts) come from several foundries: one face each, and a
    // chart naming the face with its foundry, as lists showed before, gets it.
    if (!Enumerate(dc, "C059").empty()) {
        EXPECT_EQ(Enumerate(dc, "C059").size(), 4u) << "its four styles, once";
        char face[LF_FACESIZE];
        HFONT font = Font(12, 6, "C059 [urw]");
        HGDIOBJ old = SelectObject(dc, font);
        GetTextFace(dc, sizeof face, face);
        EXPECT_STREQ(face, "C059");
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
}

TEST_F(DeviceFonts, TheDraftPrinterHasRasterFontsAtFixedSizesOnly) {
    HDC dc = CreateDC("DRAFT", "Draft Printer", Path("d.txt").c_str(), nullptr);
    ASSERT_NE(dc, 0);
    SetMapMode(dc, MM_LOENGLISH);
    EXPECT_EQ(GetDeviceCaps(dc, TEXTCAPS) & 0x61E0, 0) << "no scaling: the program offers the listed sizes";
    std::vector<Listed> faces = Enumerate(dc, nullptr);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].face, "Draft");
    EXPECT_EQ(faces[0].type, RASTER_FONTTYPE | DEVICE_FONTTYPE);
    // Pica, elite and condensed on six lines per inch, each also in bold:
    // every size is listed twice.
    std::vector<std::pair<int, int>> sizes;
    for (const Listed& f : Enumerate(dc, "Draft")) sizes.push_back({f.width, f.height});
    // In hundredths of an inch, six lines per inch give 100 / 6 = 16.7, so 17; pica at 10 per inch
    // is 10 wide, and elite at 12 per inch is 8.3, so 8.
    std::vector<std::pair<int, int>> expected = {{10, 17}, {10, 17}, {8, 17}, {8, 17}, {6, 17}, {6, 17}};
    EXPECT_EQ(sizes, expected);
    // A request gets the largest cell that fits it, else the smallest.
    EXPECT_EQ(Realised(dc, 30, 8, "Draft").tmHeight, 17);
    // Pica at 10 is too wide for the 8 asked for, so elite, which fits exactly, is chosen over
    // condensed at 6.
    EXPECT_EQ(Realised(dc, 30, 8, "Draft").tmAveCharWidth, 8);
    // No cell is as low as 5, so the smallest one answers.
    EXPECT_EQ(Realised(dc, 5, 0, "Draft").tmHeight, 17);
    // Two lines of a sixth of an inch are 33.3, hence 33 and not twice the rounded 17.
    EXPECT_EQ(Realised(dc, 40, 20, "Draft Wide").tmHeight, 33);
    DeleteDC(dc);
}

TEST_F(DeviceFonts, ThePlotterHasVectorFontsOfAnySize) {
    HDC dc = CreateDC("HPGL", "Plotter", Path("p.hpgl").c_str(), nullptr);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_PLOTTER);
    // 1016 per inch is 40 steps per millimetre, the HPGL plotter unit of 0.025 mm.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 1016);
    SetMapMode(dc, MM_LOENGLISH);
    std::vector<Listed> faces = Enumerate(dc, nullptr);
    ASSERT_EQ(faces.size(), 2u);
    for (const Listed& f : faces) EXPECT_EQ(f.type, DEVICE_FONTTYPE) << "vector, not raster";
    // Odd sizes show that nothing snaps to a list of fixed cells, as it does on the draft printer.
    TEXTMETRIC tm = Realised(dc, 37, 19, "Stick");
    EXPECT_EQ(tm.tmHeight, 37);
    EXPECT_EQ(tm.tmAveCharWidth, 19);
    DeleteDC(dc);
}

}  // namespace
