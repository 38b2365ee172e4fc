// Focus, activation, capture, the cursor, key state and system metrics.
#include "platform/window/input_state.h"

#include "platform/core/handles.h"
#include "platform/window/frame_widget.h"
#include "platform/window/message_queue.h"
#include "platform/window/queue_sources.h"
#include "platform/window/window_table.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <array>
#include <map>
#include <memory>
#include <optional>

namespace platform {
namespace {

// Keeps one shared record of focus, activation, capture, pointer, keys and cursor, and answers the
// Windows-style calls from it. Changes the program asks for go out with SendMessage, so window
// procedures run before the call returns, while changes Qt reports are posted and handled when
// read. A sent message can change the same state or destroy a window, so the state is updated
// before sending, and the new window is checked again afterwards. Cursor, capture and show-count
// changes end in RefreshCursor, which turns them into at most one Qt override cursor.
struct CursorRecord {
    Qt::CursorShape shape;
};

struct InputState {
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    bool mousePresent = true;
    QPoint cursorPos;
    bool cursorPosKnown = false;
    // Target of the last SetCursorPos, kept until TakeSyntheticMove compares it with a move.
    std::optional<QPoint> syntheticMove;
    std::array<BYTE, 256> keys{};  // 0x80 down, 0x01 toggled
    HCURSOR cursor = 0;
    // Tells "never set" from SetCursor(0): both leave cursor at 0, but only the second hides the
    // pointer.
    bool cursorSet = false;
    int showCount = 0;
    bool overrideActive = false;
    // Cursor handles hold raw pointers to these records, so entries must stay in place for as long
    // as the handles are used.
    std::map<WORD, std::unique_ptr<CursorRecord>> systemCursors;
};

InputState& State() {
    static InputState state;
    return state;
}

std::optional<Qt::CursorShape> SystemCursorShape(WORD id) {
    switch (id) {
        case 32512: return Qt::ArrowCursor;     // IDC_ARROW
        case 32513: return Qt::IBeamCursor;     // IDC_IBEAM
        case 32514: return Qt::WaitCursor;      // IDC_WAIT
        case 32515: return Qt::CrossCursor;     // IDC_CROSS
        case 32516: return Qt::UpArrowCursor;   // IDC_UPARROW
        case 32640: return Qt::SizeAllCursor;   // IDC_SIZE
        case 32641: return Qt::DragMoveCursor;  // IDC_ICON (an empty icon outline)
        default: return std::nullopt;
    }
}

// The capture window wins wherever the pointer is.
HWND WindowUnderPointer() {
    InputState& s = State();
    if (s.capture) return s.capture;
    return WindowFromScreenPoint(CursorScreenPos());
}

}  // namespace

void SetMousePresent(bool present) { State().mousePresent = present; }

QPoint CursorScreenPos() {
    InputState& s = State();
    // Qt is asked only until the first position is noted; from then on the noted one counts.
    if (!s.cursorPosKnown) return QCursor::pos();
    return s.cursorPos;
}

void NoteCursorScreenPos(QPoint global) {
    State().cursorPos = global;
    State().cursorPosKnown = true;
}

bool TakeSyntheticMove(QPoint global) {
    auto& move = State().syntheticMove;
    if (!move || *move != global) {
        // A different move also drops the remembered point, so a later real move back to it is not
        // swallowed.
        move.reset();
        return false;
    }
    move.reset();
    return true;
}

// Starting from 0x00, a press gives 0x81, a repeat leaves 0x81, the release gives 0x01, and the
// next press gives 0x80.
void SetKeyDown(int vk, bool down) {
    BYTE& k = State().keys[static_cast<size_t>(vk) & 0xFF];
    if (down) {
        if (!(k & 0x80)) k ^= 0x01;  // toggles on each press, not on repeats
        k |= 0x80;
    } else {
        k &= static_cast<BYTE>(~0x80);
    }
}

QCursor QtCursorOf(HCURSOR hCursor) {
    if (auto* record = Lookup<CursorRecord>(hCursor, HandleKind::Cursor)) return QCursor(record->shape);
    return QCursor(Qt::ArrowCursor);
}

// An empty `wanted` means no override is needed, and one set earlier is taken off.
void RefreshCursor() {
    InputState& s = State();
    std::optional<QCursor> wanted;
    if (s.showCount < 0 || (s.cursorSet && !s.cursor)) {
        wanted = QCursor(Qt::BlankCursor);
    } else if (s.cursorSet) {
        HWND under = WindowUnderPointer();
        // During capture the set cursor is forced even if it equals the class cursor, because the
        // pointer may be over another window.
        if (s.capture || s.cursor != ClassCursorOf(under)) wanted = QtCursorOf(s.cursor);
    }
    // Qt's override cursor needs a GUI application; without one the state is still recorded.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (wanted) {
        // Qt stacks override cursors. Changing the top entry keeps the stack at one, so a single
        // restore undoes it.
        if (s.overrideActive)
            QGuiApplication::changeOverrideCursor(*wanted);
        else
            QGuiApplication::setOverrideCursor(*wanted);
        s.overrideActive = true;
    } else if (s.overrideActive) {
        QGuiApplication::restoreOverrideCursor();
        s.overrideActive = false;
    }
}

