// The dialog keyboard: IsDialogMessage moves the focus with Tab and the
// arrows, presses the default button with Enter, cancels with Escape and
// follows mnemonics, unless the focused control asks for the key through
// WM_GETDLGCODE (asked of its current procedure, so a subclass answers).
#include "platform/dialog/control_common.h"
#include "platform/dialog/dialog_state.h"

#include <algorithm>

namespace platform {
namespace {

const MSG* g_currentMessage = nullptr;

// A control the keyboard can reach: its own visible and enabled flags count,
// not its parent's, so that this works before the dialog is shown.
bool Usable(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w && w->visible && w->enabled;
}

DWORD StyleOf(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w ? w->style : 0;
}

bool IsDescendant(HWND hDlg, HWND hWnd) {
    for (Window* w = FindWindowRecord(hWnd); w; w = FindWindowRecord(w->parent)) {
        if (w->hwnd == hDlg) return true;
        if (!(w->style & WS_CHILD)) break;
    }
    return false;
}

// The dialog's own child that is or contains hWnd (0 when none).
HWND DirectChild(HWND hDlg, HWND hWnd) {
    for (Window* w = FindWindowRecord(hWnd); w; w = FindWindowRecord(w->parent)) {
        if (w->parent == hDlg && (w->style & WS_CHILD)) return w->hwnd;
        if (!(w->style & WS_CHILD)) break;
    }
    return 0;
}

bool IsStatic(HWND hWnd) { return (QueryDialogCode(hWnd, nullptr) & DLGC_STATIC) != 0; }

// The range [first, last] of the group that holds `index`.
std::pair<size_t, size_t> GroupAround(const std::vector<HWND>& children, size_t index) {
    size_t first = index;
    while (first > 0 && !(StyleOf(children[first]) & WS_GROUP)) --first;
    size_t last = index;
    while (last + 1 < children.size() && !(StyleOf(children[last + 1]) & WS_GROUP)) ++last;
    return {first, last};
}

void PressDefaultButton(HWND hDlg, HWND focus) {
    if (IsPushButton(focus)) {
        if (Usable(focus)) ClickButton(focus);
        return;
    }
    const LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
    const int id = HIWORD(def) == 0x534B ? LOWORD(def) : IDOK;
    const HWND button = GetDlgItem(hDlg, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    PostMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(button, BN_CLICKED));
}

void MoveInGroup(HWND hDlg, HWND focus, bool previous) {
    const HWND next = GetNextDlgGroupItem(hDlg, focus, previous ? TRUE : FALSE);
    if (!next || next == focus) return;
    DialogSetFocus(hDlg, next);
    // Arrowing onto a radio button clicks it, as Windows does: an auto radio
    // button checks itself, the program checks a plain one on BN_CLICKED.
    if (IsRadioButton(next)) ClickButton(next);
}

// Statics show & as a mnemonic unless SS_NOPREFIX, and only when they show
// text; group boxes always do.
bool LabelCanHaveMnemonic(const Window& w) {
    if (!w.cls || lstrcmpi(w.cls->name.c_str(), "STATIC") != 0) return true;
    if (w.style & SS_NOPREFIX) return false;
    const UINT kind = w.style & 0x0F;
    return kind <= SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
}

// Acts on a mnemonic; false when no control has it.
bool FollowMnemonic(HWND hDlg, HWND focus, char key) {
    char upper[2] = {key, 0};
    AnsiUpper(upper);
    const auto& children = DialogChildren(hDlg);
    if (children.empty()) return false;
    const HWND from = DirectChild(hDlg, focus);
    auto at = std::find(children.begin(), children.end(), from);
    const size_t start = at == children.end() ? children.size() - 1 : static_cast<size_t>(at - children.begin());
    for (size_t n = 1; n <= children.size(); ++n) {
        const size_t i = (start + n) % children.size();
        const HWND ctl = children[i];
        Window* w = FindWindowRecord(ctl);
        if (!w || !Usable(ctl) || MnemonicOf(w->text) != upper[0]) continue;
        if (IsStatic(ctl)) {
            if (!LabelCanHaveMnemonic(*w)) continue;
            // A label's mnemonic moves to the control after it.
            for (size_t m = 1; m < children.size(); ++m) {
                const HWND after = children[(i + m) % children.size()];
                if (Usable(after) && !IsStatic(after)) {
                    DialogSetFocus(hDlg, after);
                    break;
                }
            }
            return true;
        }
        if (IsPushButton(ctl)) {
            ClickButton(ctl);
        } else {
            DialogSetFocus(hDlg, ctl);
            if (QueryDialogCode(ctl, nullptr) & DLGC_BUTTON) ClickButton(ctl);
        }
        return true;
    }
    return false;
}

// The dialog's answer to a key; false when the key goes on to the control.
bool HandleDialogKey(HWND hDlg, const MSG& msg) {
    const HWND focus = msg.hwnd;
    // Alt+letter is the dialog's from any control, as on Windows: a control
    // that wants every key (a multi-line edit) gets Alt's characters only
    // when no control has that mnemonic.
    if (msg.message == WM_SYSCHAR) return FollowMnemonic(hDlg, focus, static_cast<char>(msg.wParam));
    const UINT code = focus == hDlg ? 0 : QueryDialogCode(focus, &msg);
    if (code & DLGC_WANTALLKEYS) return false;

    if (msg.message == WM_KEYDOWN) {
        switch (msg.wParam) {
            case VK_TAB: {
                if (code & DLGC_WANTTAB) return false;
                const HWND next = GetNextDlgTabItem(hDlg, DirectChild(hDlg, focus), GetKeyState(VK_SHIFT) < 0);
                if (next) DialogSetFocus(hDlg, next);
                return true;
            }
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                if (code & DLGC_WANTARROWS) return false;
                MoveInGroup(hDlg, DirectChild(hDlg, focus), msg.wParam == VK_LEFT || msg.wParam == VK_UP);
                return true;
            case VK_RETURN: PressDefaultButton(hDlg, focus); return true;
            case VK_ESCAPE:
                PostMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(GetDlgItem(hDlg, IDCANCEL), BN_CLICKED));
                return true;
            default: return false;
        }
    }
    if (msg.message == WM_CHAR) {
        // Enter, Escape and Tab were answered at WM_KEYDOWN; their
        // characters never reach a control that does not want them.
        if (msg.wParam == '\r' || msg.wParam == 27 || msg.wParam == '\t') return !(code & DLGC_WANTCHARS);
        if (code & DLGC_WANTCHARS) return false;
        return FollowMnemonic(hDlg, focus, static_cast<char>(msg.wParam));
    }
    return false;
}

}  // namespace

