// Charts whose texts hold control characters (a tab, a form feed): the
// reader keeps them, and the window draws each as the font's
// missing-character box in a cell of its own, at the cost of that cell.
#include "files/files.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"
#include "tests/support/peak_memory.h"

#include <map>

namespace filetest {
namespace {

// A 1X title with `ch` between two letters and a 6X title of `ch` alone.
std::string ChartWith(const std::string& ch) {
    Chart c;
    c.Add(Shape(TEXT, 130, -10, 0), "A" + ch + "B");
    Obj big = Shape(TEXT, 130, 10, 0);
    big.mag = 6;
    c.Add(big, ch);
    return c.Build();
}

TEST_F(FilesTest, TabsAndFormFeedsInTextsAreDrawnInTheirOwnCell) {
    WriteFile("TAB.FLO", ChartWith("\t"));
    WriteFile("FF.FLO", ChartWith("\f"));
    WriteFile("BOX.FLO", ChartWith("\x01"));
    WriteFile("PLAIN.FLO", ChartWith(""));
    std::map<std::string, QImage> seen;
    double mb = 0;
    for (const char* name : {"TAB.FLO", "FF.FLO", "BOX.FLO", "PLAIN.FLO"}) {
        dialogs.On("OPENBOX").SetText(IDC_OPENNAME, name).Click(IDOK);
        run.Then([&, name] {
            // Text shows from level 8 on.
            for (int guard = 0; FontNumber <= 7 && guard < 6; ++guard) Command(IDM_ZOOMIN);
            Command(IDM_OPEN);
            ASSERT_EQ(Title(), std::string("Orvane - ") + name);
            const double used = testsupport::PeakGrowthMb([] {
                InvalidateRect(Main(), NULL, TRUE);
                UpdateWindow(Main());
            });
            mb = std::max(mb, used);
            seen[name] = harness::SurfaceImage(Main());
        });
    }
    run.Run();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_GT(FontNumber, 7);
    EXPECT_FALSE(seen["BOX.FLO"] == seen["PLAIN.FLO"]) << "the texts are in view";
    EXPECT_TRUE(seen["TAB.FLO"] == seen["BOX.FLO"]) << "a tab is drawn as the box";
    EXPECT_TRUE(seen["FF.FLO"] == seen["BOX.FLO"]) << "a form feed is drawn as the box";
    if (mb >= 0) { EXPECT_LT(mb, 32.0) << "MB at the peak of one repaint"; }
}

}  // namespace
}  // namespace filetest
