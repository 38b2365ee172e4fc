// The main() of every test executable. With more than one case selected it
// runs each case in a child process of its own (see case_runner.h); the
// child, or a run of one case, is a headless Qt application with the
// emulated system started, then GoogleTest.
#include "platform/harness/case_runner.h"
#include "platform/harness/system.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <vector>

int main(int argc, char** argv) {
    // The children get the command line as given; gtest takes its flags out
    // of a copy.
    int gtestArgc = argc;
    std::vector<char*> gtestArgv(argv, argv + argc + 1);
    ::testing::InitGoogleTest(&gtestArgc, gtestArgv.data());
    if (!harness::RunsInProcess()) return harness::RunCasesInChildren(argc, argv);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(gtestArgc, gtestArgv.data());
    // Pictures of failed pixel tests go beside the test executables unless
    // the caller chose a folder.
    if (qEnvironmentVariableIsEmpty("ORVANE_TEST_OUTPUT"))
        qputenv("ORVANE_TEST_OUTPUT", QFile::encodeName(QCoreApplication::applicationDirPath() + "/test-output"));
    harness::StartSystem();
    return RUN_ALL_TESTS();
}
