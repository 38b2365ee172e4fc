// The clipboard functions, over the desktop's clipboard (QClipboard).
#include "platform/clipboard/formats.h"
#include "platform/clipboard/session.h"
#include "platform/core/trace.h"

#include <algorithm>
#include <cstring>

using platform::clipboard::Session;
namespace trace = platform::trace;

BOOL OpenClipboard(HWND hWnd) {
    return trace::Returns(trace::kClipboard, "OpenClipboard", Session::Get().Open(hWnd), trace::Hex(hWnd));
}
BOOL CloseClipboard(void) { return trace::Returns(trace::kClipboard, "CloseClipboard", Session::Get().Close()); }
BOOL EmptyClipboard(void) { return trace::Returns(trace::kClipboard, "EmptyClipboard", Session::Get().Empty()); }
HANDLE SetClipboardData(UINT wFormat, HANDLE hMem) {
    return trace::Returns(trace::kClipboard, "SetClipboardData", Session::Get().Set(wFormat, hMem), trace::Hex(wFormat),
                          trace::Hex(hMem));
}
HANDLE GetClipboardData(UINT wFormat) {
    return trace::Returns(trace::kClipboard, "GetClipboardData", Session::Get().Data(wFormat), trace::Hex(wFormat));
}
// This query and the two below don't require here that the clipboard be open, and they are not
// traced.
BOOL IsClipboardFormatAvailable(UINT wFormat) { return Session::Get().Available(wFormat); }
HWND GetClipboardOwner(void) { return Session::Get().Owner(); }
HWND GetOpenClipboardWindow(void) { return Session::Get().Opener(); }

UINT EnumClipboardFormats(UINT wFormat) {
    if (!Session::Get().IsOpen()) return 0;  // only while the clipboard is open
    const std::vector<UINT> formats = Session::Get().Formats();
    // Zero starts the walk, and each result is passed back to get the next. With formats {1, 8}, 0
    // gives 1, 1 gives 8 and 8 gives 0, which ends it.
    if (wFormat == 0) return formats.empty() ? 0 : formats.front();
    auto it = std::find(formats.begin(), formats.end(), wFormat);
    // An unknown format ends the walk just as the last one does.
    return it == formats.end() || it + 1 == formats.end() ? 0 : *(it + 1);
}

// Unlike EnumClipboardFormats, this counts without asking whether the clipboard is open.
int CountClipboardFormats(void) { return static_cast<int>(Session::Get().Formats().size()); }

UINT RegisterClipboardFormat(LPCSTR lpszFormat) { return lpszFormat ? platform::clipboard::Register(lpszFormat) : 0; }

int GetClipboardFormatName(UINT wFormat, LPSTR lpszFormatName, int cchMaxCount) {
    // Without room for even the terminator the buffer is left untouched.
    if (!lpszFormatName || cchMaxCount <= 0) return 0;
    auto name = platform::clipboard::RegisteredName(wFormat);
    if (!name) {
        lpszFormatName[0] = '\0';
        return 0;
    }
    // One place is kept for the terminator: with cchMaxCount 5 a nine-character name is cut to 4
    // characters, and 4 is returned.
    const size_t n = std::min(name->size(), static_cast<size_t>(cchMaxCount - 1));
    std::memcpy(lpszFormatName, name->data(), n);
    lpszFormatName[n] = '\0';
    return static_cast<int>(n);
}
