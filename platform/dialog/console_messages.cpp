/*
 * Installs a message box handler that writes a box's text to stderr and returns an answer picked
 * from its button type, so nothing waits for a user.
 */
#include "platform/dialog/console_messages.h"

#include "platform/dialog/message_box.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

int DefaultAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return IDOK;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        case MB_YESNOCANCEL:
        case MB_YESNO: return IDYES;
        case MB_RETRYCANCEL: return IDCANCEL;
        default: return IDOK;
    }
}

}  // namespace

void ReportMessagesOnConsole() {
    SetMessageBoxHandler([](const MessageBoxRecord& box) {
        const bool diagnostic = (box.type & MB_ICONMASK) == 0;
        if (!diagnostic || std::getenv("ORVANE_DIAGNOSTICS")) {
            // Works on a copy, as the record is const. "Disk full\nRetry?" comes out as "Disk full
            // Retry?" after the caption.
            std::string text = box.text;
            for (char& c : text)
                if (c == '\n') c = ' ';
            std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), text.c_str());
        }
        // The answer is returned whether or not the text was written.
        return DefaultAnswer(box.type);
    });
}

}  // namespace platform
