// CreateWindow and DestroyWindow.
#include "platform/core/codepage.h"
#include "platform/menu/system_menu.h"
#include "platform/window/frame_widget.h"
#include "platform/window/input_state.h"
#include "platform/window/pointer_params.h"
#include "platform/window/queue_sources.h"
#include "platform/window/scroll_bars.h"
#include "platform/window/surface_view.h"
#include "platform/window/window_table.h"

#include "platform/resource/icons.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

namespace platform {
namespace {

// Without a primary screen, placement still works, on an assumed 800 by 600 area.
QRect AvailableScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// Where a new top-level window goes. Windows cascades CW_USEDEFAULT windows;
// one default place is enough for a program with one main window.
QRect TopLevelGeometry(int x, int y, int width, int height) {
    const QRect screen = AvailableScreen();
    QPoint pos(x, y);
    // A default x alone decides: y is then ignored. A 1600 by 800 area at (0, 0) gives (100, 50).
    if (x == CW_USEDEFAULT) pos = screen.topLeft() + QPoint(screen.width() / 16, screen.height() / 16);
    QSize size(width, height);
    // A default width replaces the height too, whatever was passed; a default height replaces only
    // itself.
    if (width == CW_USEDEFAULT)
        size = QSize(screen.width() * 3 / 4, screen.height() * 3 / 4);
    else if (height == CW_USEDEFAULT)
        size.setHeight(screen.height() * 3 / 4);
    // Zero and negative sizes become 1 here, while CreateWindow lets a child shrink to 0.
    return QRect(pos, size.expandedTo(QSize(1, 1)));
}

int Coord(int v) { return v == CW_USEDEFAULT ? 0 : v; }

// Picks one of three forms: the class's own widget, a bare view for a child without border or
// bars, or a frame around a view. A class factory that gives nothing leaves w.widget null, which
// CreateWindow treats as failure.
void MakeWidgets(Window& w, Window* parent, const QRect& childGeometry) {
    const bool child = !IsTopLevelWindow(w);
    QWidget* parentWidget =
        child ? parent->clientWidget.data() : (parent && parent->widget ? parent->widget->window() : nullptr);
    if (w.cls->createWidget) {
        QWidget* widget = w.cls->createWidget(w, parentWidget);
        w.widget = widget;
        // The factory may have set a separate client widget itself; only otherwise does one widget
        // serve as both.
        if (!w.clientWidget) w.clientWidget = widget;
    } else if (child && !(w.style & (WS_BORDER | WS_HSCROLL | WS_VSCROLL))) {
        auto* view = new SurfaceView(w.hwnd, parentWidget);
        w.widget = view;
        w.clientWidget = view;
    } else {
        // A top-level frame gets no Qt parent even when it has an owner, so deleting the owner's
        // widget does not delete it; DestroyWindow takes owned windows down itself.
        auto* frame = new FrameWidget(w.hwnd, child ? parentWidget : nullptr, child && (w.style & WS_BORDER) ? 1 : 0);
        if (child) frame->hide();
        auto* view = new SurfaceView(w.hwnd, frame);
        frame->SetClient(view);
        w.widget = frame;
        w.clientWidget = view;
        ConnectScrollBars(w.hwnd, frame);
    }
    TagWidget(w.widget, w.hwnd);
    TagWidget(w.clientWidget, w.hwnd);
    if (!w.widget) return;

    if (child) {
        w.widget->setGeometry(childGeometry);
        // An explicitly hidden child stays hidden when Qt shows its parent, until ShowWindow is
        // called for it.
        w.widget->hide();
    }
    // A widget from the class's factory keeps its own cursor, unless its client part is a
    // SurfaceView.
    if (!w.cls->createWidget || qobject_cast<SurfaceView*>(w.clientWidget.data()))
        w.clientWidget->setCursor(QtCursorOf(w.cls->wc.hCursor));
    if (IsTopLevelWindow(w)) {
        w.widget->setWindowTitle(AnsiToQString(w.text));
        // The class's icon is the one task bars and window lists show.
        const QImage icon = IconImage(w.cls->wc.hIcon);
        if (!icon.isNull()) w.widget->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }

    const HWND hwnd = w.hwnd;
    // Captures the handle, not the record, and looks it up on each call, so a repaint request
    // never follows a stale reference.
    w.surface.SetDirtyHandler([hwnd](const QRect& rect) {
        if (Window* window = FindWindowRecord(hwnd); window && window->clientWidget) window->clientWidget->update(rect);
    });
}

// WM_DESTROY reaches a window before its children, which still exist then,
// as Windows documents.
void SendDestroyMessages(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return;
    SendMessage(hWnd, WM_DESTROY, 0, 0);
    // The handler may have removed the window, so the pointer from before the message can't be
    // used.
    w = FindWindowRecord(hWnd);
    if (!w) return;
    // Works on a copy, since handlers may add or remove children during the walk.
    std::vector<HWND> children = w->children;
    for (HWND child : children) SendDestroyMessages(child);
}

// Flags the whole tree before the first WM_DESTROY, so a handler that calls DestroyWindow on a
// window in it gets FALSE instead of starting a second teardown.
void MarkDestroying(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return;
    w->destroying = true;
    for (HWND child : w->children) MarkDestroying(child);
}

// Forgets the records, children first.
void ForgetTree(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return;
    // Each child's call erases it from this window's list, so the loop needs a copy.
    std::vector<HWND> children = w->children;
    for (HWND child : children) ForgetTree(child);
    KillTimersOf(hWnd);
    ReleaseWindowMenus(hWnd);  // its bar menu and system-menu copy go with it
    RemoveQueuedMessagesFor(hWnd);
    ForgetInputWindow(hWnd);
    if (Window* parent = FindWindowRecord(w->parent)) std::erase(parent->children, hWnd);
    w->surface.SetDirtyHandler(nullptr);
    DeleteWindowRecord(hWnd);
}

}  // namespace
}  // namespace platform

