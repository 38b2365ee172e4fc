// Dialogs from templates: DialogBox (modal, our own nested loop),
// CreateDialog (modeless), EndDialog, and the dialog class whose procedure
// calls the program's dialog procedure first and applies the default
// handling when that answers FALSE.
#include "platform/core/procs.h"
#include "platform/dialog/control_common.h"
#include "platform/dialog/dialog_hook.h"
#include "platform/dialog/dialog_state.h"
#include "platform/dialog/modal_loop.h"
#include "platform/resource/resource_types.h"
#include "platform/window/system.h"

#include <QWidget>
#include <string>

namespace platform {
namespace {

constexpr int kBaseUnitX = 8;          // average width of the system font, pixels
constexpr int kBaseUnitY = 16;         // height of the system font, pixels
// PressDefaultButton in the dialog keyboard compares the high word with the same number, written
// out there, and falls back to IDOK when it differs, so the two have to change together.
constexpr LRESULT kHasDefId = 0x534B;  // DC_HASDEFID in DM_GETDEFID's high word

DialogHook& Hook() {
    static DialogHook hook;
    return hook;
}

std::string TemplateNameText(LPCSTR name) {
    if (!name) return {};
    if (reinterpret_cast<uintptr_t>(name) <= 0xFFFF) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    return name;
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height,
// so 100 by 50 units become 200 by 100 pixels. Multiplying before dividing keeps precision if the
// base is not a multiple of 4 or 8.
QRect DialogUnitsToPixels(int x, int y, int cx, int cy) {
    return QRect(x * kBaseUnitX / 4, y * kBaseUnitY / 8, cx * kBaseUnitX / 4, cy * kBaseUnitY / 8);
}

// Where a dialog goes: template coordinates count from the owner's client
// area (from the screen with DS_ABSALIGN or without an owner).
QPoint DialogOrigin(const res::DialogDef& def, HWND owner) {
    const QRect pixels = DialogUnitsToPixels(def.x, def.y, 0, 0);
    POINT origin{0, 0};
    // With the owner's client corner at (200, 100) on the screen, a template position of (10, 20)
    // ends up at (220, 140).
    if (owner && !(def.style & DS_ABSALIGN)) ClientToScreen(owner, &origin);
    return QPoint(origin.x + pixels.x(), origin.y + pixels.y());
}

// The control with BS_DEFPUSHBUTTON in the template names the default id.
int TemplateDefaultId(const res::DialogDef& def) {
    for (size_t i = 0; i < def.count; ++i) {
        const res::ControlDef& c = def.controls[i];
        if (c.className && lstrcmpi(c.className, "BUTTON") == 0 && (c.style & 0x0F) == BS_DEFPUSHBUTTON) return c.id;
    }
    return IDOK;
}

LRESULT DefaultDialogHandling(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam, DialogState& state) {
    switch (message) {
        case WM_CLOSE:
            // Closing counts as Cancel and posts the same message as the Escape key. The dialog
            // stays open until the program's procedure acts on it.
            PostMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(GetDlgItem(hDlg, IDCANCEL), BN_CLICKED));
            return 0;
        case DM_GETDEFID: return MAKELONG(state.defId, kHasDefId);
        case DM_SETDEFID: {
            // The old button has to lose its default look before defId changes, since defId is
            // what finds it. An id that belongs to no push button is stored all the same, but no
            // style is changed for it.
            const HWND oldButton = GetDlgItem(hDlg, state.defId);
            if (IsPushButton(oldButton)) SendMessage(oldButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            state.defId = wParam;
            const HWND newButton = GetDlgItem(hDlg, state.defId);
            if (IsPushButton(newButton)) SendMessage(newButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            return TRUE;
        }
        case WM_SETFOCUS: {
            HWND target = IsWindow(state.lastFocus) ? state.lastFocus : GetNextDlgTabItem(hDlg, 0, FALSE);
            if (target) DialogSetFocus(hDlg, target);
            return 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && GetParent(focus) == hDlg) state.lastFocus = focus;
            } else if (IsWindow(state.lastFocus)) {
                DialogSetFocus(hDlg, state.lastFocus);
            }
            return 0;
        // Reached only by a dialog without a procedure; otherwise DialogWindowProc has already
        // returned the procedure's answer.
        case WM_GETDLGCODE: return 0;
        default: return DefWindowProc(hDlg, message, wParam, lParam);
    }
}

LRESULT DialogWindowProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = FindDialogState(hDlg);
    // Messages sent while CreateWindow is still running arrive before BuildDialog has attached the
    // state, so the program's procedure does not see them.
    if (!state) return DefWindowProc(hDlg, message, wParam, lParam);
    if (DLGPROC proc = state->proc) {
        const BOOL handled = proc(hDlg, message, wParam, lParam);
        // The procedure's answer is the result of messages that ask a question.
        if (message == WM_INITDIALOG || message == WM_GETDLGCODE) return handled;
        if (handled) return handled;
        // The procedure may have destroyed the dialog, and the state goes with its window record,
        // so the earlier pointer must not be used again.
        state = FindDialogState(hDlg);
        if (!state) return 0;  // destroyed by its procedure
    }
    return DefaultDialogHandling(hDlg, message, wParam, lParam, *state);
}

// Makes the dialog window and its controls; 0 when the template is missing
// or a control cannot be made.
HWND BuildDialog(HINSTANCE hInstance, LPCSTR lpszTemplate, HWND owner, FARPROC lpDialogFunc, bool modal) {
    RegisterControlClasses();
    const res::DialogDef* def = res::FindDialog(lpszTemplate);
    if (!def) return 0;

    const QPoint origin = DialogOrigin(*def, owner);
    const QRect client = DialogUnitsToPixels(0, 0, def->cx, def->cy);
    // The window starts hidden whatever the template says, so that the controls exist and
    // WM_INITDIALOG has run before the user sees it. DialogBox and CreateDialog show it
    // afterwards.
    const DWORD style = (def->style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
    const char* className = def->className ? def->className : kDialogClassName;
    HWND hDlg = CreateWindow(className, def->caption ? def->caption : "", style, origin.x(), origin.y(), client.width(),
                             client.height(), owner, 0, hInstance, nullptr);
    Window* w = FindWindowRecord(hDlg);
    if (!w) return 0;

    auto state = std::make_unique<DialogState>();
    state->proc = ResolveAs<DLGPROC>(lpDialogFunc);
    state->templateName = def->name ? std::string(def->name) : TemplateNameText(lpszTemplate);
    state->modal = modal;
    state->defId = TemplateDefaultId(*def);
    w->control = std::move(state);
    // CreateWindow took the template's size for the whole window, but the template means the
    // client area. The correction has to come before the size is fixed below.
    SetClientSize(*w, client.size());
    if (w->widget) {
        // Dialogs keep their template size.
        w->widget->setFixedSize(w->widget->size());
        // Qt hides a visible widget when its window flags change, so the flags are set before the
        // dialog is shown.
        if (def->style & DS_MODALFRAME) w->widget->setWindowFlag(Qt::Dialog);
        if (!(def->style & WS_SYSMENU)) w->widget->setWindowFlag(Qt::WindowSystemMenuHint, false);
    }

    for (size_t i = 0; i < def->count; ++i) {
        const res::ControlDef& c = def->controls[i];
        const QRect r = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
        HWND hCtl = CreateWindow(c.className, c.text ? c.text : "", c.style | WS_CHILD, r.x(), r.y(), r.width(),
                                 r.height(), hDlg, static_cast<HMENU>(c.id), hInstance, nullptr);
        if (!hCtl) {
            DestroyWindow(hDlg);
            return 0;
        }
    }
    return hDlg;
}

// WM_INITDIALOG with the first tab stop; TRUE asks for the focus there.
void InitializeDialog(HWND hDlg, LPARAM lParam) {
    const HWND first = GetNextDlgTabItem(hDlg, 0, FALSE);
    const LRESULT setFocus = SendMessage(hDlg, WM_INITDIALOG, first, lParam);
    // A procedure that answers FALSE keeps the focus where it put it. It may also have destroyed
    // the dialog, hence the second look at the control.
    if (setFocus && first && IsWindow(first)) DialogSetFocus(hDlg, first);
}

void RunHook(HWND hDlg) {
    DialogState* state = FindDialogState(hDlg);
    if (!state || !Hook()) return;
    // Copied, because the hook may close the dialog and so free the state that holds the name.
    const std::string name = state->templateName;
    DialogHook hook = Hook();  // the hook may replace itself
    hook(hDlg, name.c_str());
}

}  // namespace

// Gives null for an unknown handle and for a window whose control state is of another kind. The
// window record owns the state, so look it up again after a call that can run the program's code.
DialogState* FindDialogState(HWND hDlg) {
    Window* w = FindWindowRecord(hDlg);
    return w ? dynamic_cast<DialogState*>(w->control.get()) : nullptr;
}

void SetDialogHook(DialogHook hook) { Hook() = std::move(hook); }

std::string DialogTemplateName(HWND hDlg) {
    DialogState* state = FindDialogState(hDlg);
    return state ? state->templateName : std::string();
}

bool IsDialogRunning(HWND hDlg) {
    DialogState* state = FindDialogState(hDlg);
    return state && !state->ended;
}

void RegisterDialogClass() { RegisterBuiltinClass(kDialogClassName, CS_SAVEBITS, DialogWindowProc, nullptr); }

}  // namespace platform

using namespace platform;

int DialogBox(HINSTANCE hInstance, LPCSTR lpszTemplate, HWND hwndParent, FARPROC lpDialogFunc) {
    Window* ownerRecord = FindWindowRecord(hwndParent);
    // Climbs from a child window to the top-level window around it, since that is the one to
    // disable while the dialog runs.
    HWND owner = ownerRecord ? (IsTopLevelWindow(*ownerRecord) ? hwndParent : GetParent(hwndParent)) : 0;
    while (owner && FindWindowRecord(owner) && !IsTopLevelWindow(*FindWindowRecord(owner))) owner = GetParent(owner);

    HWND hDlg = BuildDialog(hInstance, lpszTemplate, owner, lpDialogFunc, true);
    if (!hDlg) return -1;

    // An owner that was already disabled, for instance by an outer dialog, is not enabled at the
    // end. The dialog is built first, so a failure returns -1 with the owner's state untouched.
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);

