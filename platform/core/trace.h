// The layer's trace: one line on stderr for each message dispatched or sent,
// each paint, each GDI call, each memory, file, print and clipboard call,
// switched on by channel in the environment. Besides the calls, a channel
// has two levels of notes: `warn` (input the layer refused or could not
// use) and `fixme` (something the layer does not do, e.g. a call a metafile
// has no record for).
//
//   ORVANE_TRACE=msg,paint,gdi,mem,file,print,clip,meta
//       a channel's calls and notes (comma-separated; "all": every channel)
//   ORVANE_TRACE=warn,fixme:meta
//       a level alone: its notes on every channel; level:channel: on one
//   ORVANE_TRACE_HWND=0x1234              (gdi: only the calls on that window's DCs)
//
// The variables are read once, before main(). When a channel is off, a hook
// costs one test of a flag: the checks are inline, and nothing is formatted.
#pragma once

#include "platform/win16.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace platform::trace {

enum Channel : unsigned {
    kMessages = 1u << 0,   // msg
    kPaint = 1u << 1,      // paint
    kGdi = 1u << 2,        // gdi
    kMemory = 1u << 3,     // mem
    kFiles = 1u << 4,      // file
    kPrint = 1u << 5,      // print: print jobs and their escapes
    kClipboard = 1u << 6,  // clip
    kMetaFile = 1u << 7,   // meta: metafile recording and playback
    kAll = kMessages | kPaint | kGdi | kMemory | kFiles | kPrint | kClipboard | kMetaFile,
};

enum class Level : uint8_t {
    kWarn,   // warn
    kFixme,  // fixme
};

struct Settings {
    unsigned channels = 0;  // the channels whose calls are traced
    unsigned warn = 0;      // the channels whose warnings are written
    unsigned fixme = 0;     // ... and whose fixmes
    HWND gdiWindow = 0;     // 0: the GDI calls of every DC
};

// The settings the two variables' values ask for (either may be null).
// Unknown channel names are ignored; a window that is not a number is 0.
Settings Parse(const char* channels, const char* window);

// The settings of this process, from the environment at start-up.
extern const Settings kSettings;

inline bool On(Channel channel) { return (kSettings.channels & channel) != 0; }
inline bool On(Level level, Channel channel) {
    return ((level == Level::kWarn ? kSettings.warn : kSettings.fixme) & channel) != 0;
}

// Whether the GDI calls on a DC of `hwnd` (0: memory and other DCs, and
// calls on no DC) are traced.
inline bool GdiOn(HWND hwnd) {
    return (kSettings.channels & kGdi) != 0 && (kSettings.gdiWindow == 0 || kSettings.gdiWindow == hwnd);
}

// An argument of a traced call, kept unformatted until the line is written.
struct Arg {
    enum Kind : uint8_t { Signed, Unsigned, Hex, Text, TextUpTo, Pointer } kind = Signed;
    long long value = 0;
    const void* pointer = nullptr;
    int count = -1;  // Text: the length, or -1 up to the terminating 0; TextUpTo: the most

    template <typename T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
    Arg(T v) : kind(std::is_signed_v<T> ? Signed : Unsigned), value(static_cast<long long>(v)) {}
    Arg(const char* text, int n = -1) : kind(Text), pointer(text), count(n) {}
    Arg(const void* p) : kind(Pointer), pointer(p) {}
    Arg(Kind k, long long v) : kind(k), value(v) {}
};

// Handles, flags and colours read better in hex.
inline Arg Hex(unsigned long v) { return Arg(Arg::Hex, static_cast<long long>(v)); }

// A character array of a record, which need not end in 0.
inline Arg TextUpTo(const char* text, int most) {
    Arg arg(text, most);
    arg.kind = Arg::TextUpTo;
    return arg;
}

// Writes "[channel] name(args) = result" (no result: no "= ..."); `hwnd`,
// when not 0, is named first as the window the call is about.
void WriteCall(Channel channel, HWND hwnd, const char* name, const Arg* args, size_t count, const Arg* result);
inline void WriteCall(Channel channel, HWND hwnd, const char* name, std::initializer_list<Arg> args,
                      const Arg* result = nullptr) {
    WriteCall(channel, hwnd, name, args.begin(), args.size(), result);
}

// Writes "[channel] warn: text" or "[channel] fixme: text", the text made
// from `format` as printf makes it; nothing when the level is off there.
void Note(Level level, Channel channel, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Writes "[msg] how hwnd (class) WM_NAME wParam lParam".
void WriteMessage(const char* how, HWND hwnd, const char* className, UINT message, WPARAM wParam, LPARAM lParam);

// Writes "[paint] name hwnd (class) hdc rect [erase]".
void WritePaint(const char* name, HWND hwnd, const char* className, HDC hdc, const RECT* rect, int erase);

// The name of a message as the given class knows it ("WM_PAINT",
// "LB_ADDSTRING", "WM_USER+5", "0x0037"), into a buffer of at least 24 bytes.
const char* MessageName(UINT message, const char* className, char* buffer);

// How a result is shown: a handle in hex, a pointer as an address.
template <typename R>
inline Arg ResultArg(R result) {
    if constexpr (std::is_pointer_v<R>)
        return Arg(static_cast<const void*>(result));
    else if constexpr (std::is_same_v<R, HANDLE>)
        return Hex(result);
    else
        return Arg(result);
}

// A GDI call on a DC of `hwnd` (0: no window), with its arguments.
template <typename... A>
inline void Gdi(HWND hwnd, const char* name, const A&... args) {
    if (GdiOn(hwnd)) WriteCall(kGdi, hwnd, name, {Arg(args)...}, nullptr);
}

// A GDI call that returned `result`; passes the result on.
template <typename R, typename... A>
inline R GdiReturns(HWND hwnd, const char* name, R result, const A&... args) {
    if (GdiOn(hwnd)) {
        const Arg out = ResultArg(result);
        WriteCall(kGdi, hwnd, name, {Arg(args)...}, &out);
    }
    return result;
}

// A call of the channel that returned `result`, with its arguments; passes
// the result on.
template <typename R, typename... A>
inline R Returns(Channel channel, const char* name, R result, const A&... args) {
    if (On(channel)) {
        const Arg out = ResultArg(result);
        WriteCall(channel, 0, name, {Arg(args)...}, &out);
    }
    return result;
}

}  // namespace platform::trace