const std::vector<HWND>& DialogChildren(HWND hDlg) {
    static const std::vector<HWND> none;
    Window* w = FindWindowRecord(hDlg);
    return w ? w->children : none;
}

const MSG* CurrentDialogMessage() { return g_currentMessage; }

UINT QueryDialogCode(HWND hCtl, const MSG* msg) {
    const MSG* outer = g_currentMessage;
    g_currentMessage = msg;
    const UINT code = static_cast<UINT>(SendMessage(hCtl, WM_GETDLGCODE, 0, 0));
    g_currentMessage = outer;
    return code;
}

void DialogSetFocus(HWND hDlg, HWND hCtl) {
    if (!hCtl) return;
    if (QueryDialogCode(hCtl, nullptr) & DLGC_HASSETSEL) SendMessage(hCtl, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    SetFocus(hCtl);
    if (DialogState* state = FindDialogState(hDlg)) state->lastFocus = hCtl;
}

void NoteControlFocus(HWND hCtl, bool gained) {
    const HWND hDlg = GetParent(hCtl);
    DialogState* state = FindDialogState(hDlg);
    if (!state) return;
    if (gained) state->lastFocus = hCtl;
    const HWND defButton = GetDlgItem(hDlg, state->defId);
    if (gained && IsPushButton(hCtl)) {
        // The focused push button is the default one while it has the focus.
        if (defButton && defButton != hCtl && IsPushButton(defButton))
            SendMessage(defButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        SendMessage(hCtl, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    } else if (!gained && IsPushButton(hCtl) && hCtl != defButton) {
        SendMessage(hCtl, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (IsPushButton(defButton)) SendMessage(defButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    } else if (gained && IsPushButton(defButton)) {
        SendMessage(defButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

}  // namespace platform

using namespace platform;

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) {
    if (!lpMsg || !FindWindowRecord(hDlg)) return FALSE;
    if (lpMsg->hwnd != hDlg && !IsDescendant(hDlg, lpMsg->hwnd)) return FALSE;
    const UINT m = lpMsg->message;
    if ((m == WM_KEYDOWN || m == WM_CHAR || m == WM_SYSCHAR) && HandleDialogKey(hDlg, *lpMsg)) return TRUE;
    TranslateMessage(lpMsg);
    DispatchMessage(lpMsg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    const auto& children = DialogChildren(hDlg);
    if (children.empty()) return 0;
    auto at = std::find(children.begin(), children.end(), hCtl);
    const size_t n = children.size();
    // Without a current control the search starts before the first (or
    // after the last) one.
    size_t start = at == children.end() ? (bPrevious ? 0 : n - 1) : static_cast<size_t>(at - children.begin());
    for (size_t step = 1; step <= n; ++step) {
        const size_t i = bPrevious ? (start + n - step) % n : (start + step) % n;
        const HWND c = children[i];
        if ((StyleOf(c) & WS_TABSTOP) && Usable(c)) return c;
    }
    return hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    const auto& children = DialogChildren(hDlg);
    auto at = std::find(children.begin(), children.end(), hCtl);
    if (at == children.end()) return 0;
    const size_t index = static_cast<size_t>(at - children.begin());
    auto [first, last] = GroupAround(children, index);
    const size_t size = last - first + 1;
    for (size_t step = 1; step < size; ++step) {
        const size_t offset = index - first;
        const size_t i = first + (bPrevious ? (offset + size - step) % size : (offset + step) % size);
        const HWND c = children[i];
        if (Usable(c) && !IsStatic(c)) return c;
    }
    return hCtl;
}
