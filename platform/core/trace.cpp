/*
 * Turns calls, messages, paints and notes into text lines on stderr. Parse makes the settings from
 * two environment strings, and kSettings keeps them for the whole run; the header's inline
 * templates test it before they call WriteCall. Each writer builds its line in a std::string
 * through the small Append helpers and ends with Emit, which adds the newline and writes the line
 * at once. Note tests its level itself, while the other writers write whenever they are called.
 * After start-up the settings are constant, so the writers share no changing state.
 */
#include "platform/core/trace.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::trace {
namespace {

struct ChannelName {
    const char* name;
    unsigned bits;
};

constexpr ChannelName kChannelNames[] = {
    {"msg", kMessages}, {"paint", kPaint},    {"gdi", kGdi},       {"mem", kMemory}, {"file", kFiles},
    {"print", kPrint},  {"clip", kClipboard}, {"meta", kMetaFile}, {"all", kAll},
};

// Expects a single channel bit. A combination such as kAll matches no case and is labelled
// "trace".
const char* ChannelLabel(Channel channel) {
    switch (channel) {
        case kMessages: return "msg";
        case kPaint: return "paint";
        case kGdi: return "gdi";
        case kMemory: return "mem";
        case kFiles: return "file";
        case kPrint: return "print";
        case kClipboard: return "clip";
        case kMetaFile: return "meta";
        default: return "trace";
    }
}

// Narrows the view without copying, so the result still points into the caller's characters; Parse
// relies on that for the window number. The casts are needed because isspace is undefined for
// negative char values.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Ignores case, but lowers only a, so b has to be lower case already: "GDI" matches "gdi", while a
// b of "GDI" would match nothing. The names in kChannelNames keep to this.
bool SameName(std::string_view a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

void Append(std::string& line, const char* format, long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    line += buffer;
}

void AppendArg(std::string& line, const Arg& arg) {
    switch (arg.kind) {
        case Arg::Signed: Append(line, "%lld", arg.value); break;
        case Arg::Unsigned: Append(line, "%llu", arg.value); break;
        // Small values get four digits and larger ones eight: 0x12 becomes 0x0012 and 0x12345
        // becomes 0x00012345.
        case Arg::Hex: Append(line, arg.value > 0xFFFF ? "0x%08llX" : "0x%04llX", arg.value); break;
        case Arg::Pointer: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%p", arg.pointer);
            line += arg.pointer ? buffer : "NULL";
            break;
        }
        case Arg::Text:
        case Arg::TextUpTo: {
            const char* text = static_cast<const char*>(arg.pointer);
            if (!text) {
                line += "NULL";
                break;
            }
            // A pointer that is a small number is a resource or atom id.
            if (reinterpret_cast<uintptr_t>(text) <= 0xFFFF) {
                Append(line, "#%llu", static_cast<long long>(reinterpret_cast<uintptr_t>(text)));
                break;
            }
            // TextUpTo stops at a 0 or after count characters, whichever comes first, so an array
            // without a terminator is not overrun. Text with a count takes exactly that many
            // characters, a 0 among them included; with -1 the string has to end in 0.
            const size_t n = arg.kind == Arg::TextUpTo ? strnlen(text, static_cast<size_t>(arg.count))
                             : arg.count >= 0          ? static_cast<size_t>(arg.count)
                                                       : std::strlen(text);
            line += '"';
            for (size_t i = 0; i < n; ++i) {
                // Unsigned, so that characters from 0x80 on are not negative and taken for control
                // characters below; they go out unchanged.
                const unsigned char c = static_cast<unsigned char>(text[i]);
                if (c == '"' || c == '\\') {
                    line += '\\';
                    line += static_cast<char>(c);
                } else if (c < 0x20 || c == 0x7F) {
                    Append(line, "\\x%02llX", c);
                } else {
                    line += static_cast<char>(c);
                }
            }
            line += '"';
            break;
        }
    }
}

// One write per line, so that lines of the trace stay whole among other output.
void Emit(std::string& line) {
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void AppendWindow(std::string& line, HWND hwnd, const char* className) {
    Append(line, "0x%04llX", hwnd);
    if (className) {
        line += " (";
        line += className;
        line += ')';
    }
}

unsigned ChannelBits(std::string_view name) {
    for (const ChannelName& known : kChannelNames)
        if (SameName(name, known.name)) return known.bits;
    return 0;
}

Settings FromEnvironment() { return Parse(std::getenv("ORVANE_TRACE"), std::getenv("ORVANE_TRACE_HWND")); }

}  // namespace

Settings Parse(const char* channels, const char* window) {
    Settings settings;
    std::string_view rest = channels ? channels : "";
    while (!rest.empty()) {
        // Each round takes one item off the front. Without a further comma, find gives npos, so
        // the item is all that is left and rest becomes empty. An empty item, as in "gdi,,mem",
        // matches no name and changes nothing.
        const size_t comma = rest.find(',');
        const std::string_view name = Trimmed(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // "level", "level:channel" or "channel".
        const size_t colon = name.find(':');
        const std::string_view level = colon == std::string_view::npos ? name : Trimmed(name.substr(0, colon));
        unsigned* levelBits = SameName(level, "warn")    ? &settings.warn
                              : SameName(level, "fixme") ? &settings.fixme
                                                         : nullptr;
        if (levelBits && colon == std::string_view::npos) {
            *levelBits |= kAll;
            continue;
        }
        const unsigned bits = ChannelBits(levelBits ? Trimmed(name.substr(colon + 1)) : name);
        if (levelBits) {
            *levelBits |= bits;
        } else if (colon == std::string_view::npos) {
            // A channel named alone switches on its calls and both levels of notes: "gdi" sets bit
            // value 4 in all three masks.
            settings.channels |= bits;
            settings.warn |= bits;
            settings.fixme |= bits;
        }
    }
    if (window && *window) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(window, &end, 0);
        // Only white space may follow the number. Once that is trimmed away the view starts at the
        // string's terminating 0; for "0x12zz" it starts at a z and the value is dropped. A
        // dropped value leaves gdiWindow at 0, which GdiOn takes as no filter.
        if (end && *Trimmed(end).data() == '\0' && value <= 0xFFFF) settings.gdiWindow = static_cast<HWND>(value);
    }
    return settings;
}

// The header's extern declaration gives this const external linkage. Until the initialiser has run
// the masks are zero, so a hook called from an earlier static initialiser finds its channel off.
const Settings kSettings = FromEnvironment();

// Arguments are formatted only here, so text that an Arg points to has to stay alive until this
// returns. The window comes before the name, as in "[gdi] 0x1234 Name(0x0056, 10) = 1".
void WriteCall(Channel channel, HWND hwnd, const char* name, const Arg* args, size_t count, const Arg* result) {
    std::string line = "[";
    line += ChannelLabel(channel);
    line += "] ";
    if (hwnd) {
        AppendWindow(line, hwnd, nullptr);
        line += ' ';
    }
    line += name;
    line += '(';
    for (size_t i = 0; i < count; ++i) {
        if (i) line += ", ";
        AppendArg(line, args[i]);
    }
    line += ')';
    if (result) {
        line += " = ";
        AppendArg(line, *result);
    }
    Emit(line);
}

void Note(Level level, Channel channel, const char* format, ...) {
    if (!On(level, channel)) return;
    std::string line = "[";
    line += ChannelLabel(channel);
    line += level == Level::kWarn ? "] warn: " : "] fixme: ";
    // A note's text is cut after 511 characters, since vsnprintf keeps the last byte for the 0.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    line += text;
    Emit(line);
}

void WriteMessage(const char* how, HWND hwnd, const char* className, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string line = "[msg] ";
    line += how;
    line += ' ';
    AppendWindow(line, hwnd, className);
    // MessageName returns either a string literal or this buffer, so the buffer has to live until
    // the name has been appended.
    char name[24];
    line += ' ';
    line += MessageName(message, className, name);
    Append(line, " wParam=0x%04llX", wParam);
    // The cast keeps the low 32 bits. A negative lParam would otherwise be widened with its sign
    // and print sixteen digits; -1 prints as 0xFFFFFFFF.
    Append(line, " lParam=0x%08llX", static_cast<DWORD>(lParam));
    Emit(line);
}

void WritePaint(const char* name, HWND hwnd, const char* className, HDC hdc, const RECT* rect, int erase) {
    std::string line = "[paint] ";
    line += name;
    line += ' ';
    AppendWindow(line, hwnd, className);
    if (hdc) Append(line, " hdc=0x%04llX", hdc);
    if (rect) {
        Append(line, " rect=(%lld", rect->left);
        Append(line, ",%lld", rect->top);
        Append(line, ")-(%lld", rect->right);
        Append(line, ",%lld)", rect->bottom);
    } else {
        line += " rect=NULL";
    }
    if (erase >= 0) Append(line, " erase=%lld", erase);
    Emit(line);
}

const char* MessageName(UINT message, const char* className, char* buffer) {
    switch (message) {
// The # operator takes the constant's name before it is expanded, so the text is "WM_PAINT" and
// not the number behind it.
#define NAME(m) \
    case m: return #m;
        NAME(WM_NULL)
        NAME(WM_CREATE)
        NAME(WM_DESTROY) NAME(WM_MOVE) NAME(WM_SIZE) NAME(WM_ACTIVATE) NAME(WM_SETFOCUS) NAME(WM_KILLFOCUS)
            NAME(WM_ENABLE) NAME(WM_SETREDRAW) NAME(WM_SETTEXT) NAME(WM_GETTEXT) NAME(WM_GETTEXTLENGTH) NAME(WM_PAINT)
                NAME(WM_CLOSE) NAME(WM_QUERYENDSESSION) NAME(WM_QUIT) NAME(WM_ERASEBKGND) NAME(WM_SHOWWINDOW)
                    NAME(WM_ENDSESSION) NAME(WM_SETCURSOR) NAME(WM_GETMINMAXINFO) NAME(WM_SETFONT) NAME(WM_GETFONT)
                        NAME(WM_NCCREATE) NAME(WM_NCDESTROY) NAME(WM_GETDLGCODE) NAME(WM_KEYDOWN) NAME(WM_KEYUP)
                            NAME(WM_CHAR) NAME(WM_SYSKEYDOWN) NAME(WM_SYSKEYUP) NAME(WM_SYSCHAR) NAME(WM_INITDIALOG)
                                NAME(WM_COMMAND) NAME(WM_SYSCOMMAND) NAME(WM_TIMER) NAME(WM_HSCROLL) NAME(WM_VSCROLL)
                                    NAME(WM_INITMENU) NAME(WM_INITMENUPOPUP) NAME(WM_MENUSELECT) NAME(WM_MOUSEMOVE)
                                        NAME(WM_LBUTTONDOWN) NAME(WM_LBUTTONUP) NAME(WM_LBUTTONDBLCLK)
                                            NAME(WM_RBUTTONDOWN) NAME(WM_RBUTTONUP) NAME(WM_RBUTTONDBLCLK)
                                                NAME(WM_RENDERFORMAT) NAME(WM_RENDERALLFORMATS)
                                                    NAME(WM_DESTROYCLIPBOARD) default : break;
    }
    // Control messages share the numbers from WM_USER on: the class tells them apart.
    const std::string_view cls = className ? className : "";
    if (message >= WM_USER && SameName(cls, "button")) {
        switch (message) {
            NAME(BM_GETCHECK) NAME(BM_SETCHECK) NAME(BM_GETSTATE) NAME(BM_SETSTATE) NAME(BM_SETSTYLE) default : break;
        }
    } else if (message >= WM_USER && SameName(cls, "edit")) {
        switch (message) {
            NAME(EM_GETSEL)
            NAME(EM_SETSEL)
            NAME(EM_GETRECT) NAME(EM_SETRECT) NAME(EM_SETRECTNP) NAME(EM_SCROLL) NAME(EM_LINESCROLL) NAME(EM_GETMODIFY)
                NAME(EM_SETMODIFY) NAME(EM_GETLINECOUNT) NAME(EM_LINEINDEX) NAME(EM_LINELENGTH) NAME(EM_REPLACESEL)
                    NAME(EM_GETLINE) NAME(EM_LIMITTEXT) NAME(EM_CANUNDO) NAME(EM_UNDO) NAME(EM_FMTLINES)
                        NAME(EM_LINEFROMCHAR) default : break;
        }
    } else if (message >= WM_USER && SameName(cls, "listbox")) {
        switch (message) {
            NAME(LB_ADDSTRING)
            NAME(LB_INSERTSTRING)
            NAME(LB_DELETESTRING) NAME(LB_RESETCONTENT) NAME(LB_SETSEL) NAME(LB_SETCURSEL) NAME(LB_GETSEL)
                NAME(LB_GETCURSEL) NAME(LB_GETTEXT) NAME(LB_GETTEXTLEN) NAME(LB_GETCOUNT) NAME(LB_SELECTSTRING)
                    NAME(LB_DIR) NAME(LB_GETTOPINDEX) NAME(LB_FINDSTRING) NAME(LB_SETTOPINDEX) default : break;
        }
    } else if (message >= WM_USER && SameName(cls, "#32770")) {
        switch (message) { NAME(DM_GETDEFID) NAME(DM_SETDEFID) default : break; }
    }
#undef NAME
    // Reached by every message that no table named, control messages of an unknown class included.
    // 0x0405 gives "WM_USER+5"; numbers below WM_USER and from 0x8000 on come out in hex.
    if (message >= WM_USER && message < WM_USER + 0x7C00)
        std::snprintf(buffer, 24, "WM_USER+%u", message - WM_USER);
    else
        std::snprintf(buffer, 24, "0x%04X", message);
    return buffer;
}

}  // namespace platform::trace
