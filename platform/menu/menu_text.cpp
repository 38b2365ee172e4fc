/*
 * Works on an item's raw code page 1252 bytes: it finds and upper-cases the mnemonic, detects
 * right alignment, and strips the leading backspace before converting the text for display.
 */
#include "platform/menu/menu_text.h"

#include "platform/core/codepage.h"

namespace platform {

char AnsiUpperChar(char ch) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    // Latin-1 lower-case letters, except the division sign and y-diaeresis.
    if (c >= 0xE0 && c != 0xF7 && c != 0xFF) return static_cast<char>(c - 0x20);
    return ch;
}

char MnemonicOf(std::string_view text) {
    // Stopping one short means a trailing & has no character to mark and yields 0. "A&&B &c" steps
    // over the pair and returns 'C'.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return AnsiUpperChar(text[i + 1]);
    }
    return 0;
}

bool IsRightAligned(const MenuItem& item) {
    return (item.flags & MF_HELP) || (!item.text.empty() && item.text[0] == '\b');
}

QString DisplayText(const MenuItem& item) {
    std::string_view text = item.text;
    if (!text.empty() && text[0] == '\b') text.remove_prefix(1);
    return AnsiToQString(text);
}

}  // namespace platform
