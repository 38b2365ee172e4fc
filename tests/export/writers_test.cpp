// Every writer of the command line (png, svg, pdf, wmf, flo and the
// thumbnail) puts its file where, and only where, the user said: a new file
// replaces the old one only once complete, nothing planted in the folder is
// followed, a failed write leaves the old file as it was and nothing else,
// a pipe or device is refused, the name is taken byte for byte, and a
// symbolic link into another file system is written through as the save
// does. The real executable runs in a child process; a write that fails as
// on a full disk is made by a file size limit.
#include "model/chart.h"
#include "tests/export/limited_run.h"
#include "tests/files/chart_bytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using exporttest::Limits;
using exporttest::RunLimited;

std::string SampleChart() {
    filetest::Chart c;
    c.Add(filetest::Shape(RECTANGLE, 10, 0, 0), "Start");
    c.AddLine(filetest::Line(0, -2, 0, -8, ARROWDOWN));
    c.Add(filetest::Shape(DECISION, 70, 0, -11), "Ready?");
    c.Add(filetest::Shape(CIRCLE, 40, 18, -11), "A");
    return c.Build();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Writer {
    const char* name;
    const char* extension;
    QStringList Arguments(const QString& out, const QString& chart) const {
        if (QString(name) == "thumbnail") return {"--thumbnail", "256", chart, out};
        return {"--export", out, chart};
    }
};

const Writer kWriters[] = {{"png", "png"}, {"svg", "svg"}, {"pdf", "pdf"},
                           {"wmf", "wmf"}, {"flo", "FLO"}, {"thumbnail", "png"}};

class WriterTest : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Write(dir.filePath("a.flo"), QByteArray::fromStdString(SampleChart()));
    }
    QString Out(const QString& stem = "out") const { return stem + "." + GetParam().extension; }
    exporttest::LimitedResult Run(const QString& out, const Limits& limits = {}) const {
        return RunLimited(GetParam().Arguments(out, "a.flo"), dir.path(), limits);
    }
    QStringList Entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }
    QTemporaryDir dir;
};

TEST_P(WriterTest, ReplacesTheOldFileWithoutFollowingAPlantedName) {
    const QString out = Out();
    Write(dir.filePath(out), "OLD");
    // Whoever can write the folder plants links at the names a writer could
    // use for its new file; the file they point to must stay as it is.
    Write(dir.filePath("victim"), "precious");
    for (const QString& planted : {out + ".orvane-tmp", QString("~ORV0000.TMP")})
        ASSERT_TRUE(QFile::link(dir.filePath("victim"), dir.filePath(planted)));
    const QStringList before = Entries();

    const auto r = Run(out);
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(dir.filePath("victim")), "precious");
    const QByteArray written = Read(dir.filePath(out));
    EXPECT_GT(written.size(), 3);
    EXPECT_EQ(Entries(), before) << "no file left beside the output";
}

TEST_P(WriterTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const QString out = Out();
    Write(dir.filePath(out), "OLD");
    const QStringList before = Entries();
    Limits full;
    full.fileSize = 100;  // every output is larger: its writing fails as on a full disk
    const auto r = Run(out, full);
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("out."), std::string::npos) << "the failure is told: " << r.err;
    EXPECT_EQ(Read(dir.filePath(out)), "OLD");
    EXPECT_EQ(Entries(), before);
}

TEST_P(WriterTest, APipeOrADeviceIsRefused) {
    const QString out = Out("pipe");
    ASSERT_EQ(::mkfifo(dir.filePath(out).toLocal8Bit().constData(), 0600), 0);
    Limits guard;
    guard.wallSeconds = 20;  // a writer that opens the pipe waits for a reader for ever
    auto r = Run(out, guard);
    ASSERT_TRUE(r.exited) << "signal " << r.signal << " (it waited on the pipe)";
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_FALSE(r.err.empty());
    struct stat st;
    ASSERT_EQ(::stat(dir.filePath(out).toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is not replaced either";

    // A link to a device is followed to the device, which is refused.
    ASSERT_TRUE(QFile::link("/dev/null", dir.filePath(Out("device"))));
    r = Run(Out("device"), guard);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(QFileInfo(dir.filePath(Out("device"))).isSymLink());
}

TEST_P(WriterTest, NamesOutsideAsciiAreTakenByteForByte) {
    for (const QString stem : {QString::fromUtf8("résumé"), QString::fromUtf8("Ω")}) {
        const QString out = Out(stem);
        const auto r = Run(out);
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.status, 0) << r.err;
        QStringList entries = Entries();
        entries.removeAll("a.flo");
        EXPECT_EQ(entries, QStringList{out}) << entries.join(' ').toStdString();
        QFile::remove(dir.filePath(out));
        for (const QString& e : entries) QFile::remove(dir.filePath(e));
    }
}

TEST_P(WriterTest, LongPathsAreTakenAsTheSystemTakesThem) {
    // A chart and its output in a folder deeper than the 128 characters of
    // OpenFile's record, which the program's dialogs keep to. (Far longer
    // paths are the message buffers' own tests.)
    QString relative = QString("f").repeated(123 - dir.path().size());
    ASSERT_TRUE(QDir(dir.path()).mkpath(relative));
    const QString chart = dir.filePath(relative + "/a.flo"), out = dir.filePath(relative + "/" + Out());
    ASSERT_GT(chart.size(), 128);
    Write(chart, QByteArray::fromStdString(SampleChart()));
    const auto r = RunLimited(GetParam().Arguments(out, chart), dir.path(), {});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(QFileInfo(out).size(), 0);
}

TEST_P(WriterTest, ALinkIntoAnotherFileSystemIsWrittenThrough) {
    struct stat here, shm;
    if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.path().toLocal8Bit().constData(), &here) != 0 ||
        here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    QTemporaryDir other("/dev/shm/orvane-writers-XXXXXX");
    ASSERT_TRUE(other.isValid());
    const QString target = other.filePath(Out("target"));
    Write(target, "OLD");
    ASSERT_TRUE(QFile::link(target, dir.filePath(Out())));
    const auto r = Run(Out());
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(QFileInfo(dir.filePath(Out())).isSymLink()) << "the link stays a link";
    EXPECT_GT(Read(target).size(), 3) << "the file it points to is replaced";
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files | QDir::Hidden), QStringList{Out("target")});
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterTest, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
