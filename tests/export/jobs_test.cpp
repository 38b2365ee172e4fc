// Converting an archive with several jobs: the same files, the same
// messages in the same order and the same exit status as one job, and the
// progress line on stderr, in place on a terminal and a line per chart
// otherwise.
#include "tests/files/chart_bytes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

void WriteFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A chart of n boxes in rows, with a text each.
std::string Boxes(int n) {
    filetest::Chart c;
    for (int i = 0; i < n; i++)
        c.Add(filetest::Shape(10, 10, (int16_t)((i % 40) * 12), (int16_t)(-(i / 40) * 8)), "Box " + std::to_string(i));
    return c.Build();
}

struct Outcome {
    int status = -1;
    QByteArray out, err;
};

Outcome Orvane(const QStringList& arguments, const QString& cwd) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.insert("XDG_RUNTIME_DIR", cwd);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cwd);
    p.start(QCoreApplication::applicationDirPath() + "/orvane", arguments);
    Outcome r;
    if (!p.waitForFinished(300000)) return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The messages without the rates, which depend on the machine.
QByteArray WithoutRates(QByteArray err) {
    return QString::fromUtf8(err).remove(QRegularExpression(" \\([0-9.]+ charts/s, [0-9]+ s left\\)")).toUtf8();
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ConversionJobsTest, SeveralJobsGiveTheFilesMessagesAndStatusOfOne) {
    QTemporaryDir dir;
    QStringList charts;
    for (int i = 0; i < 12; i++) {
        const QString name = QString("C%1.FLO").arg(i, 2, 10, QChar('0'));
        // Every fifth file is not a chart; the sizes vary so that the
        // children end out of order.
        WriteFile(dir.filePath(name), i % 5 == 3 ? std::string("not a chart") : Boxes(i % 2 ? 600 : 5));
        charts << name;
    }
    for (const char* format : {"svg", "odg", "flo"}) {
        QDir(dir.filePath("out")).removeRecursively();
        QDir().mkdir(dir.filePath("out"));
        const Outcome one = Orvane(QStringList{"--export-dir", "out", "--format", format, "--jobs", "1"} + charts,
                                   dir.path());
        std::map<QString, QByteArray> files;
        for (const QString& f : QDir(dir.filePath("out")).entryList(QDir::Files))
            files[f] = ReadFile(dir.filePath("out/" + f));
        QDir(dir.filePath("out")).removeRecursively();
        QDir().mkdir(dir.filePath("out"));
        const Outcome four = Orvane(QStringList{"--export-dir", "out", "--format", format, "--jobs", "4"} + charts,
                                    dir.path());
        EXPECT_EQ(one.status, 1) << format;
        EXPECT_EQ(four.status, one.status) << format;
        EXPECT_EQ(four.out, one.out);
        EXPECT_EQ(WithoutRates(four.err).toStdString(), WithoutRates(one.err).toStdString()) << format;
        EXPECT_EQ(files.size(), 10u) << format;
        const QStringList written = QDir(dir.filePath("out")).entryList(QDir::Files);
        EXPECT_EQ((size_t)written.size(), files.size()) << format;
        for (const QString& f : written) EXPECT_EQ(ReadFile(dir.filePath("out/" + f)), files[f]) << f.toStdString();
    }
}

TEST(ConversionJobsTest, ProgressInPlaceOnATerminalAndALinePerChartOtherwise) {
    QTemporaryDir dir;
    QStringList charts;
    // Large enough that the run takes over a second with one job.
    for (int i = 0; i < 12; i++) {
        const QString name = QString("L%1.FLO").arg(i);
        WriteFile(dir.filePath(name), Boxes(1160));
        charts << name;
    }
    QDir().mkdir(dir.filePath("out"));
    const QStringList arguments = QStringList{"--export-dir", "out", "--format", "png", "--jobs", "1"} + charts;
    const Outcome piped = Orvane(arguments, dir.path());
    ASSERT_EQ(piped.status, 0) << piped.err.toStdString();
    const QString err = QString::fromUtf8(piped.err);
    EXPECT_FALSE(err.contains('\r'));
    for (int i = 1; i <= 12; i++) EXPECT_TRUE(err.contains(QString("[%1/12] ").arg(i))) << "a line per chart";
    EXPECT_TRUE(err.contains(QRegularExpression("\\[12/12\\] L11.FLO -> out/L11.png \\([0-9.]+ charts/s, 0 s left\\)")))
        << err.toStdString();

    const QString script = QStandardPaths::findExecutable("script");
    if (script.isEmpty()) GTEST_SKIP() << "no script(1) for a terminal";
    QString command = QCoreApplication::applicationDirPath() + "/orvane";
    for (const QString& a : arguments) command += " " + a;
    // script runs the command on a terminal of its own and logs it.
    const Outcome tty = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(script, {"-qec", command, dir.filePath("typescript")});
        Outcome r;
        if (p.waitForFinished(300000)) r.status = p.exitCode();
        r.out = ReadFile(dir.filePath("typescript"));
        return r;
    }();
    ASSERT_EQ(tty.status, 0);
    const QString shown = QString::fromUtf8(tty.out);
    EXPECT_TRUE(shown.contains(QRegularExpression("\r\\[[0-9]+/12\\] [0-9.]+ charts/s, [0-9]+ s left\x1b\\[K")))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("[1/12] L0.FLO")) << "no line per chart on a terminal";
    EXPECT_TRUE(shown.contains("12 of 12 converted"));
}

}  // namespace
