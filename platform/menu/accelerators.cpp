// Accelerator tables: LoadAccelerators and TranslateAccelerator.
#include "platform/core/handles.h"
#include "platform/menu/menu_record.h"
#include "platform/resource/resource_types.h"
#include "platform/window/window_record.h"

#include <vector>

namespace {

// What an HACCEL stands for. The entries keep the order of the resource, and that order decides
// which of two matching entries wins.
struct AcceleratorTable {
    std::vector<platform::res::AccelDef> entries;
};

// GetKeyState reports a held key in its high bit; the low bit is only the toggle state, so it is
// masked off.
bool IsDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// The three modifiers must agree exactly with a virtual-key entry, both ways: an entry for Ctrl+S
// does not match while Shift is also down.
bool Matches(const platform::res::AccelDef& entry, const MSG& msg) {
    if (entry.flags & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
        return entry.key == msg.wParam && IsDown(VK_SHIFT) == ((entry.flags & FSHIFT) != 0) &&
               IsDown(VK_CONTROL) == ((entry.flags & FCONTROL) != 0) && IsDown(VK_MENU) == ((entry.flags & FALT) != 0);
    }
    // A character entry: WM_CHAR, or WM_SYSCHAR for one marked ALT.
    const UINT wanted = (entry.flags & FALT) ? WM_SYSCHAR : WM_CHAR;
    // Only the low byte of wParam is compared, and without folding case, so an entry for 'a' does
    // not match 'A'.
    return msg.message == wanted && entry.key == (msg.wParam & 0xFF);
}

// Windows shows the command's menu before sending it: WM_INITMENU and
// WM_INITMENUPOPUP for the drop-down that holds it (the program updates its
// items there), then a command that is grayed or disabled is not sent.
// Returns the message to send (WM_COMMAND, WM_SYSCOMMAND) or 0.
UINT PrepareCommand(HWND hWnd, WORD cmd, bool noInvert) {
    platform::Window* window = platform::FindWindowRecord(hWnd);
    const HMENU bar = window ? window->menu : 0;
    // These conditions silence only the two menu messages. The lookup of the item and the check
    // for a grayed one still take place.
    const bool initMenus = !noInvert && !GetCapture() && IsWindowEnabled(hWnd);
    int position = 0;
    if (platform::FindMenuItem(bar, cmd, MF_BYCOMMAND)) {
        // A minimized window gets no command that stands in its menu bar.
        if (IsIconic(hWnd)) return 0;
        if (initMenus) {
            SendMessage(hWnd, WM_INITMENU, bar, 0);
            if (HMENU popup = platform::FindDropDownOf(bar, cmd, &position))
                SendMessage(hWnd, WM_INITMENUPOPUP, popup, MAKELONG(position, 0));
        }
        // Looked up afresh, because the handlers of the messages above may have changed the items
        // or set another menu. If the item is gone by now, the command is still sent.
        platform::ItemRef ref = platform::FindMenuItem(GetMenu(hWnd), cmd, MF_BYCOMMAND);
        return ref && ref.item->IsInactive() ? 0 : WM_COMMAND;
    }
    // The system menu is tried only when the bar does not hold the command.
    HMENU system = window && (window->style & WS_SYSMENU) ? GetSystemMenu(hWnd, FALSE) : 0;
    if (platform::FindMenuItem(system, cmd, MF_BYCOMMAND)) {
        if (initMenus) {
            SendMessage(hWnd, WM_INITMENU, bar ? bar : system, 0);
            SendMessage(hWnd, WM_INITMENUPOPUP, system, MAKELONG(0, 1));
        }
        platform::ItemRef ref = platform::FindMenuItem(system, cmd, MF_BYCOMMAND);
        return ref && ref.item->IsInactive() ? 0 : WM_SYSCOMMAND;
    }
    // A command found in neither menu has no item that could be grayed, so it goes out
    // unconditionally.
    return WM_COMMAND;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, LPCSTR lpszTableName) {
    const platform::res::AccelTableDef* def = platform::res::FindAccelerators(lpszTableName);
    if (!def) return 0;
    auto* table = new AcceleratorTable;
    table->entries.assign(def->entries, def->entries + def->count);
    HACCEL h = platform::AllocateHandle(platform::HandleKind::Accelerators, table);
    // Without a handle nothing else could reach the table, so it is freed here.
    if (!h) delete table;
    return h;
}

// Returns 1 as soon as an entry matches, even when PrepareCommand holds the command back: the key
// press is used up, and the caller must not process it further.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
    auto* table = platform::Lookup<AcceleratorTable>(hAccTable, platform::HandleKind::Accelerators);
    if (!table || !lpMsg || !IsWindow(hWnd)) return 0;
    for (const platform::res::AccelDef& entry : table->entries) {
        if (!Matches(entry, *lpMsg)) continue;
        if (UINT message = PrepareCommand(hWnd, entry.cmd, (entry.flags & FNOINVERT) != 0))
            SendMessage(hWnd, message, entry.cmd, message == WM_COMMAND ? MAKELONG(0, 1) : 0);
        // Later entries for the same key are not tried. The 1 in the high word of lParam above
        // marks a WM_COMMAND as coming from an accelerator.
        return 1;
    }
    return 0;
}