void PointerOverWindow(HWND hWnd) {
    InputState& s = State();
    if (s.capture) return;
    // DefWindowProc's WM_SETCURSOR: the class cursor of the window under the pointer.
    HCURSOR classCursor = ClassCursorOf(hWnd);
    // A window without a class cursor leaves the set one alone. A cursor hidden by SetCursor(0)
    // comes back here too.
    if (classCursor && s.cursorSet && s.cursor != classCursor) {
        s.cursor = classCursor;
        RefreshCursor();
    }
}

void ForgetInputWindow(HWND hWnd) {
    InputState& s = State();
    if (s.focus == hWnd) s.focus = 0;
    if (s.capture == hWnd) s.capture = 0;
    if (s.active == hWnd) s.active = 0;
}

void ActivateFromApi(HWND hWnd) {
    InputState& s = State();
    if (s.active == hWnd) return;
    const HWND old = s.active;
    // Set before sending, so a handler that calls GetActiveWindow gets the new window, and Qt's
    // later report of this activation returns early in ActivatedByQt.
    s.active = hWnd;
    if (FindWindowRecord(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hWnd, IsIconic(old) ? 1 : 0));
    Window* w = FindWindowRecord(hWnd);
    // The WM_ACTIVATE handler may have destroyed this window or activated another; that newer
    // choice stands.
    if (!w || s.active != hWnd) return;
    if (w->widget) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->widget->raise();
        w->widget->activateWindow();
    }
    SendMessage(hWnd, WM_ACTIVATE, WA_ACTIVE, MAKELONG(old, IsIconic(hWnd) ? 1 : 0));
}

void ActivatedByQt(HWND hWnd, bool active) {
    InputState& s = State();
    if (active) {
        if (s.active == hWnd) return;
        // Qt reports activations late, also those the program asked for
        // itself and has since replaced: only a click, or a return from
        // another application, changes the active window from here.
        const bool clicked = QGuiApplication::mouseButtons() != Qt::NoButton;
        // If the program moved activation from A to B, a late Qt report for A without a button
        // down ends here.
        if (s.active && !clicked) return;
        const HWND old = s.active;
        s.active = hWnd;
        if (FindWindowRecord(old)) PostToQueue(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hWnd, IsIconic(old) ? 1 : 0));
        PostToQueue(hWnd, WM_ACTIVATE, clicked ? WA_CLICKACTIVE : WA_ACTIVE, MAKELONG(old, IsIconic(hWnd) ? 1 : 0));
    } else if (s.active == hWnd) {
        // Another application took the activation.
        if (QApplication::activeWindow() && WindowFromWidgetOrAncestor(QApplication::activeWindow())) return;
        // With no active window, a later return to the program passes the click check above.
        s.active = 0;
        PostToQueue(hWnd, WM_ACTIVATE, WA_INACTIVE, MAKELONG(0, IsIconic(hWnd) ? 1 : 0));
    }
}

