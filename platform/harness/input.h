// Test support: input for a window as real Qt events (they take the path
// that user input takes: Qt widget, the layer's event handlers, the queue);
// the pixels of a window's backing image.
#pragma once

#include "platform/win16.h"
#include "platform/window/input_state.h"  // platform::SetMousePresent

#include <QImage>
#include <QString>
#include <Qt>

class QWidget;

namespace harness {

// --- mouse, at a point of the window's client area -------------------------
// The event goes to the widget Qt would pick under that point (a child
// window's widget when one is there; the client widget for points outside).
void MousePress(HWND hWnd, int x, int y, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void MouseRelease(HWND hWnd, int x, int y, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void MouseDoubleClick(HWND hWnd, int x, int y, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void MouseMove(HWND hWnd, int x, int y, Qt::MouseButtons buttons = Qt::NoButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Press and release at one point.
void Click(HWND hWnd, int x, int y, Qt::MouseButton button = Qt::LeftButton);

// --- keys, to the window's widget (for a control: the Qt control) ------------
// `text` defaults to what the key types on a US keyboard.
void KeyPress(HWND hWnd, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString(),
              bool autoRepeat = false);
void KeyRelease(HWND hWnd, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString& text = QString());
// Modifier presses, the key press and release, modifier releases.
void KeyClick(HWND hWnd, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = QString());
// One key click per character (characters without a key of their own are
// typed as Qt::Key_unknown with the character as text).
void TypeText(HWND hWnd, const QString& text);

// --- pixels -----------------------------------------------------------------
// A copy of the window's backing image (null when the handle is stale).
QImage SurfaceImage(HWND hWnd);
// Saves the image as <name>.png in $ORVANE_TEST_OUTPUT (made when missing);
// returns the path, or an empty string when the variable is not set.
QString SavePng(const QImage& image, const QString& name);

// The Qt widgets of a window (nullptr when the handle is stale).
QWidget* ClientWidget(HWND hWnd);
QWidget* OuterWidget(HWND hWnd);

}  // namespace harness
