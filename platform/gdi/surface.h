// A persistent backing image: the pixels of one window's client area (or of a
// memory bitmap). Drawing lands here at once and stays until painted over;
// the owner of the surface is told which rectangle changed so that it can
// show it again (a window's widget calls update(rect)).
#pragma once

#include <QImage>
#include <QRect>
#include <functional>

namespace platform {

class Surface {
public:
    Surface() = default;
    explicit Surface(QSize size) { Resize(size); }

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }
    QSize Size() const { return m_image.size(); }

    // Keeps the old pixels in the part that survives; new area is white.
    void Resize(QSize size);

    // Called by device contexts after drawing into the image.
    void MarkDirty(const QRect& rect) {
        if (m_onDirty && !rect.isEmpty()) m_onDirty(rect.intersected(m_image.rect()));
    }
    void SetDirtyHandler(std::function<void(const QRect&)> handler) { m_onDirty = std::move(handler); }

private:
    QImage m_image;  // QImage::Format_RGB32
    std::function<void(const QRect&)> m_onDirty;
};

inline void Surface::Resize(QSize size) {
    if (size.width() < 1) size.setWidth(1);
    if (size.height() < 1) size.setHeight(1);
    if (size == m_image.size()) return;
    QImage next(size, QImage::Format_RGB32);
    next.fill(Qt::white);
    if (!m_image.isNull()) {
        for (int y = 0; y < std::min(size.height(), m_image.height()); ++y) {
            std::copy_n(reinterpret_cast<const uint32_t*>(m_image.constScanLine(y)),
                        std::min(size.width(), m_image.width()), reinterpret_cast<uint32_t*>(next.scanLine(y)));
        }
    }
    m_image = std::move(next);
}

}  // namespace platform