void FocusedByQt(HWND hWnd) {
    InputState& s = State();
    // SetFocus stores the handle before it calls the widget, so Qt's echo of that change stops
    // here and posts nothing twice.
    if (s.focus == hWnd || !AcceptsInput(hWnd)) return;
    const HWND old = s.focus;
    s.focus = hWnd;
    if (FindWindowRecord(old)) PostToQueue(old, WM_KILLFOCUS, hWnd, 0);
    PostToQueue(hWnd, WM_SETFOCUS, old, 0);
}

}  // namespace platform

using namespace platform;

// Zero is accepted and leaves no window with the focus. The result is the previous focus window,
// or 0 if it no longer exists.
HWND SetFocus(HWND hWnd) {
    InputState& s = State();
    const HWND old = s.focus;
    Window* w = FindWindowRecord(hWnd);
    if (hWnd && (!w || w->destroying)) return 0;
    if (old == hWnd) return old;
    s.focus = hWnd;
    if (FindWindowRecord(old)) SendMessage(old, WM_KILLFOCUS, hWnd, 0);
    // A WM_KILLFOCUS handler that moved the focus elsewhere wins, and this call sends no
    // WM_SETFOCUS.
    if (s.focus != hWnd) return FindWindowRecord(old) ? old : 0;
    // Looked up again because the handler may have destroyed the window, leaving the earlier
    // pointer dangling.
    if ((w = FindWindowRecord(hWnd))) {
        QWidget* target = w->clientWidget ? w->clientWidget.data() : w->widget.data();
        if (target) { target->setFocus(Qt::OtherFocusReason); }
        SendMessage(hWnd, WM_SETFOCUS, old, 0);
    }
    return FindWindowRecord(old) ? old : 0;
}

HWND GetFocus(void) { return FindWindowRecord(State().focus) ? State().focus : 0; }

HWND GetActiveWindow(void) { return FindWindowRecord(State().active) ? State().active : 0; }

HWND SetActiveWindow(HWND hWnd) {
    // Read before activation, which overwrites it.
    const HWND old = GetActiveWindow();
    Window* w = FindWindowRecord(hWnd);
    if (!w || !IsTopLevelWindow(*w)) return 0;
    ActivateFromApi(hWnd);
    return old;
}

HWND SetCapture(HWND hWnd) {
    InputState& s = State();
    const HWND old = FindWindowRecord(s.capture) ? s.capture : 0;
    // A handle without a window record leaves the current capture in place.
    if (!FindWindowRecord(hWnd)) return old;
    s.capture = hWnd;
    RefreshCursor();
    return old;
}

void ReleaseCapture(void) {
    State().capture = 0;
    // Without capture, an override equal to the class cursor of the window under the pointer is no
    // longer needed.
    RefreshCursor();
}

HWND GetCapture(void) { return FindWindowRecord(State().capture) ? State().capture : 0; }

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpszCursorName) {
    (void)hInstance;  // the program carries no cursors of its own
    const auto id = reinterpret_cast<uintptr_t>(lpszCursorName);
    // Small values are numeric ids carried in the pointer; anything larger is a real string
    // address, and named cursors are not found.
    if (id > 0xFFFF) return 0;
    auto shape = SystemCursorShape(static_cast<WORD>(id));
    if (!shape) return 0;
    auto& cursors = State().systemCursors;
    auto& record = cursors[static_cast<WORD>(id)];
    if (!record) record = std::make_unique<CursorRecord>(CursorRecord{*shape});
    // One handle per id: repeated loads return the same value, so comparing cursor handles works.
    static std::map<WORD, HCURSOR> handles;
    HCURSOR& handle = handles[static_cast<WORD>(id)];
    if (!handle) handle = AllocateHandle(HandleKind::Cursor, record.get());
    return handle;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    InputState& s = State();
    if (hCursor && KindOfHandle(hCursor) != HandleKind::Cursor) return s.cursor;
    // Worked out before cursorSet changes: until the first SetCursor, the previous cursor is the
    // class cursor under the pointer.
    HCURSOR previous = s.cursorSet ? s.cursor : ClassCursorOf(WindowUnderPointer());
    s.cursor = hCursor;
    s.cursorSet = true;
    RefreshCursor();
    return previous;
}

