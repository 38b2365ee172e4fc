// Paths as long as the system takes them, in the messages and names the
// conversions make of them: a chart that cannot be opened, an output that
// cannot be written, and a PDF whose document name is made from its path.
// Each message holds the path (cut only at wsprintf's 1024 bytes); nothing
// runs past its buffer, which the sanitizer run of this suite would show.
#include "model/chartfile.h"
#include "output/export.h"
#include "tests/files/chart_bytes.h"
#include "tests/output/output_fixture.h"

#include <fstream>

namespace outtest {
namespace {

const size_t kLongest = 4096;

// "Cannot open: ", "Error writing " and the like followed by the path, as
// wsprintf leaves it: 1023 characters at most.
std::string Message(const std::string& lead, const std::string& path) { return (lead + path).substr(0, 1023); }

class LongNamesTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        if (HasFatalFailure()) return;
        WriteWinIni(testsupport::PdfPrinterProfile((dir / "out.pdf").string()));
        filetest::Chart chart;
        chart.Add(filetest::Shape(RECTANGLE, 10, 0, 0), "Box");
        std::ofstream(dir / "CHART.FLO", std::ios::binary) << chart.Build();
    }
};

TEST_F(LongNamesTest, AChartThatCannotBeOpenedIsNamedInTheMessage) {
    const std::string path = "/no-such-folder/" + std::string(kLongest - 16, 'c');
    boxes.Expect("Cannot open: /no-such-folder/", IDOK);
    run.Then([&] {
        EXPECT_FALSE(LoadChartForExport(path.c_str()));
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, Message("Cannot open: ", path));
    });
    run.Run();
}

TEST_F(LongNamesTest, AnOutputThatCannotBeWrittenIsNamedInTheMessage) {
    const std::string path = "/no-such-folder/" + std::string(kLongest - 20, 'w') + ".png";
    boxes.Expect("Error writing /no-such-folder/", IDOK);
    run.Then([&] {
        ASSERT_TRUE(LoadChartForExport("CHART.FLO"));
        EXPECT_FALSE(ExportChartBitmap(path.c_str(), 9));
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, Message("Error writing ", path));
    });
    run.Run();
}

// The longest path the system opens (4095 characters, through folders of
// 200-character names): the PDF is written, its document name cut.
TEST_F(LongNamesTest, APdfWithTheLongestPathIsWritten) {
    std::string path;
    const std::string folder(200, 'd');
    while (path.size() + folder.size() + 1 + 10 < kLongest) {
        path += (path.empty() ? "" : "/") + folder;
        std::filesystem::create_directory(dir / path);
    }
    path += "/" + std::string(kLongest - 1 - path.size() - 1 - 4, 'p') + ".pdf";
    ASSERT_EQ(path.size(), kLongest - 1);
    run.Then([&] {
        ASSERT_TRUE(LoadChartForExport("CHART.FLO"));
        EXPECT_TRUE(ExportChartPdf(path.c_str()));
        EXPECT_TRUE(boxes.Seen().empty());
    });
    run.Run();
    std::ifstream pdf(path, std::ios::binary);  // from the folder: with it in front, the path is too long
    std::string head(4, '\0');
    pdf.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}

}  // namespace
}  // namespace outtest
