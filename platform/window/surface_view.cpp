/*
 * Copies a window's backing image to the screen and hands its mouse events to PostMouseEvent. The
 * view holds only the window handle and looks the record up on each paint and resize, so it can
 * outlive the window and then paints white.
 */
#include "platform/window/surface_view.h"

#include "platform/window/mouse_input.h"
#include "platform/window/window_table.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

SurfaceView::SurfaceView(HWND hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);  // windows get the focus from SetFocus, not from clicks
    // Tells Qt not to clear the background, so paintEvent has to cover every exposed pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    // Exposure only shows the backing image again; it never invalidates.
    Window* window = FindWindowRecord(m_hwnd);
    QPainter painter(this);
    if (!window) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    const QImage& image = window->surface.Image();
    for (const QRect& r : event->region()) {
        painter.drawImage(r.topLeft(), image, r);
        // With an image 100 pixels wide, an exposed strip from x 80 to 119 gets image pixels up to
        // 99 and white from 100 on.
        QRect outside = r.intersected(QRect(QPoint(0, 0), image.size()));
        if (outside != r) {
            QRegion rest = QRegion(r).subtracted(QRegion(outside));
            for (const QRect& o : rest) painter.fillRect(o, Qt::white);
        }
    }
}

void SurfaceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A view that is not the window's client widget must not set the client size.
    if (Window* window = FindWindowRecord(m_hwnd); window && window->clientWidget == this) SyncClientSize(*window);
}

void SurfaceView::mousePressEvent(QMouseEvent* event) { PostMouseEvent(m_hwnd, this, event); }
void SurfaceView::mouseReleaseEvent(QMouseEvent* event) { PostMouseEvent(m_hwnd, this, event); }
void SurfaceView::mouseDoubleClickEvent(QMouseEvent* event) { PostMouseEvent(m_hwnd, this, event); }
void SurfaceView::mouseMoveEvent(QMouseEvent* event) { PostMouseEvent(m_hwnd, this, event); }

}  // namespace platform
