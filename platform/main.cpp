// The program's entry point on this system: the Qt application, the
// emulated system, then WinMain with the command line as Windows gives it.
//
// A command line that starts with an option ("--export", "--thumbnail",
// "--help", ...) asks for work without a window: Qt then runs on its
// offscreen platform, so no display is needed, message boxes are written to
// stderr instead of shown, and the arguments are quoted so that names with
// spaces reach the program whole.
#include "platform/core/codepage.h"
#include "platform/core/handles.h"
#include "platform/dialog/console_messages.h"
#include "platform/win16.h"
#include "platform/window/system.h"

#include <QApplication>
#include <cstring>
#include <string>

namespace {

std::string Quoted(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

int main(int argc, char** argv) {
    const bool bConsole = argc > 1 && std::strncmp(argv[1], "--", 2) == 0;
    if (bConsole) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvane");
    platform::InitializeSystem();
    if (bConsole) platform::ReportMessagesOnConsole();

    // Each argument is a file name: names the program's character set
    // cannot spell reach it by their short aliases. Options and their
    // values are quoted where they hold spaces.
    std::string cmdline;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) cmdline += ' ';
        cmdline += bConsole ? Quoted(platform::AnsiPath(argv[i])) : platform::AnsiPath(argv[i]);
    }
    return WinMain(platform::ProgramInstance(), 0, cmdline.data(), SW_SHOWNORMAL);
}
