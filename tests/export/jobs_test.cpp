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

#include <cstring>
#include <map>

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

// Charts that differ in what a conversion sets from the file (version,
// fonts, magnifications, page layout, lines), so that anything one chart's
// conversion left behind would show in the next one's output.
std::string Varied(int kind, int n) {
    filetest::Chart c;
    switch (kind) {
        case 0: c.version = 1; break;
        case 1:
            c.version = 2;
            c.parms.font1X = filetest::Font{20, 10, 0, 0, 700, 1, 0, 0, 0, 0, 0, 0, 0, "Serif"};
            c.parms.classes[0][2] = 2;
            break;
        case 2:
            c.parm3.center = 0;
            c.parm3.grid = 1;
            break;
        default: c.parms.classes[1] = {70, 16, 3, 2, 2, 4, 1}; break;
    }
    for (int k = 0; k < 8 + n; k++) {
        c.Add(filetest::Shape((uint8_t)(10 + 30 * (k % 3)), 16, (int16_t)(k * 30), (int16_t)(-k * 10)),
              "Shape " + std::to_string(k));
        c.AddLine(filetest::Line((int16_t)(k * 30), (int16_t)(-k * 10 - 5), (int16_t)(k * 30 + 30),
                                 (int16_t)(-k * 10 - 10), (uint8_t)(k % 4)));
    }
    return c.Build();
}

// The files of a folder, the PDF's creation time (to the second) left out.
std::map<QString, QByteArray> Written(const QString& dir) {
    static const QRegularExpression date("/CreationDate \\(D:[0-9]{14}");
    std::map<QString, QByteArray> files;
    for (const QString& f : QDir(dir).entryList(QDir::Files)) {
        QByteArray bytes = ReadFile(dir + "/" + f);
        if (f.endsWith(".pdf")) {
            const QRegularExpressionMatch m = date.match(QString::fromLatin1(bytes));
            if (m.hasMatch()) bytes.replace(m.capturedStart(), m.capturedLength(), "/CreationDate (D:00000000000000");
        }
        files[f] = bytes;
    }
    return files;
}

// An empty output folder, but for a folder in the place of the target of
// the chart named stem, so that writing it fails.
void EmptyOutput(const QString& dir, const QString& blocked) {
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir + "/" + blocked));
    WriteFile(dir + "/" + blocked + "/keep", "x");
}

TEST(ConversionJobsTest, SeveralJobsGiveTheFilesMessagesAndStatusOfOne) {
    QTemporaryDir dir;
    // What each file of the list is: a varied chart (0 to 3), many boxes
    // (b) or few (s), or not a chart (x). Older charts follow ones that set
    // what they do not bring; the sizes vary so that the workers end out of
    // order. The target of the eighth cannot be written.
    const std::string kinds = "20bx21s3sx2b0x";
    QStringList charts;
    for (size_t i = 0; i < kinds.size(); i++) {
        const QString name = QString("C%1.FLO").arg((int)i, 2, 10, QChar('0'));
        const char k = kinds[i];
        WriteFile(dir.filePath(name), k == 'x'   ? std::string("not a chart")
                                      : k == 'b' ? Boxes(600)
                                      : k == 's' ? Boxes(5)
                                                 : Varied(k - '0', (int)i));
        charts << name;
    }
    for (const char* format : {"svg", "odg", "flo", "png", "pdf"}) {
        const QString blocked = QString("C07.") + (strcmp(format, "flo") ? format : "FLO");
        EmptyOutput(dir.filePath("out"), blocked);
        const Outcome one =
            Orvane(QStringList{"--export-dir", "out", "--format", format, "--jobs", "1"} + charts, dir.path());
        const std::map<QString, QByteArray> files = Written(dir.filePath("out"));
        for (int jobs : {4, 3}) {
            EmptyOutput(dir.filePath("out"), blocked);
            const Outcome several =
                Orvane(QStringList{"--export-dir", "out", "--format", format, "--jobs", QString::number(jobs)} + charts,
                       dir.path());
            EXPECT_EQ(one.status, 1) << format;
            EXPECT_EQ(several.status, one.status) << format;
            EXPECT_EQ(several.out, one.out);
            EXPECT_EQ(WithoutRates(several.err).toStdString(), WithoutRates(one.err).toStdString()) << format;
            EXPECT_TRUE(one.err.contains("C07.FLO: not converted")) << one.err.toStdString();
            EXPECT_TRUE(one.err.contains("10 of 14 converted")) << one.err.toStdString();
            EXPECT_EQ(files.size(), 10u) << format;
            const std::map<QString, QByteArray> written = Written(dir.filePath("out"));
            EXPECT_EQ(written.size(), files.size()) << format << " with " << jobs << " jobs";
            for (const auto& [name, bytes] : written)
                EXPECT_TRUE(files.count(name) && files.at(name) == bytes)
                    << name.toStdString() << " with " << jobs << " jobs";
        }
        // Each chart converted alone (into the same folder, whose name some
        // formats write) gives the file it gives in the list: nothing a
        // conversion leaves behind changes the next one.
        for (int i = 0; i < charts.size(); i++) {
            if (kinds[(size_t)i] == 'x' || i == 7) continue;
            EmptyOutput(dir.filePath("out"), blocked);
            const Outcome alone =
                Orvane(QStringList{"--export-dir", "out", "--format", format, "--jobs", "1", charts[i]}, dir.path());
            ASSERT_EQ(alone.status, 0) << alone.err.toStdString();
            const std::map<QString, QByteArray> single = Written(dir.filePath("out"));
            ASSERT_EQ(single.size(), 1u);
            EXPECT_TRUE(single.begin()->second == files.at(single.begin()->first))
                << single.begin()->first.toStdString() << " alone";
        }
    }
}

TEST(ConversionJobsTest, ProgressInPlaceOnATerminalAndALinePerChartOtherwise) {
    QTemporaryDir dir;
    QStringList charts;
    // Enough that the run takes well over a second with one job (a chart
    // of this size is converted in about 25 ms).
    const int kCharts = 120;
    for (int i = 0; i < kCharts; i++) {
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
    for (int i = 1; i <= kCharts; i++)
        EXPECT_TRUE(err.contains(QString("[%1/%2] ").arg(i).arg(kCharts))) << "a line per chart";
    // Once a second has gone, the lines carry the rate and the time left.
    EXPECT_TRUE(
        err.contains(QRegularExpression(QString("\\[%1/%1\\] L%2.FLO -> out/L%2.png \\([0-9.]+ charts/s, [0-9]+ s "
                                                "left\\)")
                                            .arg(kCharts)
                                            .arg(kCharts - 1))))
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
    const QString inPlace = QString("\r\\[[0-9]+/%1\\] [0-9.]+ charts/s, [0-9]+ s left\x1b\\[K").arg(kCharts);
    EXPECT_TRUE(shown.contains(QRegularExpression(inPlace))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QString("[1/%1] L0.FLO").arg(kCharts))) << "no line per chart on a terminal";
    EXPECT_TRUE(shown.contains(QString("%1 of %1 converted").arg(kCharts)));
}

}  // namespace
