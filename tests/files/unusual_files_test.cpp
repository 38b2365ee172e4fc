// Unusual things named as charts: file names the program's character set
// cannot spell, pipes and devices, and damaged magnifications and
// page-boundary counts in a chart.
#include "files/files.h"
#include "model/toggles.h"
#include "platform/harness/input.h"
#include "platform/kernel/files.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"

#include <sys/stat.h>

namespace filetest {
namespace {

const char kCommandLine[] = "bResults = FALSE\nFunction: ReadOurFileData\nModule: DoInputFileName";

Chart OneBox(const std::string& text) {
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 0, 0), text);
    return c;
}

bool Spelled(const std::string& text) { return text.find('?') == std::string::npos; }

class UnspellableName : public FilesTest, public ::testing::WithParamInterface<const char*> {};

// The platform names such a file by a short alias that the program's
// character set can spell; the chart opens by it, shows it in the title and
// saves back to the file itself.
TEST_P(UnspellableName, OpensFromTheCommandLineAndSavesBackToItself) {
    const std::string name = GetParam();
    WriteFile(name, OneBox("far away").Build());
    const std::string alias = platform::files::ToAnsi(name);
    ASSERT_TRUE(Spelled(alias)) << alias;
    run.Then([&] {
        EXPECT_EQ(TextOf(1), "far away");
        EXPECT_EQ(Title(), "Orvane - " + alias);
        AddShape(CIRCLE, 0, -12, "and back");
        Command(IDM_SAVE);
        EXPECT_EQ(bChartChanged, 0);
    });
    run.Run(alias.c_str());
    EXPECT_EQ(Listing(), std::vector<std::string>{name});
    const std::string saved = ReadFile(name);
    EXPECT_EQ(saved.substr(saved.size() - 9), std::string("and back\0", 9));
}

TEST_P(UnspellableName, OpensFromTheOpenDialog) {
    const std::string name = GetParam();
    WriteFile(name, OneBox("listed").Build());
    WriteFile("PLAIN.FLO", OneBox("plain").Build());
    const std::string alias = platform::files::ToAnsi(name);
    dialogs.On("OPENBOX")
        .Do([&](HWND hDlg) {
            std::vector<std::string> entries = ListEntries(hDlg, IDC_OPENLIST);
            EXPECT_NE(std::find(entries.begin(), entries.end(), alias), entries.end()) << "the list shows the alias";
        })
        .SetText(IDC_OPENNAME, alias)
        .Click(IDOK);
    run.Then([&] {
        Command(IDM_OPEN);
        EXPECT_EQ(TextOf(1), "listed");
        EXPECT_EQ(Title(), "Orvane - " + alias);
    });
    run.Run();
}

INSTANTIATE_TEST_SUITE_P(OutsideCodePage1252, UnspellableName,
                         ::testing::Values("\xce\xa9 chart.FLO", "\xe5\x9b\xbe\xe8\xa1\xa8.FLO"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Greek" : "Chinese");
                         });

// A pipe would hold the program in open() until something writes to it,
// a device never ends: neither is opened as a chart.
TEST_F(FilesTest, APipeOrADeviceNamedAsAChartIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo((dir / "PIPE.FLO").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "ZERO.FLO");
    for (const char* name : {"PIPE.FLO", "ZERO.FLO"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(OpenFile(name, &ofCurrent, OF_READ), HFILE_ERROR);
        EXPECT_EQ(ofCurrent.nErrCode, 5);
        EXPECT_EQ(_lopen(name, OF_READ), HFILE_ERROR);
    }
    boxes.Expect("iFileHandle = -1\nFunction: OpenFile\nModule: ReadOurFileData", IDOK)
        .Expect("Cannot open: PIPE.FLO", IDOK)
        .Expect(kCommandLine, IDOK);
    run.Then([&] {
        ExpectEmptyChart();
        EXPECT_EQ(Title(), "Orvane - (untitled)");
    });
    run.Run("PIPE.FLO");
}

// Magnifications other than the five of the text dialog come from damaged
// files: they are drawn at 1X.
TEST_F(FilesTest, ATextWithAnUnknownMagnificationIsDrawnAt1X) {
    Chart c;
    Obj text = Shape(TEXT, 130, 10, -6);
    c.Add(text, "Magnified?");
    Obj boxed = Shape(RECTANGLE, 10, 30, -6);
    c.Add(boxed, "inside");
    WriteFile("MAG.FLO", c.Build());
    run.Then([&] {
        ASSERT_GT(FontNumber, 7) << "text is shown";
        auto paint = [] {
            InvalidateRect(Main(), NULL, TRUE);
            UpdateWindow(Main());
            harness::DrainMessages();
            return harness::SurfaceImage(Main());
        };
        const QImage at1X = paint();
        for (BYTE byMag : {0, 3, 7, 130, 255}) {
            LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
            lpObjects[1].byTextMag = byMag;
            lpObjects[2].byTextMag = byMag;
            GlobalUnlock(hObjects);
            EXPECT_TRUE(paint() == at1X) << "magnification " << (int)byMag;
        }
    });
    run.Run("MAG.FLO");
}

int RedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 0, 0);
    return n;
}

class PageBoundaryCount : public FilesTest, public ::testing::WithParamInterface<INT16> {};

// A page-boundary count that BNDSIZE cannot give (1 to 6 pages per side)
// comes from a damaged file and opens as boundaries off; a valid one is
// drawn.
TEST_P(PageBoundaryCount, OutsideOneToSixOpensAsBoundariesOff) {
    const INT16 n = GetParam();
    const bool valid = n >= 1 && n <= 6;
    Chart c;
    // Pages small enough that the window shows lines of any valid grid.
    c.parm3.pageX = 300;
    c.parm3.pageY = -300;
    c.parm3.printCell = 9;
    c.parm3.pageBoundary = n;
    c.Add(Shape(RECTANGLE, 10, 8, -8), "inside");
    WriteFile("PAGES.FLO", c.Build());
    run.Then([&] {
        InvalidateRect(Main(), NULL, TRUE);
        UpdateWindow(Main());
        harness::DrainMessages();
        const int red = RedPixels(harness::SurfaceImage(Main()));
        EXPECT_EQ(nPageBoundary, valid ? n : 0);
        if (valid) {
            EXPECT_GT(red, 0) << "the boundary lines";
        } else {
            EXPECT_EQ(red, 0);
        }
    });
    run.Run("PAGES.FLO");
}

INSTANTIATE_TEST_SUITE_P(Counts, PageBoundaryCount, ::testing::Values<INT16>(2, 6, 258, 7, -1, 32767),
                         [](const auto& info) {
                             return (info.param < 0 ? "minus" : "") + std::to_string(std::abs(info.param));
                         });

}  // namespace
}  // namespace filetest
