// wsprintf: the formatting of the Windows user library.
//
// Format: %[-][#][0][width][.precision][h|l|F|N]type with the types d, i, u,
// x, X, c and s. Without 'l' a number is a 16-bit int, as the arguments of
// Windows 3.0 were: %d and %i print the low 16 bits as signed,
// %u, %x and %X as unsigned ("%x" of -1 is "ffff"); with 'l' they take a
// 32-bit LONG. F and N (far and near pointers) make no difference here, so
// %Fs and %ls are plain strings. '#' gives hex numbers a 0x prefix. A
// precision limits the characters of a string and gives the least number
// of digits of a number. Any other character after '%' stands for itself
// ("%%" is "%"). Output is NUL-terminated; the result is its length.
//
// As on Windows, wsprintf writes at most 1024 bytes, its NUL included: a
// longer result is cut there. FormatBounded is the same formatting into a
// buffer of any size, for the layer's own use.
#include "platform/kernel/format.h"
#include "platform/win16.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct FormatSpec {
    bool left = false;
    bool alternate = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
    bool isLong = false;
};

void Pad(std::string& out, const std::string& body, const FormatSpec& format, size_t signLength) {
    size_t width = format.width > 0 ? static_cast<size_t>(format.width) : 0;
    if (body.size() >= width) {
        out += body;
    } else if (format.left) {
        out += body;
        out.append(width - body.size(), ' ');
    } else if (format.zeroPad) {
        // Zeros go between the sign or prefix and the digits.
        out.append(body, 0, signLength);
        out.append(width - body.size(), '0');
        out.append(body, signLength, std::string::npos);
    } else {
        out.append(width - body.size(), ' ');
        out += body;
    }
}

std::string Digits(unsigned long value, int base, bool upper, int precision) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % base]);
        value /= base;
    } while (value);
    if (precision == 0 && text == "0") text.clear();
    if (precision > 0 && text.size() < static_cast<size_t>(precision)) text.insert(0, precision - text.size(), '0');
    return text;
}

std::string Format(LPCSTR format, va_list args) {
    std::string result;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            result += *p;
            continue;
        }
        ++p;
        FormatSpec format;
        for (;; ++p) {
            if (*p == '-')
                format.left = true;
            else if (*p == '#')
                format.alternate = true;
            else if (*p == '0')
                format.zeroPad = true;
            else
                break;
        }
        while (*p >= '0' && *p <= '9') format.width = format.width * 10 + (*p++ - '0');
        if (*p == '.') {
            format.precision = 0;
            ++p;
            while (*p >= '0' && *p <= '9') format.precision = format.precision * 10 + (*p++ - '0');
        }
        for (;; ++p) {
            if (*p == 'l' || *p == 'L')
                format.isLong = true;
            else if (*p != 'h' && *p != 'F' && *p != 'N')
                break;
        }
        if (!*p) break;

        switch (*p) {
            case 'd':
            case 'i': {
                long value =
                    format.isLong ? static_cast<long>(va_arg(args, LONG)) : static_cast<INT16>(va_arg(args, int));
                std::string body = value < 0 ? "-" : "";
                unsigned long magnitude =
                    value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
                body += Digits(magnitude, 10, false, format.precision);
                Pad(result, body, format, value < 0 ? 1 : 0);
                break;
            }
            case 'u':
            case 'x':
            case 'X': {
                unsigned long value =
                    format.isLong ? static_cast<DWORD>(va_arg(args, LONG)) : static_cast<WORD>(va_arg(args, int));
                int base = *p == 'u' ? 10 : 16;
                std::string prefix = (base == 16 && format.alternate && value != 0) ? (*p == 'X' ? "0X" : "0x") : "";
                Pad(result, prefix + Digits(value, base, *p == 'X', format.precision), format, prefix.size());
                break;
            }
            case 'c': {
                FormatSpec charSpec = format;
                charSpec.zeroPad = false;
                Pad(result, std::string(1, static_cast<char>(va_arg(args, int))), charSpec, 0);
                break;
            }
            case 's': {
                const char* text = va_arg(args, const char*);
                if (!text) text = "(null)";
                size_t length = std::strlen(text);
                if (format.precision >= 0 && static_cast<size_t>(format.precision) < length) length = format.precision;
                FormatSpec stringSpec = format;
                stringSpec.zeroPad = false;
                Pad(result, std::string(text, length), stringSpec, 0);
                break;
            }
            default: result += *p; break;
        }
    }
    return result;
}

}  // namespace

namespace platform {

int FormatBounded(LPSTR lpOutput, size_t nSize, LPCSTR lpFormat, va_list args) {
    if (!lpOutput || nSize == 0) return 0;
    if (!lpFormat) {
        lpOutput[0] = '\0';
        return 0;
    }
    const std::string result = Format(lpFormat, args);
    const size_t length = result.size() < nSize ? result.size() : nSize - 1;
    std::memcpy(lpOutput, result.data(), length);
    lpOutput[length] = '\0';
    return static_cast<int>(length);
}

int FormatBounded(LPSTR lpOutput, size_t nSize, LPCSTR lpFormat, ...) {
    va_list args;
    va_start(args, lpFormat);
    int length = FormatBounded(lpOutput, nSize, lpFormat, args);
    va_end(args);
    return length;
}

}  // namespace platform

int wsprintf(LPSTR lpOutput, LPCSTR lpFormat, ...) {
    if (!lpOutput || !lpFormat) return 0;
    va_list args;
    va_start(args, lpFormat);
    int length = platform::FormatBounded(lpOutput, platform::kWsprintfSize, lpFormat, args);
    va_end(args);
    return length;
}
