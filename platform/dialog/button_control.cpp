// The BUTTON class: push buttons, check boxes, radio buttons and group boxes
// on Qt's buttons. A click (mouse, or Space handed back to the widget)
// notifies the parent with BN_CLICKED; check states change only as the
// Windows button style says (auto styles by themselves, the others through
// BM_SETCHECK).
#include "platform/core/codepage.h"
#include "platform/dialog/control_common.h"
#include "platform/dialog/dialog_state.h"
#include "platform/window/key_delivery.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>

namespace platform {
namespace {

// The kind is a number in the low four bits, not a set of flags, so it must be compared whole:
// 0x50000009 gives 9, BS_AUTORADIOBUTTON.
UINT ButtonKind(DWORD style) { return style & 0x0F; }

bool IsPushKind(UINT kind) {
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON || kind == BS_OWNERDRAW;
}
bool IsRadioKind(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsCheckKind(UINT kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

// Focus as told by WM_SETFOCUS and WM_KILLFOCUS, kept apart from Qt's own focus; BM_GETSTATE
// reports it.
struct ButtonState : ControlState {
    bool focused = false;
};

// The text of a button with its mnemonic shown but not grabbed as a Qt
// shortcut: mnemonics are the dialog manager's business, and a Qt shortcut
// would take the key before the layer's key filter sees it.
template <typename Button>
void SetButtonText(Button* button, const std::string& text) {
    button->setText(AnsiToQString(text));
    // Must follow setText, which sets a shortcut from the "&" in the text each time it is called.
    button->setShortcut(QKeySequence());
}

// Auto radio buttons check themselves and clear the other auto radio
// buttons of their group (from a WS_GROUP control to the next).
void CheckWithinGroup(HWND hButton) {
    Window* self = FindWindowRecord(hButton);
    Window* parent = self ? FindWindowRecord(self->parent) : nullptr;
    if (!parent) return;
    const auto& siblings = parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), hButton);
    if (at == siblings.end()) return;
    auto first = at;
    // Steps back to the nearest control with WS_GROUP, or to the first child if there is none.
    // With children A (group), B, C, D (group) and C clicked, it stops at A; the loop below then
    // clears A and B, checks C and ends at D.
    while (first != siblings.begin()) {
        Window* w = FindWindowRecord(*first);
        if (w && (w->style & WS_GROUP)) break;
        --first;
    }
    for (auto it = first; it != siblings.end(); ++it) {
        Window* w = FindWindowRecord(*it);
        if (!w) continue;
        // The starting control usually has WS_GROUP itself, so only a later one ends the group.
        if (it != first && (w->style & WS_GROUP)) break;
        if (w->cls && w->cls->name == "BUTTON" && ButtonKind(w->style) == BS_AUTORADIOBUTTON)
            SendMessage(*it, BM_SETCHECK, *it == hButton ? 1 : 0, 0);
    }
}

// Qt's check-state change on a click, replaced by the Windows rules.
template <typename Base>
class CheckableButton : public Base {
public:
    CheckableButton(HWND hwnd, QWidget* parent) : Base(parent), m_hwnd(hwnd) {}

protected:
    // Qt calls this during a click before it emits clicked, so the parent's BN_CLICKED handler
    // already sees the new state. The style is read anew each time, so a change through
    // BM_SETSTYLE takes effect on the next click.
    void nextCheckState() override {
        Window* w = FindWindowRecord(m_hwnd);
        if (!w) return;
        switch (ButtonKind(w->style)) {
            case BS_AUTOCHECKBOX: this->setChecked(!this->isChecked()); break;
            case BS_AUTO3STATE: {
                // The template also serves radio buttons, for which this cast gives null.
                auto* box = qobject_cast<QCheckBox*>(this);
                if (!box) break;
                // Cycles unchecked, checked, indeterminate; Qt's own order would visit the
                // indeterminate state before the checked one.
                const auto next = box->checkState() == Qt::Unchecked ? Qt::Checked
                                  : box->checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                                     : Qt::Unchecked;
                box->setCheckState(next);
                break;
            }
            case BS_AUTORADIOBUTTON: CheckWithinGroup(m_hwnd); break;
            default: break;  // the program checks the button itself
        }
    }

private:
    HWND m_hwnd;
};

using RadioWidget = CheckableButton<QRadioButton>;
using CheckWidget = CheckableButton<QCheckBox>;

QWidget* CreateButtonWidget(Window& window, QWidget* parentWidget) {
    const UINT kind = ButtonKind(window.style);
    const HWND hwnd = window.hwnd;
    // Set before the group box returns early, so every kind of button has its state record.
    window.control = std::make_unique<ButtonState>();
    QAbstractButton* button = nullptr;
    if (kind == BS_GROUPBOX) {
        auto* box = new QGroupBox(WithoutMnemonic(AnsiToQString(window.text)), parentWidget);
        box->setFocusPolicy(Qt::NoFocus);
        // A group box lies around other controls, so mouse events must pass through it. It is not
        // a QAbstractButton either, so it skips the click connection below.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        return box;
    }
    if (IsRadioKind(kind)) {
        auto* radio = new RadioWidget(hwnd, parentWidget);
        // Qt would otherwise clear the other radio buttons of the same parent widget, ignoring
        // WS_GROUP and the non-automatic styles.
        radio->setAutoExclusive(false);
        SetButtonText(radio, window.text);
        button = radio;
    } else if (IsCheckKind(kind)) {
        auto* check = new CheckWidget(hwnd, parentWidget);
        // BM_SETCHECK relies on this flag to decide whether a box can show the indeterminate
        // state.
        check->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
        SetButtonText(check, window.text);
        button = check;
    } else {
        auto* push = new QPushButton(parentWidget);
        // Keeps Qt from making a button the default by itself; only BS_DEFPUSHBUTTON decides that.
        push->setAutoDefault(false);
        push->setDefault(kind == BS_DEFPUSHBUTTON);
        SetButtonText(push, window.text);
        button = push;
    }
    button->setFocusPolicy(Qt::StrongFocus);
    // Captures the handle and not the Window record, so the lambda holds no reference to a record
    // that may be gone. The connection ends with the button.
    QObject::connect(button, &QAbstractButton::clicked, button, [hwnd] { NotifyParent(hwnd, BN_CLICKED); });
    return button;
}

// Replaces the low four bits of the style and keeps the rest, then moves Qt's default mark to
// match.
void ApplyPushStyle(Window& w, UINT kind) {
    w.style = (w.style & ~0x0FUL) | kind;
    if (auto* push = qobject_cast<QPushButton*>(w.widget.data())) push->setDefault(kind == BS_DEFPUSHBUTTON);
}

LRESULT ButtonProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    InControlProc scope;
    Window* w = FindWindowRecord(hWnd);
    if (!w) return 0;
    // Null for a group box, so the cases below test it before use.
    auto* button = qobject_cast<QAbstractButton*>(w->widget.data());
    auto* state = dynamic_cast<ButtonState*>(w->control.get());
    const UINT kind = ButtonKind(w->style);