int ShowCursor(BOOL bShow) {
    InputState& s = State();
    // Calls are counted: two hides from 0 give -2, and it takes two shows to make the pointer
    // visible again.
    s.showCount += bShow ? 1 : -1;
    RefreshCursor();
    return s.showCount;
}

void SetCursorPos(int x, int y) {
    InputState& s = State();
    const QPoint target(x, y);
    QCursor::setPos(target);
    // Must precede WindowUnderPointer, which reads this position to find the target window.
    NoteCursorScreenPos(target);
    // The offscreen platform does not report the move back: post it as a
    // real move would, once.
    HWND under = WindowUnderPointer();
    s.syntheticMove = target;
    if (!under || !AcceptsInput(under)) return;
    Window* w = FindWindowRecord(under);
    if (!w || !w->clientWidget) return;
    QPoint client = w->clientWidget->mapFromGlobal(target);
    WPARAM flags = 0;
    // Buttons and modifiers come from the key state the program has read so far, not from Qt's
    // current state.
    if (s.keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
    if (s.keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
    if (s.keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
    if (s.keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
    // A capture window can get negative coordinates: x = -5 travels as 0xFFFB and reads back as -5
    // when taken as signed 16-bit.
    PostToQueue(under, WM_MOUSEMOVE, flags, MAKELONG(static_cast<WORD>(client.x()), static_cast<WORD>(client.y())));
}

void GetCursorPos(LPPOINT lpPoint) {
    if (!lpPoint) return;
    QPoint p = CursorScreenPos();
    lpPoint->x = static_cast<INT16>(p.x());
    lpPoint->y = static_cast<INT16>(p.y());
}

int GetSystemMetrics(int nIndex) {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the size reported is 800 by 600.
    const QRect geometry = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    switch (nIndex) {
        case SM_CXSCREEN: return geometry.width();
        case SM_CYSCREEN: return geometry.height();
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return kScrollBarExtent;
        case SM_CYCAPTION: return 20;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CYMENU: return 18;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        case SM_MOUSEPRESENT: return State().mousePresent ? 1 : 0;
        case SM_DEBUG:
        case SM_SWAPBUTTON:
        default: return 0;
    }
}

DWORD GetVersion(void) {
    // Windows 3.0 (major 3 in the low byte, minor 0 next) on DOS 5.0.
    return static_cast<DWORD>(MAKELONG(0x0003, 0x0500));
}

int GetKeyState(int nVirtKey) {
    const BYTE k = State().keys[static_cast<size_t>(nVirtKey) & 0xFF];
    // A held key makes the result negative and bit 0 is the toggle: 0x81 gives 0xFF81, or -127,
    // while 0x01 gives 1. TranslateMessage relies on both tests.
    return static_cast<INT16>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

namespace platform {
namespace {
// Returns a reference to the stored pointer, so SetMessageBeep can assign through the call.
void (*&Beep())() {
    static void (*beep)() = nullptr;
    return beep;
}
}  // namespace

void SetMessageBeep(void (*beep)()) { Beep() = beep; }
}  // namespace platform

void MessageBeep(UINT uType) {
    (void)uType;
    // Silent while no beep function is set; uType makes no difference to the sound.
    if (const auto beep = platform::Beep()) beep();
}
