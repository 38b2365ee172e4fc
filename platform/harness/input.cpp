/*
 * Sends synthetic mouse and key events to the Qt widgets behind an emulated window, and gives
 * tests access to its widgets and picture. The input functions all end in SendMouse or SendKey,
 * which pick a target widget and deliver with sendEvent, so the widget's handlers have run when
 * the call returns. Nothing is remembered between calls: the caller states which buttons and
 * modifiers are held. Input for a window that has no record or no suitable widget is silently
 * dropped.
 */
#include "platform/harness/input.h"

#include "platform/window/window_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace harness {
namespace {

// The widget under a client point, and the point in its coordinates.
QWidget* WidgetAt(HWND hWnd, QPoint client, QPoint* local) {
    QWidget* base = ClientWidget(hWnd);
    if (!base) return nullptr;
    // A point outside the client area goes to the client widget itself, with its coordinates kept,
    // as in a drag that leaves the window. Inside, a child at (10, 20) hit at client (15, 25)
    // receives (5, 5).
    QWidget* target = base->rect().contains(client) ? base->childAt(client) : nullptr;
    if (!target) target = base;
    *local = target->mapFrom(base, client);
    return target;
}

void SendMouse(HWND hWnd, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
    QPoint local;
    QWidget* target = WidgetAt(hWnd, QPoint(x, y), &local);
    if (!target) return;
    const QPoint global = target->mapToGlobal(local);
    QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(global), button, buttons, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

Qt::MouseButtons Without(Qt::MouseButtons buttons, Qt::MouseButton button) {
    return buttons & ~Qt::MouseButtons(button);
}

// The text a key event carries when the caller gives none. Control with a letter gives the control
// character whatever Shift says: Ctrl+C is 'C' - 'A' + 1 = 3. Control with another key gives no
// text.
QString DefaultText(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        QChar c(static_cast<char16_t>((shift ? 'A' : 'a') + (key - Qt::Key_A)));
        if (modifiers & Qt::ControlModifier) return QString(QChar(static_cast<char16_t>(key - Qt::Key_A + 1)));
        return QString(c);
    }
    if (modifiers & Qt::ControlModifier) return {};
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return "\r";
        case Qt::Key_Tab: return "\t";
        case Qt::Key_Backspace: return "\b";
        case Qt::Key_Escape: return "\x1b";
        case Qt::Key_Delete: return "\x7f";
        default: break;
    }
    // Qt key codes in this range equal their ASCII codes. Shift is not applied, so Shift+1 yields
    // "1", and a caller who wants "!" has to pass it as text.
    if (key >= 0x20 && key < 0x7F) return QString(QChar(static_cast<char16_t>(key)));
    return {};
}

QWidget* KeyWidget(HWND hWnd) {
    platform::Window* w = platform::FindWindowRecord(hWnd);
    if (!w) return nullptr;
    // The Qt focus when it lies inside this window, else the window's widget.
    QWidget* base = w->clientWidget ? w->clientWidget.data() : w->widget.data();
    // focusWidget() also works while the window is inactive, as it names the child that last took
    // focus within it. When the focus is the base widget itself the ancestor test fails, and the
    // base is returned below.
    if (QWidget* focus = base ? base->focusWidget() : nullptr; focus && base->isAncestorOf(focus)) return focus;
    return base;
}

void SendKey(HWND hWnd, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text,
             bool autoRepeat) {
    QWidget* target = KeyWidget(hWnd);
    if (!target) return;
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QCoreApplication::sendEvent(target, &event);
}

}  // namespace

void MousePress(HWND hWnd, int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    SendMouse(hWnd, QEvent::MouseButtonPress, x, y, button, button, modifiers);
}

void MouseRelease(HWND hWnd, int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // In Qt a release no longer lists the released button among those held, so the set sent here
    // is empty.
    SendMouse(hWnd, QEvent::MouseButtonRelease, x, y, button, Without(Qt::NoButton, button), modifiers);
}

void MouseDoubleClick(HWND hWnd, int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // Qt's order: press, release, double click, release.
    MousePress(hWnd, x, y, button, modifiers);
    MouseRelease(hWnd, x, y, button, modifiers);
    SendMouse(hWnd, QEvent::MouseButtonDblClick, x, y, button, button, modifiers);
    MouseRelease(hWnd, x, y, button, modifiers);
}