    switch (message) {
        case WM_GETDLGCODE:
            if (kind == BS_GROUPBOX) return DLGC_STATIC;
            if (IsRadioKind(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
            if (IsPushKind(kind))
                return DLGC_BUTTON | (kind == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
            return DLGC_BUTTON;

        case BM_GETCHECK:
            if (auto* check = qobject_cast<QCheckBox*>(button)) {
                // Spelled out because the numbers differ: Windows uses 1 for checked and 2 for
                // indeterminate, Qt the reverse.
                return check->checkState() == Qt::Checked ? 1 : check->checkState() == Qt::PartiallyChecked ? 2 : 0;
            }
            return (button && button->isCheckable() && button->isChecked()) ? 1 : 0;

        case BM_SETCHECK:
            if (auto* check = qobject_cast<QCheckBox*>(button)) {
                // A value of 2 on a two-state box counts as checked, like other nonzero values.
                check->setCheckState(wParam == 2 && check->isTristate() ? Qt::PartiallyChecked
                                     : wParam                           ? Qt::Checked
                                                                        : Qt::Unchecked);
            } else if (auto* radio = qobject_cast<QRadioButton*>(button)) {
                radio->setChecked(wParam != 0);
            }
            return 0;

        case BM_GETSTATE: {
            // Adds the pressed and focus bits to the check state: a checked button that is held
            // down and focused gives 1 + 4 + 8 = 0x000D.
            LRESULT result = ButtonProc(hWnd, BM_GETCHECK, 0, 0);
            if (button && button->isDown()) result |= 0x0004;
            if (state && state->focused) result |= 0x0008;
            return result;
        }

        case BM_SETSTATE:
            if (button) button->setDown(wParam != 0);
            return 0;

        case BM_SETSTYLE: {
            const UINT newKind = wParam & 0x0F;
            // Between push kinds the default mark must follow the style. Other changes only store
            // the new kind; the widget keeps the type it was created with.
            if (IsPushKind(kind) && IsPushKind(newKind)) {
                ApplyPushStyle(*w, newKind);
            } else {
                w->style = (w->style & ~0x0FUL) | newKind;
            }
            if (w->widget && LOWORD(lParam)) w->widget->update();
            return 0;
        }

        case WM_SETTEXT: {
            // Runs first because the lines below read the new text back from w->text.
            DefWindowProc(hWnd, message, wParam, lParam);
            if (auto* push = qobject_cast<QPushButton*>(button))
                SetButtonText(push, w->text);
            else if (auto* radio = qobject_cast<QRadioButton*>(button))
                SetButtonText(radio, w->text);
            else if (auto* check = qobject_cast<QCheckBox*>(button))
                SetButtonText(check, w->text);
            else if (auto* box = qobject_cast<QGroupBox*>(w->widget.data()))
                box->setTitle(WithoutMnemonic(AnsiToQString(w->text)));
            return TRUE;
        }

        case WM_KEYDOWN:
            // Space presses the button: Qt's own handling clicks it.
            if (wParam == VK_SPACE && button) DeliverKeyDown(button, VK_SPACE, false, false);
            return 0;

        case WM_CHAR: return 0;

        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (state) state->focused = message == WM_SETFOCUS;
            // The hasFocus test avoids asking Qt for focus again when Qt's own focus change led to
            // this message.
            if (button && message == WM_SETFOCUS && !button->hasFocus()) button->setFocus(Qt::OtherFocusReason);
            NoteControlFocus(hWnd, message == WM_SETFOCUS);
            return DefWindowProc(hWnd, message, wParam, lParam);

        default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterButtonClass() { RegisterBuiltinClass("BUTTON", CS_DBLCLKS, ButtonProc, CreateButtonWidget); }

// Used by the dialog manager to press a push button or click a check or
// radio button as the user would.
void ClickButton(HWND hButton) {
    Window* w = FindWindowRecord(hButton);
    if (!w || !w->enabled) return;
    auto* button = qobject_cast<QAbstractButton*>(w->widget.data());
    if (!button) return;
    // Takes the same path as a mouse click: nextCheckState applies the style's rule, then the
    // clicked signal notifies the parent.
    button->click();
}

bool IsPushButton(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    // The class must be tested before the kind, since other classes give the low style bits other
    // meanings. An unknown handle yields false.
    return w && w->cls && w->cls->name == "BUTTON" && IsPushKind(ButtonKind(w->style));
}

bool IsRadioButton(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w && w->cls && w->cls->name == "BUTTON" && IsRadioKind(ButtonKind(w->style));
}

}  // namespace platform
