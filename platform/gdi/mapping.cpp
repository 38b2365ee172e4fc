#include "platform/gdi/mapping.h"

#include <cstdlib>
#include <numeric>

namespace platform {

void Mapping::SetMode(int mode, int dpiX, int dpiY) {
    Forget();
    // Logical units per inch of the fixed modes.
    // Ten times the logical units per inch (keeps the metric modes exact)
    // against ten times the device's pixels per inch.
    auto fixed = [&](int unitsPerInchX10) {
        m_windowExt = QSize(unitsPerInchX10 * m_xDen, unitsPerInchX10 * m_yDen);
        m_viewportExt = QSize(dpiX * 10 * m_xNum, -dpiY * 10 * m_yNum);
    };
    switch (mode) {
        case MM_TEXT:
            m_windowExt = QSize(1, 1);
            m_viewportExt = QSize(1, 1);
            break;
        case MM_LOMETRIC: fixed(2540); break;    // 0.1 mm
        case MM_HIMETRIC: fixed(25400); break;   // 0.01 mm
        case MM_LOENGLISH: fixed(1000); break;   // 0.01 inch
        case MM_HIENGLISH: fixed(10000); break;  // 0.001 inch
        case MM_TWIPS: fixed(14400); break;      // 1/1440 inch
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC:
            // Keep the current scale as the starting point, as Windows does.
            break;
        default: return;
    }
    m_mode = mode;
    if (mode == MM_ISOTROPIC) AdjustIsotropic();
}

void Mapping::SetScale(int xNum, int xDen, int yNum, int yDen) {
    if (xNum <= 0 || xDen <= 0 || yNum <= 0 || yDen <= 0) return;
    Forget();
    const int gx = std::gcd(xNum, xDen), gy = std::gcd(yNum, yDen);
    m_xNum = xNum / gx;
    m_xDen = xDen / gx;
    m_yNum = yNum / gy;
    m_yDen = yDen / gy;
}

bool Mapping::SetWindowExt(QSize ext) {
    if (m_mode != MM_ISOTROPIC && m_mode != MM_ANISOTROPIC) return false;
    if (ext.width() == 0 || ext.height() == 0) return false;
    m_windowExt = ext;
    Forget();
    if (m_mode == MM_ISOTROPIC) AdjustIsotropic();
    return true;
}

bool Mapping::SetViewportExt(QSize ext) {
    if (m_mode != MM_ISOTROPIC && m_mode != MM_ANISOTROPIC) return false;
    if (ext.width() == 0 || ext.height() == 0) return false;
    m_viewportExt = ext;
    Forget();
    if (m_mode == MM_ISOTROPIC) AdjustIsotropic();
    return true;
}

// Isotropic: one logical unit is as long on both axes; the viewport extent
// of the axis that would scale more is shrunk.
void Mapping::AdjustIsotropic() {
    long long sx = std::llabs(static_cast<long long>(m_viewportExt.width())) * std::abs(m_windowExt.height());
    long long sy = std::llabs(static_cast<long long>(m_viewportExt.height())) * std::abs(m_windowExt.width());
    if (sx > sy) {
        int w = MulDivRound(std::abs(m_viewportExt.height()), std::abs(m_windowExt.width()),
                            std::abs(m_windowExt.height()));
        m_viewportExt.setWidth(m_viewportExt.width() < 0 ? -w : w);
    } else if (sy > sx) {
        int h =
            MulDivRound(std::abs(m_viewportExt.width()), std::abs(m_windowExt.height()), std::abs(m_windowExt.width()));
        m_viewportExt.setHeight(m_viewportExt.height() < 0 ? -h : h);
    }
}

QPoint Mapping::ToLogical(QPoint p) const {
    return QPoint(ToLogicalX(p.x() - m_viewportOrg.x()) + m_windowOrg.x(),
                  ToLogicalY(p.y() - m_viewportOrg.y()) + m_windowOrg.y());
}

int Mapping::DeviceWidth(int logical) const { return std::abs(ToDeviceX(logical)); }
int Mapping::DeviceHeight(int logical) const { return std::abs(ToDeviceY(logical)); }
int Mapping::LogicalWidth(int device) const { return std::abs(ToLogicalX(device)); }
int Mapping::LogicalHeight(int device) const { return std::abs(ToLogicalY(device)); }

QRect Mapping::ToDeviceRect(int left, int top, int right, int bottom) const {
    QPoint a = ToDevice(QPoint(left, top));
    QPoint b = ToDevice(QPoint(right, bottom));
    int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    int t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y());
    return QRect(QPoint(l, t), QPoint(r - 1, btm - 1));  // right/bottom exclusive
}

}  // namespace platform