void MouseMove(HWND hWnd, int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // No single button causes a move, so the button is NoButton and a drag is expressed through
    // the held buttons alone.
    SendMouse(hWnd, QEvent::MouseMove, x, y, Qt::NoButton, buttons, modifiers);
}

void Click(HWND hWnd, int x, int y, Qt::MouseButton button) {
    MousePress(hWnd, x, y, button);
    MouseRelease(hWnd, x, y, button);
}

void KeyPress(HWND hWnd, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat) {
    // Only a null string asks for the default text. An empty but non-null one is sent as it is,
    // for a key that produces no character.
    SendKey(hWnd, QEvent::KeyPress, key, modifiers, text.isNull() ? DefaultText(key, modifiers) : text, autoRepeat);
}

void KeyRelease(HWND hWnd, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    SendKey(hWnd, QEvent::KeyRelease, key, modifiers, text.isNull() ? DefaultText(key, modifiers) : text, false);
}

void KeyClick(HWND hWnd, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    struct Modifier {
        Qt::KeyboardModifier flag;
        Qt::Key key;
    };
    // Modifiers go down in this order and come up in reverse, each event carrying those held
    // besides its own key. For Ctrl+Shift+A, Shift is pressed with none held, Control with Shift,
    // and A with both; then Control is released with Shift held, and Shift with none.
    const Modifier order[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers held;
    for (const Modifier& m : order) {
        if (!(modifiers & m.flag)) continue;
        SendKey(hWnd, QEvent::KeyPress, m.key, held, QString(""), false);
        held |= m.flag;
    }
    KeyPress(hWnd, key, modifiers, text);
    KeyRelease(hWnd, key, modifiers, text);
    for (auto it = std::rbegin(order); it != std::rend(order); ++it) {
        if (!(modifiers & it->flag)) continue;
        held &= ~Qt::KeyboardModifiers(it->flag);
        SendKey(hWnd, QEvent::KeyRelease, it->key, held, QString(""), false);
    }
}

// Each UTF-16 unit becomes a full key click. 'b' is Key_B alone, while 'B' is Key_B with Shift,
// which KeyClick also presses and releases. Characters outside printable ASCII, apart from line
// ends, go as Key_unknown and are carried by the text only.
void TypeText(HWND hWnd, const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers;
        if (u >= 'a' && u <= 'z')
            key = static_cast<Qt::Key>(Qt::Key_A + (u - 'a'));
        else if (u >= 'A' && u <= 'Z')
            key = static_cast<Qt::Key>(Qt::Key_A + (u - 'A')), modifiers = Qt::ShiftModifier;
        else if (u >= 0x20 && u < 0x7F)
            key = static_cast<Qt::Key>(u);
        else if (u == '\r' || u == '\n')
            key = Qt::Key_Return;
        KeyClick(hWnd, key, modifiers, key == Qt::Key_Return ? QString("\r") : QString(c));
    }
}

QImage SurfaceImage(HWND hWnd) {
    platform::Window* w = platform::FindWindowRecord(hWnd);
    // The deep copy keeps the result unchanged when the window paints again. An unknown window
    // gives a null image.
    return w ? w->surface.Image().copy() : QImage();
}

QString SavePng(const QImage& image, const QString& name) {
    // Without this variable nothing is written. An empty result means either that or a failed
    // save, so callers cannot tell the two apart.
    const QString folder = qEnvironmentVariable("ORVANE_TEST_OUTPUT");
    if (folder.isEmpty()) return {};
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + ".png");
    return image.save(path, "PNG") ? path : QString();
}

// Null for an unknown window and for one without a client widget. There is no fallback to the
// outer widget as in KeyWidget, so such a window can take keys but no mouse input.
QWidget* ClientWidget(HWND hWnd) {
    platform::Window* w = platform::FindWindowRecord(hWnd);
    return w ? w->clientWidget.data() : nullptr;
}

QWidget* OuterWidget(HWND hWnd) {
    platform::Window* w = platform::FindWindowRecord(hWnd);
    return w ? w->widget.data() : nullptr;
}

}  // namespace harness
