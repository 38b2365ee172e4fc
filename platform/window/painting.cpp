// Update regions, WM_PAINT and BeginPaint/EndPaint.
#include "platform/core/trace.h"
#include "platform/window/queue_sources.h"
#include "platform/window/window_dc.h"
#include "platform/window/window_table.h"

#include <QPainter>

namespace platform {
namespace {

QRect ClientRectOf(const Window& w) { return QRect(QPoint(0, 0), w.surface.Size()); }

// Right and bottom are exclusive: {10, 20, 30, 50} becomes 20 wide and 30 high. An empty or
// inverted RECT becomes the null QRect, which callers test with isEmpty() or which adds nothing to
// a region.
QRect FromRECT(const RECT& r) {
    if (r.right <= r.left || r.bottom <= r.top) return QRect();
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Adds width and height to the origin because QRect::right() and bottom() name the last pixel
// inside, one less than a RECT's exclusive edge.
void ToRECT(const QRect& q, RECT* r) {
    if (q.isEmpty()) {
        r->left = r->top = r->right = r->bottom = 0;
        return;
    }
    r->left = static_cast<INT16>(q.left());
    r->top = static_cast<INT16>(q.top());
    r->right = static_cast<INT16>(q.left() + q.width());
    r->bottom = static_cast<INT16>(q.top() + q.height());
}

const char* ClassOf(const Window* w) { return w && w->cls ? w->cls->name.c_str() : nullptr; }

// A clip for a DC that draws nothing (an empty region would mean "all").
QRegion NothingClip() { return QRegion(QRect(-4, -4, 1, 1)); }

}  // namespace

// Clips to the client area, so a region wholly outside it leaves no trace, not even the erase
// request. `erase` can only set the flag: a later call without it keeps an earlier request alive.
void AddToUpdateRegion(Window& window, const QRegion& region, bool erase) {
    QRegion clipped = region.intersected(ClientRectOf(window));
    if (clipped.isEmpty()) return;
    window.updateRegion = window.updateRegion.united(clipped);
    if (erase) window.eraseNeeded = true;
}

// Only reports the message. The update region stays as it is, so the same window is found again
// until BeginPaint or ValidateRect empties the region.
bool FindPaintMessage(HWND hWnd, MSG* msg) {
    for (HWND h : AllWindows()) {
        if (hWnd && h != hWnd) continue;
        Window* w = FindWindowRecord(h);
        if (!w || w->destroying || w->updateRegion.isEmpty() || !IsShown(*w)) continue;
        *msg = MSG{};
        msg->hwnd = h;
        msg->message = WM_PAINT;
        return true;
    }
    return false;
}

}  // namespace platform

using namespace platform;

void InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return;
    if (trace::On(trace::kPaint)) trace::WritePaint("InvalidateRect", hWnd, ClassOf(w), 0, lpRect, bErase);
    QRect area = lpRect ? FromRECT(*lpRect) : ClientRectOf(*w);
    // A null lpRect means the whole client area, but an empty rectangle invalidates nothing.
    if (area.isEmpty()) return;
    AddToUpdateRegion(*w, QRegion(area), bErase != FALSE);
}

void ValidateRect(HWND hWnd, const RECT* lpRect) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return;
    if (trace::On(trace::kPaint)) trace::WritePaint("ValidateRect", hWnd, ClassOf(w), 0, lpRect, -1);
    if (lpRect)
        w->updateRegion = w->updateRegion.subtracted(QRegion(FromRECT(*lpRect)));
    else
        w->updateRegion = QRegion();
    // A pending erase lasts as long as some of the region does; validating only a part keeps it.
    if (w->updateRegion.isEmpty()) w->eraseNeeded = false;
}

