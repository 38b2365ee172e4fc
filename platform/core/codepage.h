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

// A file name of this system (UTF-8, no folder) in code page 1252, or, when
// the code page cannot spell it (or it holds a wildcard), a short alias as
// Windows gives long names: up to two of its letters or digits, four
// hexadecimal digits from the name, "~1" and the extension's letters, as in
// "CH3F0A~1.FLO". The file layer finds a file by its alias again.
std::string AnsiFileName(const std::string& nativeName);
// The name of this system that AnsiFileName gave the alias ansiName (in any
// case), or "" when it gave no such alias.
std::string NativeNameOfAlias(const std::string& ansiName);
// A path of this system with every name through AnsiFileName.
std::string AnsiPath(const std::string& nativePath);

}  // namespace platform
