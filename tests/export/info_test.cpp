// orvane --info: the JSON an archive's indexer reads, one object per chart,
// from charts of each file version and from files that are not charts.
#include "model/chart.h"
#include "tests/files/chart_bytes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QDir>
#include <QTemporaryDir>

namespace {

// Takes the bytes with an explicit size, so zero bytes inside a chart are written too. The QFile
// closes as the function returns, which puts everything on disk before another process opens it.
// ASSERT_TRUE needs a function returning void.
void WriteFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

struct Info {
    // Stays -1 when the program did not start or finish in time; the tests expect 1 or 2, so such
    // a run can't pass for a real exit code.
    int status = -1;
    QJsonDocument json;
    QJsonParseError error{};
};

// Runs the real program as a child process and parses its whole standard output as one JSON
// document. The orvane binary must sit beside the test executable.
Info RunInfo(const QStringList& charts, const QString& cwd) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no DISPLAY set, --info has to work without an X server.
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    // Lets the tests pass bare names such as A.FLO, which are also the names expected back in
    // "file".
    p.setWorkingDirectory(cwd);
    p.start(QCoreApplication::applicationDirPath() + "/orvane", QStringList{"--info"} + charts);
    Info r;
    if (!p.waitForFinished(60000)) return r;
    r.status = p.exitCode();
    r.json = QJsonDocument::fromJson(p.readAllStandardOutput(), &r.error);
    return r;
}

TEST(ChartInfoTest, EachChartItsVersionCountsTextsExtentPagesAndPrinting) {
    QTemporaryDir dir;
    filetest::Chart c;
    c.parms.device = "Office Laser";
    c.parms.driver = "CUPS";
    c.parms.port = "CUPS:office";
    c.parms.font1X.face = "Courier";
    c.parm3.pageX = 800;
    c.parm3.pageY = -1000;
    c.parm3.printCell = 10;
    // Quotes and backslashes must survive JSON escaping, while the CR LF pair is expected back as
    // a single \n.
    c.Add(filetest::Shape(RECTANGLE, 10, 0, 0), "Start \"here\"\r\nC:\\path");
    // Single-byte Windows-1252 text: e9 is é and 80 is €. The control character 01 must come
    // through JSON as well.
    c.Add(filetest::Shape(DECISION, 70, 0, -10), "Caf\xe9 \x80\x01");
    // Counts as an object but adds no text, so with the line, which carries none, five objects
    // give three texts.
    c.Add(filetest::Shape(CIRCLE, 40, 100, -10), "");
    c.AddLine(filetest::Line(0, -2, 0, -8, ARROWDOWN));
    c.Add(filetest::Shape(TEXT, 130, 20, 0), "Note");
    WriteFile(dir.filePath("A.FLO"), c.Build());
    filetest::Chart old;
    old.version = 1;
    old.Add(filetest::Shape(MOREOBJECTS1, 160, 0, 0), "x");
    WriteFile(dir.filePath("OLD.FLO"), old.Build());
    // Lacks a chart's header, so it must yield an entry with an error, leave the other two reports
    // intact and turn the exit status to 1.
    WriteFile(dir.filePath("BAD.FLO"), "GIF89a and more");

    const Info r = RunInfo({"A.FLO", "OLD.FLO", "BAD.FLO"}, dir.path());
    EXPECT_EQ(r.status, 1) << "one chart could not be read";
    // Fatal, as is the size check below, because the indexing that follows relies on an array of
    // three.
    ASSERT_EQ(r.error.error, QJsonParseError::NoError) << r.error.errorString().toStdString();
    const QJsonArray charts = r.json.array();
    ASSERT_EQ(charts.size(), 3);

    const QJsonObject a = charts[0].toObject();
    EXPECT_EQ(a["file"].toString(), "A.FLO");
    EXPECT_EQ(a["version"].toInt(), 3);
    const QJsonObject objects = a["objects"].toObject();
    EXPECT_EQ(objects["total"].toInt(), 5);
    for (const char* family : {"rectangle", "decision", "circle", "line", "text"})
        EXPECT_EQ(objects[family].toInt(), 1) << family;
    EXPECT_EQ(objects["moreObjects1"].toInt(), 0);
    const QJsonArray texts = a["texts"].toArray();
    ASSERT_EQ(texts.size(), 3) << "the empty text is left out";
    EXPECT_EQ(texts[0].toString(), "Start \"here\"\nC:\\path");
    EXPECT_EQ(texts[1].toString(), QString::fromUtf8("Café €\x01"));
    EXPECT_EQ(texts[2].toString(), "Note");
    const QJsonObject extent = a["extent"].toObject();
    // Shapes sit at x 0 to 100 and y 0 to -10; the extent reaches 5 further sideways and 3 further
    // up and down. Y grows upwards, so top is greater than bottom.
    EXPECT_EQ(extent["left"].toInt(), -5);
    EXPECT_EQ(extent["right"].toInt(), 105);
    EXPECT_EQ(extent["top"].toInt(), 3);
    EXPECT_EQ(extent["bottom"].toInt(), -13);
    const QJsonObject grid = a["pageGrid"].toObject();
    EXPECT_EQ(grid["cell"].toInt(), 10);
    EXPECT_EQ(grid["pageWidth"].toInt(), 800);
    // pageY was set to -1000; the report gives the height without its sign.
    EXPECT_EQ(grid["pageHeight"].toInt(), 1000);
    // The extent is 105 - -5 = 110 wide, times the cell of 10 makes 1100, which needs a second
    // page of 800. Down, 16 times 10 is 160, within one page of 1000.
    EXPECT_EQ(grid["across"].toInt(), 2) << "1100 hundredths across on pages 800 wide";
    EXPECT_EQ(grid["down"].toInt(), 1);
    const QJsonObject printing = a["printing"].toObject();
    EXPECT_EQ(printing["device"].toString(), "Office Laser");
    EXPECT_EQ(printing["driver"].toString(), "CUPS");
    EXPECT_EQ(printing["port"].toString(), "CUPS:office");
    EXPECT_EQ(printing["font1X"].toObject()["face"].toString(), "Courier");
    EXPECT_EQ(printing["printCell"].toInt(), 10);

    const QJsonObject o = charts[1].toObject();
    EXPECT_EQ(o["version"].toInt(), 1);
    EXPECT_EQ(o["objects"].toObject()["moreObjects1"].toInt(), 1);
    EXPECT_EQ(o["printing"].toObject()["device"].toString(), "") << "version 1 brings no parameters";

    const QJsonObject bad = charts[2].toObject();
    EXPECT_EQ(bad["file"].toString(), "BAD.FLO");
    EXPECT_TRUE(bad.contains("error"));
    EXPECT_FALSE(bad.contains("objects"));
}

// Status 2 keeps a wrong call apart from status 1, an unreadable chart. The directory only has to
// exist, as no file is named.
TEST(ChartInfoTest, WithoutChartsItIsAUsageError) { EXPECT_EQ(RunInfo({}, QDir::tempPath()).status, 2); }

}  // namespace
