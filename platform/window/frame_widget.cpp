/*
 * Arranges a framed window's menu bar, client widget and scroll bars by hand, without a Qt layout,
 * and passes what Qt reports about the frame on to the window record. A change of parts or size
 * ends in Relayout, which sets the client widget's geometry. SyncClientSize reads that geometry,
 * so the event handlers here call it after the layout. The record is looked up by handle each
 * time, and a handler that finds none skips that step.
 */
#include "platform/window/frame_widget.h"

#include "platform/window/message_queue.h"
#include "platform/window/window_table.h"

#include <QCloseEvent>
#include <QPainter>

namespace platform {

FrameWidget::FrameWidget(HWND hwnd, QWidget* parent, int border) : QWidget(parent), m_hwnd(hwnd), m_border(border) {
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {m_hbar, m_vbar}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setContextMenuPolicy(Qt::NoContextMenu);
        bar->hide();
    }
    m_corner = new QWidget(this);
    m_corner->setAutoFillBackground(true);
    m_corner->setBackgroundRole(QPalette::Window);
    m_corner->hide();
}

void FrameWidget::SetClient(QWidget* client) {
    m_client = client;
    // In Qt, setParent hides a widget even when the parent stays the same, so it is called only
    // for a real change.
    if (client && client->parentWidget() != this) client->setParent(this);
    Relayout();
}

void FrameWidget::SetMenuBar(QWidget* menuBar) {
    // The old bar is only hidden: it is not deleted and stays a child of the frame.
    if (m_menuBar && m_menuBar != menuBar) m_menuBar->hide();
    m_menuBar = menuBar;
    if (menuBar) {
        if (menuBar->parentWidget() != this) menuBar->setParent(this);
        menuBar->show();
    }
    Relayout();
}

void FrameWidget::SetBarShown(int nBar, bool shown) {
    (nBar == SB_HORZ ? m_hbarShown : m_vbarShown) = shown;
    Relayout();
}

// A menu bar that wraps needs more height when it is narrow, hence the width. Qt uses -1 for "no
// value", which the lower bound of 0 absorbs.
int FrameWidget::MenuHeightFor(int width) const {
    if (!m_menuBar) return 0;
    if (m_menuBar->hasHeightForWidth()) return std::max(0, m_menuBar->heightForWidth(width));
    return std::max({0, m_menuBar->sizeHint().height(), m_menuBar->minimumHeight()});
}

// For a 200 x 100 frame with border 1, both bars and no menu, inner is 198, cw is 181 and ch is
// 81. The vertical bar starts at x 182, the horizontal one at y 82, and the corner at both.
void FrameWidget::Relayout() {
    const int b = m_border;
    const int inner = std::max(0, width() - 2 * b);
    int top = b;
    if (m_menuBar) {
        int mh = MenuHeightFor(inner);
        m_menuBar->setGeometry(b, top, inner, mh);
        top += mh;
    }
    const int vbar = m_vbarShown ? kScrollBarExtent : 0;
    const int hbar = m_hbarShown ? kScrollBarExtent : 0;
    const int cw = std::max(0, inner - vbar);
    const int ch = std::max(0, height() - b - top - hbar);
    if (m_client) m_client->setGeometry(b, top, cw, ch);
    m_vbar->setGeometry(b + cw, top, kScrollBarExtent, ch);
    m_hbar->setGeometry(b, top + ch, cw, kScrollBarExtent);
    m_corner->setGeometry(b + cw, top + ch, kScrollBarExtent, kScrollBarExtent);
    m_vbar->setVisible(m_vbarShown);
    m_hbar->setVisible(m_hbarShown);
    m_corner->setVisible(m_vbarShown && m_hbarShown);
}

// The reverse of Relayout: a client of 181 x 81 with both bars and border 1 gives 200 x 100 again.
// The menu is measured at the inner width, because its height can depend on it.
QSize FrameWidget::FrameSizeForClient(QSize client) const {
    const int b = m_border;
    const int vbar = m_vbarShown ? kScrollBarExtent : 0;
    const int hbar = m_hbarShown ? kScrollBarExtent : 0;
    const int inner = client.width() + vbar;
    return {inner + 2 * b, client.height() + hbar + MenuHeightFor(inner) + 2 * b};
}

void FrameWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
    if (Window* window = FindWindowRecord(m_hwnd)) SyncClientSize(*window);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The program decides: the close box is a WM_CLOSE like any other.
    event->ignore();
    // Posting lets the window procedure run from the message queue and not inside Qt's close
    // event.
    if (FindWindowRecord(m_hwnd)) PostToQueue(m_hwnd, WM_CLOSE, 0, 0);
}

void FrameWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    Window* window = FindWindowRecord(m_hwnd);
    if (!window) return;
    int state = isMinimized() ? SIZEICONIC : isMaximized() ? SIZEFULLSCREEN : SIZENORMAL;
    if (state == window->sizeState) return;
    window->sizeState = state;
    // The invalid size differs from any real one, so SyncClientSize goes on even if the client
    // size is unchanged.
    window->reportedClientSize = QSize(-1, -1);  // tell the new state with the next WM_SIZE
    SyncClientSize(*window);
}

void FrameWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (m_border <= 0) return;
    QPainter painter(this);
    // With a pen, drawRect would paint an outline beyond the given width and height.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const int b = m_border;
    painter.drawRect(0, 0, width(), b);
    painter.drawRect(0, height() - b, width(), b);
    painter.drawRect(0, 0, b, height());
    painter.drawRect(width() - b, 0, b, height());
}

bool FrameWidget::event(QEvent* event) {
    // A menu bar whose contents changed asks for a new layout.
    if (event->type() == QEvent::LayoutRequest) {
        // The client can change size here while the frame does not, so no resizeEvent would report
        // it.
        Relayout();
        if (Window* window = FindWindowRecord(m_hwnd)) SyncClientSize(*window);
    }
    return QWidget::event(event);
}

}  // namespace platform
