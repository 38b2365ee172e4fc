// The window table: one record per window handle, shared by the units that
// implement windows, menus, dialogs, controls and device contexts.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/win16.h"

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Window;

struct ScrollBarState {
    int min = 0;
    int max = 0;  // a range of 0..0 hides the bar
    int pos = 0;
};

// Behaviour of a built-in class (BUTTON, EDIT, LISTBOX, STATIC, the dialog
// class): it makes the Qt widget of a new window. Program classes have no
// factory: their windows get a FrameWidget or ChildWidget with a backing
// image that shows the window's Surface.
using WidgetFactory = std::function<QWidget*(Window& window, QWidget* parentWidget)>;

struct WindowClassRecord {
    std::string name;  // compared case-insensitively
    WNDCLASS wc{};     // lpszMenuName/lpszClassName point into the strings below
    std::string menuName;
    WidgetFactory createWidget;  // empty for program classes
};

// Per-control state owned by the built-in class that made the control.
struct ControlState {
    virtual ~ControlState() = default;
};

struct Window {
    HWND hwnd = 0;
    WindowClassRecord* cls = nullptr;
    WNDPROC proc = nullptr;  // the current procedure; subclassing replaces it
    HWND parent = 0;         // the parent of a WS_CHILD window
    HWND owner = 0;          // the owner of a top-level popup or dialog
    DWORD style = 0;
    int id = 0;      // child id (the hMenu argument of CreateWindow)
    HMENU menu = 0;  // a top-level window's menu bar
    HINSTANCE instance = 0;
    std::string text;  // code page 1252
    bool enabled = true;
    bool visible = false;
    bool destroying = false;

    // Qt side. `widget` is the outermost widget (the frame of a top-level
    // window); `clientWidget` covers the client area. Both belong to Qt's
    // parent chain and are deleted by DestroyWindow.
    QPointer<QWidget> widget;
    QPointer<QWidget> clientWidget;

    // The client area's pixels and the part that needs WM_PAINT.
    Surface surface;
    QRegion updateRegion;
    bool eraseNeeded = false;

    ScrollBarState hscroll;
    ScrollBarState vscroll;

    std::map<int, LONG> longs;              // window longs by index (DWL_MSGRESULT, DWL_USER, ...)
    std::unique_ptr<ControlState> control;  // state of a built-in class
    std::vector<HWND> children;             // in creation order (also the dialog tab order)

    // Kept by the window unit.
    FARPROC procToken = nullptr;       // the token GetWindowLong(GWL_WNDPROC) hands out for `proc`
    int sizeState = SIZENORMAL;        // SIZENORMAL, SIZEICONIC or SIZEFULLSCREEN
    QSize reportedClientSize{-1, -1};  // the client size last told with WM_SIZE
    QRect normalGeometry;              // frame geometry to go back to after minimise/maximise
    bool created = false;              // WM_CREATE has returned
};

// The record of a live window, or nullptr.
Window* FindWindowRecord(HWND hWnd);
// The window whose widget (or client widget) this is, or 0.
HWND WindowFromWidget(const QWidget* widget);

// Registers a built-in class (called once by the unit that implements it).
void RegisterBuiltinClass(const char* name, UINT style, WNDPROC proc, WidgetFactory factory);
WindowClassRecord* FindClassRecord(LPCSTR name);

// Sizes and positions the frame of a top-level window so that its client
// area has the given size in pixels (used by dialogs, which are laid out from
// dialog units).
void SetClientSize(Window& window, QSize size);

// Puts a menu bar widget at the top of a top-level window's frame (nullptr
// removes it). The menu unit owns the widget's contents.
void SetFrameMenuWidget(Window& window, QWidget* menuBar);

// The window whose widget is this one or the nearest ancestor of it that
// belongs to a window, or 0 (the focused part of a compound Qt control maps
// to the control).
HWND WindowFromWidgetOrAncestor(const QWidget* widget);

// Live windows in creation order (parents come before their children).
std::vector<HWND> AllWindows();

inline bool IsTopLevelWindow(const Window& window) { return (window.style & WS_CHILD) == 0; }

}  // namespace platform
