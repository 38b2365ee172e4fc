// The program's entry point on this system: the Qt application, the
// emulated system, then WinMain with the command line as Windows gives it.
#include "platform/core/codepage.h"
#include "platform/core/handles.h"
#include "platform/win16.h"
#include "platform/window/system.h"

#include <QApplication>
#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvane");
    platform::InitializeSystem();

    // Each argument is a file name: names the program's character set
    // cannot spell reach it by their short aliases.
    std::string cmdline;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) cmdline += ' ';
        cmdline += platform::AnsiPath(argv[i]);
    }
    return WinMain(platform::ProgramInstance(), 0, cmdline.data(), SW_SHOWNORMAL);
}