using namespace platform;

HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                  HWND hwndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpCreateParams) {
    WindowClassRecord* cls = FindClassRecord(lpszClassName);
    if (!cls) return 0;
    const bool child = (dwStyle & WS_CHILD) != 0;
    Window* parent = FindWindowRecord(hwndParent);
    // A child needs a live parent; another window may have none, but a nonzero handle must be
    // valid.
    if ((child && !parent) || (hwndParent && !parent)) return 0;

    Window* w = NewWindowRecord();
    if (!w) return 0;
    const HWND hwnd = w->hwnd;
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    // WS_VISIBLE is held back until ShowWindow at the end; WM_CREATE still sees it in cs.style.
    w->style = dwStyle & ~WS_VISIBLE;
    w->instance = hInstance;
    w->text = lpszWindowName ? lpszWindowName : "";
    w->enabled = (dwStyle & WS_DISABLED) == 0;
    if (dwStyle & WS_HSCROLL) w->hscroll.max = 100;  // Windows' initial range of a window's bars
    if (dwStyle & WS_VSCROLL) w->vscroll.max = 100;
    if (child) {
        w->parent = hwndParent;
        // For a child, hMenu carries its id, which is why the menu step below skips children.
        w->id = hMenu;
        parent->children.push_back(hwnd);
    } else {
        // Passing a control's handle makes the top-level window around it the owner.
        w->owner = hwndParent ? TopLevelOf(hwndParent) : 0;
    }

    QRect geometry = child ? QRect(Coord(x), Coord(y), std::max(0, Coord(nWidth)), std::max(0, Coord(nHeight)))
                           : TopLevelGeometry(x, y, nWidth, nHeight);
    MakeWidgets(*w, parent, geometry);
    if (!w->widget) {
        // The handle leaves the parent's list before the record goes, or the parent would keep a
        // dead child.
        if (parent) std::erase(parent->children, hwnd);
        DeleteWindowRecord(hwnd);
        return 0;
    }
    if (!child) {
        w->widget->move(geometry.topLeft());
        w->widget->resize(geometry.size());
        w->normalGeometry = geometry;
    }
    ShowScrollState(*w, SB_HORZ);
    ShowScrollState(*w, SB_VERT);
    RelayoutFrame(*w);
    SyncClientSize(*w);

    // The menu bar exists before WM_CREATE, as on Windows.
    if (!child) {
        HMENU menu = hMenu;
        // A menu passed by the caller wins over the class's own.
        if (!menu && cls->wc.lpszMenuName)
            menu = LoadMenu(hInstance ? hInstance : cls->wc.hInstance, cls->wc.lpszMenuName);
        if (menu) SetMenu(hwnd, menu);
    }

    CREATESTRUCT cs{};
    cs.lpCreateParams = lpCreateParams;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hwndParent;
    // Position and size come from the worked-out geometry, not from the raw arguments.
    cs.cx = geometry.width();
    cs.cy = geometry.height();
    cs.x = geometry.x();
    cs.y = geometry.y();
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    LRESULT result = SendMessage(hwnd, WM_CREATE, 0, PointerToParam(&cs));
    // The WM_CREATE handler may have destroyed the window, so the record is fetched anew.
    w = FindWindowRecord(hwnd);
    if (!w || w->destroying) return 0;  // destroyed while being created
    // The window's procedure refused creation; the normal teardown runs, so it still gets
    // WM_DESTROY.
    if (result == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    w->created = true;
    {
        ApiGeometryScope scope;
        // A negative width or height would turn into a large number once packed into 16 bits.
        QSize client = w->reportedClientSize.expandedTo(QSize(0, 0));
        SendMessage(hwnd, WM_SIZE, SIZENORMAL, MAKELONG(client.width(), client.height()));
        if (!FindWindowRecord(hwnd)) return 0;
        POINT origin{0, 0};
        if (child) {
            origin.x = static_cast<INT16>(geometry.x());
            origin.y = static_cast<INT16>(geometry.y());
        } else {
            // A top-level window reports where its client area starts on the screen, not the
            // corner of its frame.
            ClientToScreen(hwnd, &origin);
        }
        SendMessage(hwnd, WM_MOVE, 0, MAKELONG(origin.x, origin.y));
        if (!FindWindowRecord(hwnd)) return 0;
    }
    if (dwStyle & WS_VISIBLE) {
        // Maximized wins when both style bits are set.
        int show = (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (dwStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
        ShowWindow(hwnd, show);
    }
    // Showing the window can run its handlers too, so the handle is returned only if the record
    // survived.
    return FindWindowRecord(hwnd) ? hwnd : 0;
}

BOOL DestroyWindow(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    if (!w || w->destroying) return FALSE;

    // Owned popups (modeless dialogs, message boxes) go first.
    if (IsTopLevelWindow(*w)) {
        for (HWND other : AllWindows()) {
            // Destroying one popup can take others with it, hence a fresh lookup for each handle.
            Window* o = FindWindowRecord(other);
            if (o && o->owner == hWnd && IsTopLevelWindow(*o) && !o->destroying) DestroyWindow(other);
        }
    }
    // Handlers of the popups may have destroyed this window in the meantime.
    w = FindWindowRecord(hWnd);
    if (!w || w->destroying) return FALSE;

    // Hidden first, so nothing shows half-destroyed; then WM_DESTROY.
    QPointer<QWidget> widget = w->widget;
    if (widget) widget->hide();
    w->visible = false;
    MarkDestroying(hWnd);
    ForgetInputWindow(hWnd);
    SendDestroyMessages(hWnd);

    // The records go before the widget, so whatever Qt triggers during the delete finds no window
    // behind the handle.
    ForgetTree(hWnd);
    delete widget.data();  // the client widget and children's widgets go with it
    return TRUE;
}

BOOL IsWindow(HWND hWnd) { return FindWindowRecord(hWnd) ? TRUE : FALSE; }
