// A widget that shows a window's Surface (its persistent backing image) and
// turns Qt mouse input into posted Windows messages for that window. Used for
// the client area of program windows and for controls that the program draws
// into (static frames used as sample areas).
#pragma once

#include "platform/win16.h"

#include <QWidget>

namespace platform {

class SurfaceView : public QWidget {
    Q_OBJECT
public:
    SurfaceView(HWND hwnd, QWidget* parent);
    HWND Handle() const { return m_hwnd; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    HWND m_hwnd;
};

}  // namespace platform
