// The conversions write where the command line says and nowhere else: a
// chart carrying printing parameters whose port names one of the user's
// files converts to the output named, and that file stays as it was; a
// thumbnail asked of a chart whose path is as long as the system allows is
// refused with the path in the message, not with a crash.
#include "model/chart.h"
#include "tests/files/chart_bytes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

struct Outcome {
    int status = -1;  // -1: crashed or did not end
    std::string err;
};

// The real executable in `dir`, which is also its home.
Outcome Orvane(const QStringList& arguments, const QString& dir) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ORVANE_WININI"}) env.remove(name);
    env.insert("HOME", dir);
    env.insert("XDG_CONFIG_HOME", dir + "/.config");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.start(QCoreApplication::applicationDirPath() + "/orvane", arguments);
    Outcome r;
    if (!p.waitForFinished(120000)) return r;
    if (p.exitStatus() == QProcess::NormalExit) r.status = p.exitCode();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[std::filesystem::relative(entry.path(), dir).string()] = bytes.str();
    }
    return files;
}

TEST(ChosenOutputTest, ThePortAChartNamesIsNeverWritten) {
    QTemporaryDir temp;
    const std::filesystem::path dir = temp.path().toStdString();
    const std::string bashrc = "# the user's shell start-up\n";
    std::ofstream(dir / ".bashrc", std::ios::binary) << bashrc;
    filetest::Chart chart;
    chart.parms.device = "Draft";
    chart.parms.driver = "DRAFT";
    chart.parms.port = "~/.bashrc";
    chart.Add(filetest::Shape(RECTANGLE, 10, 0, 0), "Box");
    std::ofstream(dir / "HOSTILE.FLO", std::ios::binary) << chart.Build();

    const struct {
        QStringList arguments;
        std::string output;
    } cases[] = {{{"--export", "x.pdf", "HOSTILE.FLO"}, "x.pdf"},
                 {{"--export", "x.wmf", "HOSTILE.FLO"}, "x.wmf"},
                 {{"--export", "p.png", "--pages", "HOSTILE.FLO"}, "p-1.png"},
                 {{"--thumbnail", "64", "HOSTILE.FLO", "t.png"}, "t.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        std::map<std::string, std::string> before = Snapshot(dir);
        const Outcome r = Orvane(c.arguments, temp.path());
        EXPECT_EQ(r.status, 0) << r.err;
        std::map<std::string, std::string> after = Snapshot(dir);
        EXPECT_EQ(after.erase(c.output), 1u) << c.output << " not written";
        EXPECT_EQ(after, before);
    }
    EXPECT_EQ(Snapshot(dir)[".bashrc"], bashrc);
}

TEST(ChosenOutputTest, AThumbnailOfTheLongestPathIsRefusedWithThePath) {
    QTemporaryDir temp;
    const std::string path = "/no-such-folder/" + std::string(4096 - 16, 'c');
    const Outcome r = Orvane({"--thumbnail", "64", QString::fromStdString(path), "t.png"}, temp.path());
    EXPECT_EQ(r.status, 1) << "refused, not crashed";
    EXPECT_EQ(r.err.rfind("Orvane: /no-such-folder/ccc", 0), 0u) << r.err.substr(0, 200);
    EXPECT_NE(r.err.find(std::string(4096 - 16, 'c') + ": "), std::string::npos) << "the whole path, then why";
}

}  // namespace