// Sends WM_PAINT straight to the window procedure, ahead of anything queued, so painting is
// finished on return. With nothing to update, or a window that is not shown, no message is sent.
void UpdateWindow(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    if (!w || w->updateRegion.isEmpty() || !IsShown(*w)) return;
    SendMessage(hWnd, WM_PAINT, 0, 0);
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return FALSE;
    QRect bounds = w->updateRegion.boundingRect();
    if (lpRect) ToRECT(bounds, lpRect);
    if (bErase && w->eraseNeeded && !bounds.isEmpty()) {
        // Cleared before the send, so a BeginPaint that follows does not erase a second time
        // unless something new asks for it. The update region itself is kept; this call does not
        // validate.
        w->eraseNeeded = false;
        HDC hdc = CreateWindowDC(hWnd, w->updateRegion);
        if (hdc) {
            SendMessage(hWnd, WM_ERASEBKGND, hdc, 0);
            FreeWindowDC(hdc);
        }
    }
    return bounds.isEmpty() ? FALSE : TRUE;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    Window* w = FindWindowRecord(hWnd);
    if (!w || !lpPaint) return 0;
    *lpPaint = PAINTSTRUCT{};
    // The region and flag are taken and cleared before any message is sent. Whatever the program
    // invalidates while erasing or painting then collects in a fresh region and leads to another
    // WM_PAINT, instead of being wiped out at the end.
    const QRegion region = w->updateRegion;
    const bool erase = w->eraseNeeded;
    w->updateRegion = QRegion();
    w->eraseNeeded = false;

    HDC hdc = CreateWindowDC(hWnd, region.isEmpty() ? NothingClip() : region);
    if (!hdc) return 0;
    lpPaint->hdc = hdc;
    ToRECT(region.boundingRect(), &lpPaint->rcPaint);
    lpPaint->fErase = TRUE;  // the program must erase unless WM_ERASEBKGND did
    // fErase stays TRUE only when an erase was pending and the WM_ERASEBKGND handler returned 0.
    if (erase && !region.isEmpty()) {
        if (SendMessage(hWnd, WM_ERASEBKGND, hdc, 0)) lpPaint->fErase = FALSE;
    } else {
        lpPaint->fErase = FALSE;
    }
    if (trace::On(trace::kPaint))
        trace::WritePaint("BeginPaint", hWnd, ClassOf(w), hdc, &lpPaint->rcPaint, lpPaint->fErase);
    return hdc;
}

void EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    if (trace::On(trace::kPaint) && lpPaint)
        trace::WritePaint("EndPaint", hWnd, ClassOf(FindWindowRecord(hWnd)), lpPaint->hdc, &lpPaint->rcPaint, -1);
    // Freeing the DC is what flushes the drawn areas to the window. The update region needs no
    // care here, as BeginPaint already emptied it.
    if (lpPaint && lpPaint->hdc) FreeWindowDC(lpPaint->hdc);
}

void ScrollWindow(HWND hWnd, int dx, int dy, const RECT* lpRect, const RECT* lpClipRect) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return;
    const QRect client = ClientRectOf(*w);
    QRect area = lpRect ? FromRECT(*lpRect).intersected(client) : client;
    if (lpClipRect) area = area.intersected(FromRECT(*lpClipRect));
    if (area.isEmpty()) return;

    // Pixels move inside `area`; what is left uncovered needs painting.
    QImage& image = w->surface.Image();
    // The part of `area` that receives moved pixels. For an area covering x 0 to 99 and dx = 10,
    // dest covers 10 to 99, its pixels come from 0 to 89, and 0 to 9 is left to paint. A shift as
    // large as the area leaves dest empty, and all of it is invalidated.
    const QRect dest = area.translated(dx, dy).intersected(area);
    if (!dest.isEmpty()) {
        // A separate copy, since source and destination overlap in the same image.
        QImage moved = image.copy(dest.translated(-dx, -dy));
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(dest.topLeft(), moved);
    }
    w->surface.MarkDirty(area);

    // The pending update region moves with the pixels.
    QRegion inside = w->updateRegion.intersected(area);
    // Pending parts outside `area` stay where they are; parts shifted beyond its edge are dropped.
    w->updateRegion = w->updateRegion.subtracted(area).united(inside.translated(dx, dy).intersected(area));
    AddToUpdateRegion(*w, QRegion(area).subtracted(QRegion(dest)), true);

    if (!lpRect) {
        // Scrolling the whole client area moves the child windows too.
        for (HWND child : w->children) {
            Window* c = FindWindowRecord(child);
            if (c && c->widget) c->widget->move(c->widget->pos() + QPoint(dx, dy));
        }
    }
}
