/*
 * Turns a Qt mouse event into at most one queued Windows message. The receiver is settled first:
 * the capture window, or else the window under the pointer. The event's type and button then
 * choose the message, the held buttons and modifiers fill wParam, and the position is mapped to
 * the receiver's client area. PostInputMessage queues the result with a callback that updates the
 * button state.
 */
#include "platform/window/mouse_input.h"

#include "platform/window/input_state.h"
#include "platform/window/queue_sources.h"
#include "platform/window/window_table.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform {

void PostMouseEvent(HWND hwnd, QWidget* widget, QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    NoteCursorScreenPos(global);
    // The position is noted before this test, so a swallowed synthetic move still updates it.
    if (event->type() == QEvent::MouseMove && TakeSyntheticMove(global)) return;

    HWND target = GetCapture();
    if (!target) {
        // Qt keeps sending moves to the pressed widget while a button is held, so the pointer may
        // be outside `widget`.
        target = widget->rect().contains(event->position().toPoint()) ? hwnd : WindowFromScreenPoint(global);
        if (!target) return;
        if (event->type() == QEvent::MouseMove) PointerOverWindow(target);
    }
    if (!AcceptsInput(target)) return;
    Window* w = FindWindowRecord(target);
    if (!w || !w->clientWidget) return;

    const bool dblclks = w->cls && (w->cls->wc.style & CS_DBLCLKS);
    UINT message = 0;
    int buttonKey = 0;
    bool down = false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Without CS_DBLCLKS the second press arrives as a plain button-down.
            const bool dbl = event->type() == QEvent::MouseButtonDblClick && dblclks;
            if (event->button() == Qt::LeftButton)
                message = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, buttonKey = VK_LBUTTON;
            else if (event->button() == Qt::RightButton)
                message = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN, buttonKey = VK_RBUTTON;
            down = true;
            break;
        }
        case QEvent::MouseButtonRelease:
            if (event->button() == Qt::LeftButton)
                message = WM_LBUTTONUP, buttonKey = VK_LBUTTON;
            else if (event->button() == Qt::RightButton)
                message = WM_RBUTTONUP, buttonKey = VK_RBUTTON;
            break;
        case QEvent::MouseMove: message = WM_MOUSEMOVE; break;
        default: break;
    }
    // Other buttons, such as the middle one, leave `message` at 0 and post nothing.
    if (!message) return;

    WPARAM flags = 0;
    if (event->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton) flags |= MK_RBUTTON;
    if (event->buttons() & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;

    const QPoint client = w->clientWidget->mapFromGlobal(global);
    std::function<void()> onRetrieve;
    if (buttonKey) onRetrieve = [buttonKey, down] { SetKeyDown(buttonKey, down); };
    // With capture the pointer can be left of or above the client area: x = -5 travels as the word
    // 0xFFFB.
    PostInputMessage(target, message, flags, MAKELONG(static_cast<WORD>(client.x()), static_cast<WORD>(client.y())),
                     std::move(onRetrieve));
}

}  // namespace platform
