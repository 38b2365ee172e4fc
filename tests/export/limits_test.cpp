// What a conversion may cost, whatever the chart holds: every export and
// the thumbnail of each hostile chart finish within 5 s of processor time
// and 256 MB of address space, set with setrlimit in the child that runs
// the real executable, and either succeed or fail with a message. The
// charts are the cases known to run away (boxes far apart, a page grid of
// a billion pages, thousands of wide lines) and, where the fuzzers' corpus
// has been made (scripts/fuzz), a sample of it.
#include "model/chart.h"
#include "tests/export/limited_run.h"
#include "tests/files/chart_bytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

namespace {

using exporttest::Limits;
using exporttest::RunLimited;

constexpr rlim_t kAddressSpace = 256u << 20;
constexpr rlim_t kCpuSeconds = 5;

// Two small boxes at opposite corners of the grid.
filetest::Chart FarApart() {
    filetest::Chart c;
    c.Add(filetest::Shape(RECTANGLE, 10, -16000, 16000), "A");
    c.Add(filetest::Shape(RECTANGLE, 10, 16000, -16000), "B");
    return c;
}

struct HostileChart {
    const char* name;
    std::function<std::string()> bytes;
    const char* pdfMessage;  // what the PDF export's refusal says; nullptr: no refusal expected
};

const HostileChart kCharts[] = {
    {"FarApartOnPagesOfOneHundredthInch",
     [] {
         filetest::Chart c = FarApart();
         c.parm3.pageX = 1;
         c.parm3.pageY = -1;
         c.parm3.printCell = 1;
         return c.Build();
     },
     "page size or print scale"},
    {"FarApartAtPrintScaleZero",
     [] {
         filetest::Chart c = FarApart();
         c.parm3.pageX = 850;
         c.parm3.pageY = -1100;
         c.parm3.printCell = -3;
         return c.Build();
     },
     "page size or print scale"},
    {"PageGridOfAHundredThousandPages",
     [] {
         filetest::Chart c;
         c.Add(filetest::Shape(RECTANGLE, 10, -1600, 1600), "A");
         c.Add(filetest::Shape(RECTANGLE, 10, 1600, -1600), "B");
         c.parm3.pageX = 100;
         c.parm3.pageY = -100;
         c.parm3.printCell = 10;
         return c.Build();
     },
     "pages"},
    {"FarApartOnTheDevicesPages", [] { return FarApart().Build(); }, nullptr},
    // A picture of 160 million pixels at level 9: too large for a PNG, not
    // for its thumbnail.
    {"TwoBoxesAPictureOfAHundredAndSixtyMegapixelsApart",
     [] {
         filetest::Chart c;
         c.Add(filetest::Shape(RECTANGLE, 10, -550, 550), "A");
         c.Add(filetest::Shape(RECTANGLE, 10, 550, -550), "B");
         return c.Build();
     },
     nullptr},
    {"ThousandsOfWideLines",
     [] {
         filetest::Chart c;
         // A grid of the widest pens over a picture of 16 million pixels.
         for (int i = 0; i < MAXOBJECTSLOTS - 1; ++i) {
             const int16_t y = static_cast<int16_t>(-(i % 300)), x = static_cast<int16_t>(i % 400 - 200);
             filetest::Obj o = i % 2 ? filetest::Line(-200, y, 200, y, NOARROW) : filetest::Line(x, 0, x, -300, NOARROW);
             o.penWidth = 255;
             c.AddLine(o);
         }
         return c.Build();
     },
     nullptr},
};

struct Conversion {
    const char* name;
    QStringList arguments;  // CHART stands for the chart
};

const Conversion kConversions[] = {
    {"png", {"--export", "out.png", "CHART"}},
    {"png pages", {"--export", "page.png", "--pages", "CHART"}},
    {"svg", {"--export", "out.svg", "CHART"}},
    {"pdf", {"--export", "out.pdf", "CHART"}},
    {"wmf", {"--export", "out.wmf", "CHART"}},
    {"flo", {"--export", "out.FLO", "CHART"}},
    {"thumbnail", {"--thumbnail", "256", "CHART", "thumb.png"}},
};

// Runs every conversion of one chart under the limits; returns the stderr
// of the PDF export.
void ConvertWithinLimits(const QString& folder, const QString& chart, std::string* pdfErr, int* thumbnailStatus) {
    Limits limits;
    limits.addressSpace = kAddressSpace;
    limits.cpuSeconds = kCpuSeconds;
    for (const Conversion& c : kConversions) {
        QStringList arguments = c.arguments;
        arguments.replaceInStrings("CHART", chart);
        const auto r = RunLimited(arguments, folder, limits);
        SCOPED_TRACE(std::string(c.name) + " of " + chart.toStdString());
        ASSERT_TRUE(r.exited) << "ended by signal " << r.signal << " (SIGXCPU 24: out of time; SIGKILL/SIGABRT/SIGSEGV: "
                              << "out of memory)\n" << r.err;
        EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status << "\n" << r.err;
        if (r.status == 1) EXPECT_FALSE(r.err.empty()) << "a failure is told";
        if (QString(c.name) == "pdf" && pdfErr) *pdfErr = r.err;
        if (QString(c.name) == "thumbnail" && thumbnailStatus) *thumbnailStatus = r.status;
    }
}

class HostileChartTest : public ::testing::TestWithParam<HostileChart> {};

TEST_P(HostileChartTest, EveryConversionFinishesWithinItsLimits) {
    if (exporttest::kSanitized) GTEST_SKIP() << "limits of a sanitized build say nothing";
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("hostile.flo"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(GetParam().bytes()));
    }
    std::string pdfErr;
    int thumbnailStatus = -1;
    ConvertWithinLimits(dir.path(), "hostile.flo", &pdfErr, &thumbnailStatus);
    EXPECT_EQ(thumbnailStatus, 0) << "every chart the reader takes gets its thumbnail";
    if (GetParam().pdfMessage) {
        EXPECT_NE(pdfErr.find(GetParam().pdfMessage), std::string::npos) << pdfErr;
        EXPECT_FALSE(QFile::exists(dir.filePath("out.pdf"))) << "a refused export leaves no file";
    }
    const QImage thumb(dir.filePath("thumb.png"));
    EXPECT_LE(std::max(thumb.width(), thumb.height()), 256);
}

INSTANTIATE_TEST_SUITE_P(Charts, HostileChartTest, ::testing::ValuesIn(kCharts),
                         [](const auto& info) { return std::string(info.param.name); });

// The fuzzers' corpus, where scripts/fuzz has made it: a sample of each
// target's inputs that are chart files.
TEST(FuzzCorpusTest, EveryConversionOfTheCorpusFinishesWithinItsLimits) {
    if (exporttest::kSanitized) GTEST_SKIP() << "limits of a sanitized build say nothing";
    const QDir corpus(QStringLiteral(ORVANE_SOURCE_DIR "/build/fuzz/corpus"));
    QStringList inputs;
    for (const char* target : {"paint_fuzzer", "chart_reader_fuzzer"}) {
        const QDir folder(corpus.filePath(target));
        QStringList names = folder.entryList(QDir::Files, QDir::Name);
        for (int i = 0; i < names.size() && i < 40; ++i) inputs << folder.filePath(names[i]);
    }
    if (inputs.isEmpty()) GTEST_SKIP() << "no fuzz corpus in " << corpus.path().toStdString() << " (scripts/fuzz)";
    QTemporaryDir dir;
    for (const QString& input : inputs) ConvertWithinLimits(dir.path(), input, nullptr, nullptr);
}

}  // namespace
