// The plotter (HP-GL/2) and the draft text printer, writing to files.
#include "print_support.h"

namespace {

using namespace printtest;

using StreamDevices = PrintTest;

void TwoPages(HDC dc, const char* face) {
    SetMapMode(dc, MM_LOENGLISH);
    ASSERT_GT(StartDoc(dc, "doc"), 0);
    HFONT font = Font(17, 10, face);
    HGDIOBJ old = SelectObject(dc, font);
    HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, red);
    Rectangle(dc, 100, -100, 300, -200);
    SelectObject(dc, oldPen);
    Arc(dc, 400, -100, 600, -300, 600, -200, 400, -200);
    Text(dc, 100, -50, "PAGE ONE");
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    Text(dc, 200, -500, "PAGE TWO");
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), 1);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteObject(red);
}

TEST_F(StreamDevices, ThePlotterWritesPenStrokesAndLabels) {
    const std::string out = Path("chart.hpgl");
    HDC dc = CreateDC("HPGL", "HP Plotter", out.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    TwoPages(dc, "Stick");
    DeleteDC(dc);
    const std::string hpgl = ReadAll(out);
    EXPECT_EQ(hpgl.rfind("IN;", 0), 0u);
    EXPECT_NE(hpgl.find("SP2;"), std::string::npos) << "the red pen";
    // The rectangle at (1, 1) to (3, 2) inches from the top-left corner, in
    // plotter units with y upward from the bottom of the 11-inch page.
    EXPECT_NE(hpgl.find("PU1016,10160;PD3047,10160"), std::string::npos) << hpgl.substr(0, 300);
    EXPECT_NE(hpgl.find("LBPAGE ONE\x03"), std::string::npos);
    const size_t firstPage = hpgl.find("PG;");
    ASSERT_NE(firstPage, std::string::npos);
    EXPECT_GT(hpgl.find("LBPAGE TWO\x03"), firstPage);
    EXPECT_NE(hpgl.find("PG;", firstPage + 1), std::string::npos);
}

TEST_F(StreamDevices, TheDraftPrinterWritesOnlyTheText) {
    const std::string out = Path("chart.txt");
    HDC dc = CreateDC("DRAFT", "Draft Printer", out.c_str(), nullptr);
    ASSERT_NE(dc, 0);
    TwoPages(dc, "Draft");
    DeleteDC(dc);
    // One inch is ten columns and six lines.
    const std::string expected =
        "\n\n\n          PAGE ONE\n\f" + std::string(30, '\n') + "                    PAGE TWO\n\f";
    EXPECT_EQ(ReadAll(out), expected);
}

}  // namespace
