/*
 * Helpers for the built-in control classes: they report notifications to a parent, find a window's
 * widget, fill bounded buffers, interpret & markers and register the classes. The window helpers
 * go through the window record and do nothing or return nullptr without one.
 */
#include "platform/dialog/control_common.h"

#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform {

void NotifyParent(HWND hCtl, WORD code) {
    Window* w = FindWindowRecord(hCtl);
    if (!w || !w->parent) return;
    const LPARAM lParam = MAKELONG(hCtl, code);
    if (InControlProc::Active())
        SendMessage(w->parent, WM_COMMAND, static_cast<WPARAM>(w->id), lParam);
    else
        PostMessage(w->parent, WM_COMMAND, static_cast<WPARAM>(w->id), lParam);
}

QWidget* WidgetOf(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w ? w->widget.data() : nullptr;
}

int CopyToBuffer(const std::string& text, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // One byte is kept for the NUL: "Hello" into a buffer of 4 gives "Hel" and returns 3.
    const int count = std::min<int>(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}

char MnemonicOf(const std::string& text) {
    // Stops before the last character, since a trailing & marks nothing. "A && &b" skips the
    // doubled pair and gives 'B'.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        char c = text[i + 1];
        char upper[2] = {c, 0};
        AnsiUpper(upper);
        return upper[0];
    }
    return 0;
}

QString WithoutMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // Keeps whatever follows the &, so "&&" leaves one & and a lone & at the end is
            // dropped.
            if (i + 1 < text.size()) out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out;
}

void RegisterControlClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterButtonClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterStaticClass();
    RegisterDialogClass();
}

}  // namespace platform
