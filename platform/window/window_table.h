// Inside the window unit: making and forgetting window records, and the
// helpers the unit's files share.
#pragma once

#include "platform/window/window_record.h"

namespace platform {

// A new record with a fresh handle (nullptr when the handle table is full).
Window* NewWindowRecord();
// Releases the handle and deletes the record (its widgets must be gone).
void DeleteWindowRecord(HWND hWnd);
// Marks a widget as belonging to the window (WindowFromWidget).
void TagWidget(QWidget* widget, HWND hwnd);

// How a change of the client size is told: API calls send WM_SIZE at once,
// as Windows does; Qt's own geometry changes post it.
class ApiGeometryScope {
public:
    ApiGeometryScope();
    ~ApiGeometryScope();
    ApiGeometryScope(const ApiGeometryScope&) = delete;
    ApiGeometryScope& operator=(const ApiGeometryScope&) = delete;
    static bool Active();
};

// Lays out a frame (menu bar, client, scroll bars) for its current size.
void RelayoutFrame(Window& window);
// Brings the Surface and WM_SIZE up to date with the client widget's size;
// invalidates as the class asks (CS_HREDRAW / CS_VREDRAW) or the new part.
void SyncClientSize(Window& window);

// The window and all its ancestors are enabled (a disabled window gets no input).
bool AcceptsInput(HWND hWnd);
// The top-level window that holds the window.
HWND TopLevelOf(HWND hWnd);
// IsWindowVisible without the handle check.
bool IsShown(const Window& window);
// The class cursor of a window (0 when it has none).
HCURSOR ClassCursorOf(HWND hWnd);

// Adds to the update region (clipped to the client area); `erase` asks for
// WM_ERASEBKGND at BeginPaint.
void AddToUpdateRegion(Window& window, const QRegion& region, bool erase);

// The visible window under a screen point (deepest child), or 0.
HWND WindowFromScreenPoint(QPoint global);

}  // namespace platform
