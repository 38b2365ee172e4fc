#include "platform/window/input_filter.h"

#include "platform/core/codepage.h"
#include "platform/window/held_keys.h"
#include "platform/window/input_state.h"
#include "platform/window/key_delivery.h"
#include "platform/window/mouse_input.h"
#include "platform/window/queue_sources.h"
#include "platform/window/server_round_trip.h"
#include "platform/window/surface_view.h"
#include "platform/window/window_table.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace platform {
namespace {

int g_delivering = 0;  // keys handed back to a control pass the filter

// Raises the count for the length of a delivery, on every way out. Since it counts, a delivery
// started inside another does not switch the filter back on too early.
struct DeliveryScope {
    DeliveryScope() { ++g_delivering; }
    ~DeliveryScope() { --g_delivering; }
};

// How long a key-up waits at most for the X server's round trip (a marker
// that never comes back must not stop the keyboard).
constexpr int kRoundTripLimitMs = 2000;

// A release Qt did not flag as an auto-repeat may still be one: the press
// the server sent with it, at the same timestamp, may not have been read
// yet. The key-up is held unread until a round trip through the server shows
// that every event sent before it has been delivered; a press of that moment
// takes the key-up back in the meantime.
void HoldUntilPressCannotFollow(std::uint64_t keyUp) {
    HoldUnread(keyUp);
    if (!AfterServerRoundTrip([keyUp] { ReleaseHeld(keyUp); })) {
        ReleaseHeld(keyUp);
        return;
    }
    QTimer::singleShot(kRoundTripLimitMs, QCoreApplication::instance(), [keyUp] { ReleaseHeld(keyUp); });
}

// The window that gets a key Qt delivered to `origin`'s widget, chosen when
// the program reads the key: the focus window when it lies in the same
// top-level window (Windows sends keys to the focus of that moment), else
// the window of the widget; 0 when that window takes no input.
HWND KeyTarget(HWND origin) {
    HWND focus = GetFocus();
    HWND target = focus && TopLevelOf(focus) == TopLevelOf(origin) ? focus : origin;
    return AcceptsInput(target) ? target : 0;
}

bool HandleKey(QWidget* widget, QKeyEvent* event) {
    const WORD vk = VirtualKeyOfEvent(*event);
    const HWND origin = WindowFromWidgetOrAncestor(widget);
    if (!origin) {
        // Not one of ours (a message box, a drop-down menu): it keeps the key.
        NoteKeyTakenElsewhere(*event);
        return false;
    }
    if (!vk) return true;

    const bool press = event->type() == QEvent::KeyPress;
    HeldKeys& held = HeldKeys::Instance();
    // Qt's release in the middle of an auto-repeat: the key is still down.
    if (!press && event->isAutoRepeat()) return true;
    bool repeat = false;
    if (press) {
        // The key-up of the same moment is taken back first, whatever Qt flagged.
        const bool tookBack = held.TakeBackRepeatRelease(vk, event->timestamp());
        repeat = tookBack || event->isAutoRepeat() || held.IsDown(vk);
        held.Pressed(vk);
    }

    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool alt = (mods & Qt::AltModifier) || (vk == VK_MENU && press);
    const bool sys = (alt && !(mods & Qt::ControlModifier)) || vk == VK_F10 || vk == VK_MENU;
    // One key stroke per message (the low word); bit 30: the key was down before.
    LPARAM lParam = 1 | static_cast<LPARAM>((event->nativeScanCode() & 0xFF) << 16);
    if (alt) lParam |= 1L << 29;
    if (!press || repeat) lParam |= 1L << 30;
    if (!press) lParam |= static_cast<LPARAM>(1UL << 31);
    const UINT message = press ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);

