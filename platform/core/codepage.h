// The program's text is 8-bit Windows ANSI (code page 1252). Conversion to and
// from Qt's strings happens only here, at the boundary.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString AnsiToQString(std::string_view ansi);
// Characters outside code page 1252 become '?'.
std::string QStringToAnsi(const QString& text);
char UnicodeToAnsi(char32_t ch);  // '?' when not representable

}  // namespace platform
