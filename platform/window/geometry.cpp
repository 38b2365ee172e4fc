// Client-area geometry: frames, sizes, WM_SIZE, and finding windows by place.
#include "platform/window/frame_widget.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_table.h"

#include <QGuiApplication>

namespace platform {
namespace {
// Scopes can nest, so this is a count and not a flag: the end of an inner scope leaves the outer
// one active.
int g_apiGeometryDepth = 0;
}  // namespace

ApiGeometryScope::ApiGeometryScope() { ++g_apiGeometryDepth; }
ApiGeometryScope::~ApiGeometryScope() { --g_apiGeometryDepth; }
bool ApiGeometryScope::Active() { return g_apiGeometryDepth > 0; }

void RelayoutFrame(Window& window) {
    if (auto* frame = qobject_cast<FrameWidget*>(window.widget.data())) frame->Relayout();
}

// Compares the client widget's size with the one last reported and does nothing when they agree,
// so it can be called after any change that might have touched the size.
void SyncClientSize(Window& window) {
    if (!window.clientWidget || window.destroying) return;
    const QSize size = window.clientWidget->size();
    if (size == window.reportedClientSize) return;
    const QSize old = window.reportedClientSize;
    // Recorded before any message goes out, so a nested call during WM_SIZE finds the size already
    // reported and stops.
    window.reportedClientSize = size;
    // A minimized window keeps its surface and update region, but WM_SIZE still tells the program.
    if (window.sizeState != SIZEICONIC) {
        const QSize previousSurface = window.surface.Size();
        window.surface.Resize(size);
        // What was invalid beyond the new client area is gone with it.
        window.updateRegion = window.updateRegion.intersected(QRect(QPoint(0, 0), window.surface.Size()));
        if (window.updateRegion.isEmpty()) window.eraseNeeded = false;
        const UINT cs = window.cls ? window.cls->wc.style : 0;
        const bool firstTime = !old.isValid();
        const bool redrawAll = firstTime || ((cs & CS_HREDRAW) && previousSurface.width() != size.width()) ||
                               ((cs & CS_VREDRAW) && previousSurface.height() != size.height());
        if (redrawAll) {
            AddToUpdateRegion(window, QRegion(QRect(QPoint(0, 0), size)), true);
        } else {
            // Only the newly uncovered part is invalidated: growing from 100 x 80 to 120 x 80 adds
            // the strip from x 100 to 119, and shrinking adds nothing.
            QRegion fresh =
                QRegion(QRect(QPoint(0, 0), size)).subtracted(QRegion(QRect(QPoint(0, 0), previousSurface)));
            if (!fresh.isEmpty()) AddToUpdateRegion(window, fresh, true);
        }
    }
    if (!window.created) return;  // CreateWindow sends the first WM_SIZE after WM_CREATE
    const LPARAM lParam = MAKELONG(size.width(), size.height());
    // A change made inside an ApiGeometryScope is sent, so the program has handled WM_SIZE before
    // the call returns; other changes, such as the user's, wait in the queue.
    if (ApiGeometryScope::Active())
        SendMessage(window.hwnd, WM_SIZE, static_cast<WPARAM>(window.sizeState), lParam);
    else
        PostToQueue(window.hwnd, WM_SIZE, static_cast<WPARAM>(window.sizeState), lParam);
}

void SetClientSize(Window& window, QSize size) {
    if (!window.widget) return;
    ApiGeometryScope scope;
    if (auto* frame = qobject_cast<FrameWidget*>(window.widget.data())) {
        frame->resize(frame->FrameSizeForClient(size));
        // Qt delays the resize event of a hidden widget, so the layout and the sync below are done
        // here as well. If the event already ran, the sync finds nothing new.
        frame->Relayout();
    } else if (window.clientWidget && window.clientWidget != window.widget) {
        // A widget of a built-in class with an inner client: keep the margin.
        QSize margin = window.widget->size() - window.clientWidget->size();
        // A widget of 100 x 60 around a client of 96 x 56 has a margin of 4 x 4, so a client of
        // 200 x 100 needs 204 x 104.
        window.widget->resize(size + margin);
    } else {
        window.widget->resize(size);
    }
    SyncClientSize(window);
}

void SetFrameMenuWidget(Window& window, QWidget* menuBar) {
    auto* frame = qobject_cast<FrameWidget*>(window.widget.data());
    if (!frame) return;
    ApiGeometryScope scope;
    frame->SetMenuBar(menuBar);
    SyncClientSize(window);
}

// One disabled or dying window on the way up to the top-level window blocks input for all below
// it. The walk stops there, so an owner's state does not count.
bool AcceptsInput(HWND hWnd) {
    for (Window* w = FindWindowRecord(hWnd); w; w = FindWindowRecord(w->parent)) {
        if (!w->enabled || w->destroying) return false;
        if (IsTopLevelWindow(*w)) break;
    }
    // For an unknown handle the loop never runs, and this makes the answer false.
    return FindWindowRecord(hWnd) != nullptr;
}

HWND TopLevelOf(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    while (w && !IsTopLevelWindow(*w)) {
        Window* parent = FindWindowRecord(w->parent);
        // With the parent's record gone, the topmost window still reachable is the answer.
        if (!parent) break;
        w = parent;
    }
    return w ? w->hwnd : 0;
}

bool IsShown(const Window& window) {
    for (const Window* w = &window; w; w = FindWindowRecord(w->parent)) {
        if (!w->visible) return false;
        if (IsTopLevelWindow(*w)) return true;
    }
    return true;
}

HCURSOR ClassCursorOf(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w && w->cls ? w->cls->wc.hCursor : 0;
}

namespace {

QRect ScreenRectOf(const QWidget* widget) {
    return widget ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
}

// Children later in the list count as lying on top, so the search runs backwards. The first child
// hit decides; when none is hit, the window itself is the answer. Disabled children are found too.
HWND DeepestChildAt(HWND hWnd, QPoint global) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return 0;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Window* child = FindWindowRecord(*it);
        if (!child || !child->visible || !child->widget) continue;
        if (ScreenRectOf(child->widget).contains(global)) return DeepestChildAt(child->hwnd, global);
    }
    return hWnd;
}

}  // namespace

HWND WindowFromScreenPoint(QPoint global) {
    std::vector<HWND> all = AllWindows();
    HWND active = GetActiveWindow();
    auto hit = [&](HWND h) {
        Window* w = FindWindowRecord(h);
        return w && IsTopLevelWindow(*w) && w->visible && w->widget && ScreenRectOf(w->widget).contains(global);
    };
    // The active window is tried first, as if in front of the others; the rest are tried from the
    // end of the list.
    if (active && hit(active)) return DeepestChildAt(active, global);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (hit(*it)) return DeepestChildAt(*it, global);
    return 0;
}

}  // namespace platform