    const bool modifierKey = vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;
    auto onRetrieve = [vk, press, mods, modifierKey] {
        if (!modifierKey) {
            SetKeyDown(VK_SHIFT, (mods & Qt::ShiftModifier) != 0);
            SetKeyDown(VK_CONTROL, (mods & Qt::ControlModifier) != 0);
            SetKeyDown(VK_MENU, (mods & Qt::AltModifier) != 0);
        }
        SetKeyDown(vk, press);
    };
    auto route = [origin] { return KeyTarget(origin); };
    if (press) {
        PostKeyInput(origin, message, vk, lParam, route, onRetrieve,
                     event->text().isNull() ? QString("") : event->text());
    } else {
        const std::uint64_t posted = PostKeyInput(origin, message, vk, lParam, route, onRetrieve);
        held.Released(vk, event->timestamp(), posted);
        if (event->timestamp() != 0) HoldUntilPressCannotFollow(posted);
    }
    return true;
}

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// Installed on the application, so it sees the events of all objects in Qt's main thread. Qt
// delivers the same key or mouse event to the native window object first and then to a widget; the
// isWidgetType checks keep it from being handled twice. Returning true ends the event's way.
class InputFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            if (g_delivering > 0 || !watched->isWidgetType()) return false;
            return HandleKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        }
        if (type == QEvent::ShortcutOverride) {
            // Our windows have no Qt shortcuts: keys reach them as messages.
            if (g_delivering > 0 || !watched->isWidgetType()) return false;
            // Widgets that do not belong to one of our windows keep their Qt shortcuts.
            if (!WindowFromWidgetOrAncestor(static_cast<QWidget*>(watched))) return false;
            // Accepting this event makes Qt deliver the key as a normal key press and not look for
            // a shortcut.
            event->accept();
            return true;
        }
        if (IsMouseEvent(type) && watched->isWidgetType()) return FilterMouse(static_cast<QWidget*>(watched), event);
        if (type == QEvent::FocusIn && watched->isWidgetType()) {
            auto* focus = static_cast<QFocusEvent*>(event);
            // Only focus gained by a click is passed on here; focus changes for other reasons are
            // left alone.
            if (focus->reason() == Qt::MouseFocusReason)
                if (HWND hwnd = WindowFromWidgetOrAncestor(static_cast<QWidget*>(watched))) FocusedByQt(hwnd);
            return false;
        }
        if ((type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Qt passes activation events on to child widgets too; only the top one counts, or the
            // change would be handled repeatedly.
            if (!widget->isWindow()) return false;
            HWND hwnd = WindowFromWidget(widget);
            // Another application has the keyboard: what is held now is let
            // go there.
            if (hwnd && type == QEvent::WindowDeactivate && !QApplication::activeWindow()) ReleaseHeldKeys();
            if (hwnd && IsTopLevelWindow(*FindWindowRecord(hwnd))) ActivatedByQt(hwnd, type == QEvent::WindowActivate);
            return false;
        }
        return false;
    }

private:
    // True swallows the event. Capture is checked before AcceptsInput, so the capture window gets
    // the mouse even over a disabled window. Widgets that are not ours are left alone even during
    // a capture.
    static bool FilterMouse(QWidget* widget, QEvent* event) {
        HWND hwnd = WindowFromWidgetOrAncestor(widget);
        if (!hwnd) return false;
        HWND capture = GetCapture();
        if (capture && capture != hwnd) {
            // The capture window gets all mouse input, wherever the pointer is.
            PostMouseEvent(capture, widget, static_cast<QMouseEvent*>(event));
            return true;
        }
        if (!AcceptsInput(hwnd)) return true;
        return false;
    }
};

}  // namespace

void InstallInputFilter() {
    static InputFilter* filter = nullptr;
    // Later calls do nothing. A call before the application object exists also does nothing, and
    // can be repeated once it does.
    if (filter || !QCoreApplication::instance()) return;
    // The application is the filter's parent and deletes it.
    filter = new InputFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

// --- key delivery --------------------------------------------------------

WORD VirtualKeyFromQtKey(int key) {
    // The virtual keys of letters and digits are their ASCII codes, so an offset is enough: Key_C
    // is 2 past Key_A and gives 'C', 67.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<WORD>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<WORD>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own, but it is the same key on the keyboard.
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Clear: return VK_CLEAR;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: return VK_MENU;
        case Qt::Key_Pause: return VK_PAUSE;
        case Qt::Key_CapsLock: return VK_CAPITAL;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Select: return VK_SELECT;
        case Qt::Key_Print: return VK_SNAPSHOT;
        case Qt::Key_Execute: return VK_EXECUTE;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Help: return VK_HELP;
        case Qt::Key_NumLock: return VK_NUMLOCK;
        // The US keyboard's punctuation keys (VK_OEM_*), shifted or not.
        case Qt::Key_Semicolon:
        case Qt::Key_Colon: return 0xBA;
        case Qt::Key_Equal:
        case Qt::Key_Plus: return 0xBB;
        case Qt::Key_Comma:
        case Qt::Key_Less: return 0xBC;
        case Qt::Key_Minus:
        case Qt::Key_Underscore: return 0xBD;
        case Qt::Key_Period:
        case Qt::Key_Greater: return 0xBE;
        case Qt::Key_Slash:
        case Qt::Key_Question: return 0xBF;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde: return 0xC0;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft: return 0xDB;
        case Qt::Key_Backslash:
        case Qt::Key_Bar: return 0xDC;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight: return 0xDD;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl: return 0xDE;
        // Shifted digits on the US keyboard are their digit keys.
        case Qt::Key_Exclam: return '1';
        case Qt::Key_At: return '2';
        case Qt::Key_NumberSign: return '3';
        case Qt::Key_Dollar: return '4';
        case Qt::Key_Percent: return '5';
        case Qt::Key_AsciiCircum: return '6';
        case Qt::Key_Ampersand: return '7';
        case Qt::Key_ParenLeft: return '9';
        case Qt::Key_ParenRight: return '0';
        default: break;
    }
    // Letters outside A..Z (accented ones) have no key of their own here.
    return 0;
}

