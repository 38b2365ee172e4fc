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

    QString commandLine;
    const QStringList arguments = QApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += arguments[i];
    }
    std::string cmdline = platform::QStringToAnsi(commandLine);
    return WinMain(platform::ProgramInstance(), 0, cmdline.data(), SW_SHOWNORMAL);
}
