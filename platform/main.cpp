// The program's entry point on this system: the Qt application, the
// emulated system, then WinMain with the command line as Windows gives it.
//
// A command line that starts with an option ("--export", "--thumbnail",
// ...) asks for work without a window: Qt then runs on its offscreen
// platform, so no display is needed, message boxes are written to stderr
// instead of shown, and the arguments are quoted so that names with spaces
// reach the program whole. The help and the version need no Qt at all and
// are answered before it starts.
//
// A thumbnail, which a file manager asks for once per chart it shows, starts
// only what drawing into memory needs: a QGuiApplication (no widgets, no
// style), and no tearing down once the file is written (the program draws a
// picture with its own font files alone, without the system's font
// configuration).
#include "platform/core/handles.h"
#include "platform/dialog/console_messages.h"
#include "platform/dialog/dialog_system.h"
#include "platform/kernel/startup.h"
#include "platform/win16.h"
#include "platform/window/system.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool AnswersWithoutQt(const char* argument) {
    return std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0 ||
           std::strcmp(argument, "--version") == 0;
}

// The emulated system on the application just made, then the program.
int RunProgram(int argc, char** argv, bool bConsole) {
    QGuiApplication::setApplicationName("Orvane");
    platform::InitializeSystem();
    platform::StartDialogSystem();
    if (bConsole) platform::ReportMessagesOnConsole();
    // Options and their values are quoted where they hold spaces.
    std::string cmdline = platform::CommandLineOf(argc, argv, bConsole);
    return WinMain(platform::ProgramInstance(), 0, cmdline.data(), SW_SHOWNORMAL);
}

}  // namespace

int main(int argc, char** argv) {
    // Any option but a lone "-" (a file name) asks for the console.
    const bool bConsole = argc > 1 && argv[1][0] == '-' && argv[1][1] != '\0';
    if (bConsole && AnswersWithoutQt(argv[1])) {
        std::string word = argv[1];
        return WinMain(platform::ProgramInstance(), 0, word.data(), SW_HIDE);
    }
    if (bConsole) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::EnsureRuntimeDirectory();
    if (bConsole && std::strcmp(argv[1], "--thumbnail") == 0) {
        QGuiApplication app(argc, argv);
        const int nResult = RunProgram(argc, argv, bConsole);
        // The thumbnail is written and closed: what the application and the
        // fonts hold goes with the process.
        std::fflush(nullptr);
        std::_Exit(nResult);
    }
    QApplication app(argc, argv);
    return RunProgram(argc, argv, bConsole);
}