// Not an exact reverse of VirtualKeyFromQtKey: where several Qt keys share one code, the unshifted
// one comes back. Key_Colon gives 0xBA, and 0xBA gives Key_Semicolon.
int QtKeyFromVirtualKey(WORD vk) {
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
    // Keypad digits give the same Qt keys as the main row; DeliverKeyDown tells them apart with
    // KeypadModifier.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return Qt::Key_0 + (vk - VK_NUMPAD0);
    switch (vk) {
        case VK_BACK: return Qt::Key_Backspace;
        case VK_TAB: return Qt::Key_Tab;
        case VK_CLEAR: return Qt::Key_Clear;
        case VK_RETURN: return Qt::Key_Return;
        case VK_SHIFT: return Qt::Key_Shift;
        case VK_CONTROL: return Qt::Key_Control;
        case VK_MENU: return Qt::Key_Alt;
        case VK_PAUSE: return Qt::Key_Pause;
        case VK_CAPITAL: return Qt::Key_CapsLock;
        case VK_ESCAPE: return Qt::Key_Escape;
        case VK_SPACE: return Qt::Key_Space;
        case VK_PRIOR: return Qt::Key_PageUp;
        case VK_NEXT: return Qt::Key_PageDown;
        case VK_END: return Qt::Key_End;
        case VK_HOME: return Qt::Key_Home;
        case VK_LEFT: return Qt::Key_Left;
        case VK_UP: return Qt::Key_Up;
        case VK_RIGHT: return Qt::Key_Right;
        case VK_DOWN: return Qt::Key_Down;
        case VK_SELECT: return Qt::Key_Select;
        case VK_SNAPSHOT: return Qt::Key_Print;
        case VK_EXECUTE: return Qt::Key_Execute;
        case VK_INSERT: return Qt::Key_Insert;
        case VK_DELETE: return Qt::Key_Delete;
        case VK_HELP: return Qt::Key_Help;
        case VK_NUMLOCK: return Qt::Key_NumLock;
        case VK_MULTIPLY: return Qt::Key_Asterisk;
        case VK_ADD: return Qt::Key_Plus;
        case VK_SUBTRACT: return Qt::Key_Minus;
        case VK_DECIMAL: return Qt::Key_Period;
        case VK_DIVIDE: return Qt::Key_Slash;
        case 0xBA: return Qt::Key_Semicolon;
        case 0xBB: return Qt::Key_Equal;
        case 0xBC: return Qt::Key_Comma;
        case 0xBD: return Qt::Key_Minus;
        case 0xBE: return Qt::Key_Period;
        case 0xBF: return Qt::Key_Slash;
        case 0xC0: return Qt::Key_QuoteLeft;
        case 0xDB: return Qt::Key_BracketLeft;
        case 0xDC: return Qt::Key_Backslash;
        case 0xDD: return Qt::Key_BracketRight;
        case 0xDE: return Qt::Key_Apostrophe;
        // Codes without an entry, such as the 0xE7 of keys that only carry text, end here.
        default: return Qt::Key_unknown;
    }
}

// Sends the press and the release at once, before returning, so the control never sees the key as
// held. The events carry no text; characters go through DeliverChar.
void DeliverKeyDown(QWidget* widget, WORD vk, bool shift, bool ctrl) {
    if (!widget) return;
    DeliveryScope scope;
    Qt::KeyboardModifiers mods;
    if (shift) mods |= Qt::ShiftModifier;
    if (ctrl) mods |= Qt::ControlModifier;
    // The range runs from the keypad's 0 to its division key and so takes in the operators as
    // well.
    if (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) mods |= Qt::KeypadModifier;
    const int key = QtKeyFromVirtualKey(vk);
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QCoreApplication::sendEvent(widget, &release);
}

// Sends one character as a key press and release with text. 'a' becomes Key_A with the text "a";
// 'A' becomes the same key with Shift and "A". A byte above 0x7F keeps Key_unknown, and only its
// converted text says what was typed.
void DeliverChar(QWidget* widget, BYTE ch) {
    if (!widget) return;
    DeliveryScope scope;
    int key = Qt::Key_unknown;
    // The length is given because a single byte has no terminator after it.
    QString text = AnsiToQString(std::string_view(reinterpret_cast<const char*>(&ch), 1));
    switch (ch) {
        // Backspace and Escape are known by their key alone; their control characters must not
        // arrive as text.
        case 8:
            key = Qt::Key_Backspace;
            text.clear();
            break;
        case 9:
            key = Qt::Key_Tab;
            text = "\t";
            break;
        case 13:
            key = Qt::Key_Return;
            text = "\r";
            break;
        case 27:
            key = Qt::Key_Escape;
            text.clear();
            break;
        default:
            // Qt has one key code per letter, equal to the capital's ASCII code, so both cases map
            // to it. The other printable ASCII characters are their own Qt key codes: '!' is 0x21
            // in both.
            if (ch >= 'a' && ch <= 'z')
                key = Qt::Key_A + (ch - 'a');
            else if (ch >= 'A' && ch <= 'Z')
                key = Qt::Key_A + (ch - 'A');
            else if (ch >= 0x20 && ch < 0x7F)
                key = ch;
            break;
    }
    Qt::KeyboardModifiers mods;
    // Only capitals get Shift; other shifted characters, such as '!', are already told apart by
    // their key code.
    if (ch >= 'A' && ch <= 'Z') mods |= Qt::ShiftModifier;
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(widget, &release);
}

}  // namespace platform
