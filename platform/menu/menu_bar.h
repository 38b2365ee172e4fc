// The menu bar of a top-level window: our own widget, since Qt's QMenuBar
// cannot show command items on the bar, right-aligned items and highlights
// set by the program. It draws the window's current menu (Window::menu)
// fresh on every paint; its height (heightForWidth) follows the number of
// rows the items need at the bar's width.
#pragma once

#include "platform/win16.h"

#include <QWidget>
#include <vector>

namespace platform {

class MenuBarWidget : public QWidget {
    Q_OBJECT
public:
    MenuBarWidget(HWND hwnd, QWidget* parent);

    HWND Owner() const { return m_hwnd; }
    // The bar of a window, or nullptr.
    static MenuBarWidget* Of(HWND hwnd);

    // Recomputes the rows after the items changed; a new height is given to
    // the frame, which lays out the client area again.
    void Relayout();

    // Bar position under a point of the widget, or -1.
    int ItemAt(QPoint point) const;
    // The rectangle of the item at a bar position (empty when none).
    QRect ItemRect(int position) const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Slot {
        int position;
        QRect rect;
    };
    std::vector<Slot> Layout(int width, int* height) const;
    int LayoutWidth() const;
    int RowHeight() const;

    HWND m_hwnd;
    int m_pressed = -1;  // a command item held down with the mouse
};

}  // namespace platform
