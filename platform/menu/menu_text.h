// How item texts read: the & mnemonic (&& is a literal &), the backspace
// that puts a bar item at the right end, the tab before a key label.
#pragma once

#include "platform/menu/menu_record.h"

#include <QString>
#include <string_view>

namespace platform {

// The mnemonic character of a text, upper-cased (code page 1252), or 0.
char MnemonicOf(std::string_view text);
// Upper case of a code page 1252 character, for mnemonic comparison.
char AnsiUpperChar(char ch);

// A bar item stands at the right end when its text begins with a backspace
// (or it carries MF_HELP).
bool IsRightAligned(const MenuItem& item);
// The text as shown, still with its & markers: the leading backspace of a
// right-aligned bar item is dropped.
QString DisplayText(const MenuItem& item);

}  // namespace platform
