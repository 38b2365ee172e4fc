// The entry point of orvane-thumbnailer, the program a file manager starts
// once per chart it shows: "orvane-thumbnailer SIZE CHART.FLO OUT.png".
//
// It is linked with what drawing into memory needs and no more (no widgets,
// no printing, no SVG), so that loading it costs little; it starts a
// QGuiApplication on the offscreen platform, writes message boxes to stderr,
// and ends with _Exit once the file is written.
#include "platform/core/handles.h"
#include "platform/dialog/console_messages.h"
#include "platform/kernel/startup.h"
#include "platform/win16.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::EnsureRuntimeDirectory();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("Orvane");
    platform::ReportMessagesOnConsole();
    std::string cmdline = platform::CommandLineOf(argc, argv, true);
    const int nResult = WinMain(platform::ProgramInstance(), 0, cmdline.data(), SW_HIDE);
    // The thumbnail is written and closed: what the application and the
    // fonts hold goes with the process.
    std::fflush(nullptr);
    std::_Exit(nResult);
}
