// The logical-to-device transformation of a device context: mapping mode,
// window and viewport origins and extents. Every conversion between logical
// and device space goes through here.
//
// Scaling rounds as MulDiv does: to the nearest integer, halves away from
// zero. device = MulDiv(logical - windowOrg, viewportExt, windowExt) + viewportOrg.
#pragma once

#include "platform/win16.h"

#include <QPoint>
#include <QRect>

namespace platform {

// a * b / c rounded to nearest, halves away from zero (0 when c is 0).
// Inline: every point of every call is mapped through it.
inline int MulDivRound(int a, int b, int c) {
    if (c == 0 || a == 0) return 0;
    if (b == c) return a;  // MM_TEXT and equal extents: the identity
    long long num = static_cast<long long>(a) * b;
    long long den = c;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const long long q = ((num < 0 ? -num : num) * 2 + den) / (2 * den);
    return static_cast<int>(num < 0 ? -q : q);
}

class Mapping {
public:
    int Mode() const { return m_mode; }
    // Sets the mode; the fixed modes take their extents from the device's
    // resolution (pixels per inch).
    void SetMode(int mode, int dpiX, int dpiY);
    // A device drawn smaller or larger than its resolution says: the fixed
    // modes map xNum/xDen and yNum/yDen of the usual pixels to a logical
    // unit (a picture made at its own size rather than scaled afterwards).
    // Takes effect at the next SetMode; all four positive.
    void SetScale(int xNum, int xDen, int yNum, int yDen);

    QPoint WindowOrg() const { return m_windowOrg; }
    QPoint ViewportOrg() const { return m_viewportOrg; }
    QSize WindowExt() const { return m_windowExt; }
    QSize ViewportExt() const { return m_viewportExt; }
    void SetWindowOrg(QPoint p) {
        m_windowOrg = p;
        Forget();
    }
    void SetViewportOrg(QPoint p) {
        m_viewportOrg = p;
        Forget();
    }
    // Only take effect in MM_ISOTROPIC and MM_ANISOTROPIC; return false otherwise.
    bool SetWindowExt(QSize ext);
    bool SetViewportExt(QSize ext);

    // The last point mapped is kept: a chain of lines maps each joint twice.
    QPoint ToDevice(QPoint logical) const {
        if (m_lastValid && logical == m_lastLogical) return m_lastDevice;
        m_lastLogical = logical;
        m_lastDevice = QPoint(ToDeviceX(logical.x() - m_windowOrg.x()) + m_viewportOrg.x(),
                              ToDeviceY(logical.y() - m_windowOrg.y()) + m_viewportOrg.y());
        m_lastValid = true;
        return m_lastDevice;
    }
    QPoint ToLogical(QPoint device) const;
    // Lengths (no origins; the sign follows the axis direction).
    int ToDeviceX(int dx) const { return MulDivRound(dx, m_viewportExt.width(), m_windowExt.width()); }
    int ToDeviceY(int dy) const { return MulDivRound(dy, m_viewportExt.height(), m_windowExt.height()); }
    int ToLogicalX(int dx) const { return MulDivRound(dx, m_windowExt.width(), m_viewportExt.width()); }
    int ToLogicalY(int dy) const { return MulDivRound(dy, m_windowExt.height(), m_viewportExt.height()); }
    // Absolute lengths, for pen widths and font heights.
    int DeviceWidth(int logical) const;
    // DeviceWidth of a pen's width, the last answer kept: every drawing call asks it.
    int PenWidth(int logical) const {
        if (!m_lastPenValid || logical != m_lastPenLogical) {
            m_lastPenLogical = logical;
            m_lastPenDevice = DeviceWidth(logical);
            m_lastPenValid = true;
        }
        return m_lastPenDevice;
    }
    int DeviceHeight(int logical) const;
    int LogicalWidth(int device) const;
    int LogicalHeight(int device) const;

    // The two corners mapped and the result normalised (left < right, top < bottom).
    QRect ToDeviceRect(int left, int top, int right, int bottom) const;

private:
    void AdjustIsotropic();
    // The mapping changed: what was kept of it is forgotten.
    void Forget() {
        m_lastValid = false;
        m_lastPenValid = false;
    }

    int m_mode = MM_TEXT;
    int m_xNum = 1, m_xDen = 1, m_yNum = 1, m_yDen = 1;
    QPoint m_windowOrg{0, 0};
    QPoint m_viewportOrg{0, 0};
    QSize m_windowExt{1, 1};
    QSize m_viewportExt{1, 1};
    // The last point ToDevice mapped and its result; any change of the mapping forgets it.
    mutable QPoint m_lastLogical;
    mutable QPoint m_lastDevice;
    mutable bool m_lastValid = false;
    mutable int m_lastPenLogical = 0, m_lastPenDevice = 0;
    mutable bool m_lastPenValid = false;
};

}  // namespace platform
