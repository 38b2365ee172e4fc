// The Qt side of a window with a frame: a top-level window (caption and
// border come from the desktop), or a child window with a border or scroll
// bars. It holds, from top to bottom, an optional menu bar, the client
// widget, and the scroll bars with the corner square between them.
#pragma once

#include "platform/win16.h"

#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace platform {

class FrameWidget : public QWidget {
    Q_OBJECT
public:
    // `border` is drawn inside the widget (child windows with WS_BORDER).
    FrameWidget(HWND hwnd, QWidget* parent, int border);
    HWND Handle() const { return m_hwnd; }

    void SetClient(QWidget* client);
    void SetMenuBar(QWidget* menuBar);
    QWidget* MenuBar() const { return m_menuBar; }
    QScrollBar* Bar(int nBar) const { return nBar == SB_HORZ ? m_hbar : m_vbar; }
    void SetBarShown(int nBar, bool shown);
    bool BarShown(int nBar) const { return nBar == SB_HORZ ? m_hbarShown : m_vbarShown; }

    // Places the parts for the current size.
    void Relayout();
    // The frame size that gives the client area `client`.
    QSize FrameSizeForClient(QSize client) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int MenuHeightFor(int width) const;

    HWND m_hwnd;
    int m_border;
    QPointer<QWidget> m_client;
    QPointer<QWidget> m_menuBar;
    QScrollBar* m_hbar;
    QScrollBar* m_vbar;
    QWidget* m_corner;
    bool m_hbarShown = false;
    bool m_vbarShown = false;
};

// The width of a vertical bar and the height of a horizontal one.
constexpr int kScrollBarExtent = 17;

}  // namespace platform