    InitializeDialog(hDlg, 0);
    // The procedure may call EndDialog during WM_INITDIALOG. The dialog is then not shown here,
    // the hook does not run and the loop's end condition already holds.
    bool ended = !IsDialogRunning(hDlg);
    if (!ended && IsWindow(hDlg)) {
        ShowWindow(hDlg, SW_SHOW);
        SetActiveWindow(hDlg);
        RunHook(hDlg);
    }
    RunModalLoop([hDlg] { return !IsDialogRunning(hDlg); }, hDlg);

    DialogState* state = FindDialogState(hDlg);
    // A dialog destroyed without EndDialog has no state left and gives -1, the same as one that
    // could not be built.
    const int result = state && state->ended ? state->result : -1;

    // The owner comes back before the dialog goes, so that activation
    // returns to it rather than to another window.
    if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(hDlg)) {
        ShowWindow(hDlg, SW_HIDE);
        if (owner && IsWindow(owner)) SetActiveWindow(owner);
        DestroyWindow(hDlg);
    } else if (owner && IsWindow(owner)) {
        SetActiveWindow(owner);
    }
    return result;
}

HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpszTemplate, HWND hwndParent, FARPROC lpDialogFunc) {
    HWND hDlg = BuildDialog(hInstance, lpszTemplate, hwndParent, lpDialogFunc, false);
    if (!hDlg) return 0;
    // The template is read again for WS_VISIBLE, because BuildDialog took that bit out of the
    // window's style.
    const res::DialogDef* def = res::FindDialog(lpszTemplate);
    InitializeDialog(hDlg, 0);
    if (!IsWindow(hDlg)) return 0;
    if (def && (def->style & WS_VISIBLE)) ShowWindow(hDlg, SW_SHOW);
    RunHook(hDlg);
    return IsWindow(hDlg) ? hDlg : 0;
}

void EndDialog(HWND hDlg, int nResult) {
    DialogState* state = FindDialogState(hDlg);
    if (!state) return;
    // Only marks and hides the dialog. DialogBox sees the mark, leaves its loop and destroys the
    // window; a modeless dialog stays as a hidden window until the program destroys it.
    state->ended = true;
    state->result = nResult;
    ShowWindow(hDlg, SW_HIDE);
}

LONG GetDialogBaseUnits(void) { return MAKELONG(platform::kBaseUnitX, platform::kBaseUnitY); }

void MapDialogRect(HWND hDlg, LPRECT lpRect) {
    if (!lpRect || !FindDialogState(hDlg)) return;
    // Converts each edge in place, so (10, 10)-(60, 40) becomes (20, 20)-(120, 80). For a window
    // that is not a dialog the rectangle stays unchanged.
    lpRect->left = static_cast<INT16>(lpRect->left * platform::kBaseUnitX / 4);
    lpRect->right = static_cast<INT16>(lpRect->right * platform::kBaseUnitX / 4);
    lpRect->top = static_cast<INT16>(lpRect->top * platform::kBaseUnitY / 8);
    lpRect->bottom = static_cast<INT16>(lpRect->bottom * platform::kBaseUnitY / 8);
}
