// A persistent backing image: the pixels of one window's client area (or of a
// memory bitmap). Drawing lands here at once and stays until painted over;
// the owner of the surface is told which rectangle changed so that it can
// show it again (a window's widget calls update(rect)).
#pragma once

#include <sys/mman.h>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>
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

    // Called by device contexts after drawing into the image. The changed
    // rectangles are gathered and handed to the owner once, by FlushDirty
    // (when a window DC is released and when the message loop goes idle).
    void MarkDirty(const QRect& rect) {
        if (!m_onDirty || rect.isEmpty()) return;
        // The union, inline: every drawing call marks what it touched.
        if (m_dirty.isNull())
            m_dirty = rect;
        else
            m_dirty.setCoords(std::min(m_dirty.left(), rect.left()), std::min(m_dirty.top(), rect.top()),
                              std::max(m_dirty.right(), rect.right()), std::max(m_dirty.bottom(), rect.bottom()));
    }
    void FlushDirty() {
        const QRect rect = m_dirty.intersected(m_image.rect());
        m_dirty = QRect();
        if (m_onDirty && !rect.isEmpty()) m_onDirty(rect);
    }
    void SetDirtyHandler(std::function<void(const QRect&)> handler) {
        m_onDirty = std::move(handler);
        m_dirty = QRect();
    }

private:
    QImage m_image;  // QImage::Format_RGB32
    std::function<void(const QRect&)> m_onDirty;
    QRect m_dirty;
};

// A blank image for a surface. Large ones get memory the kernel may back
// with huge pages: figures walk down the rows, and with small pages nearly
// every row of a full-screen image is a TLB miss of its own.
inline QImage NewSurfaceImage(QSize size) {
    constexpr size_t kHugePage = size_t{2} << 20;
    const qsizetype stride = qsizetype{size.width()} * 4;
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(size.height());
    if (bytes < kHugePage) return QImage(size, QImage::Format_RGB32);
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (!memory) return QImage(size, QImage::Format_RGB32);
#ifdef MADV_HUGEPAGE
    madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    return QImage(
        static_cast<uchar*>(memory), size.width(), size.height(), stride, QImage::Format_RGB32,
        [](void* p) { std::free(p); }, memory);
}

inline void Surface::Resize(QSize size) {
    if (size.width() < 1) size.setWidth(1);
    if (size.height() < 1) size.setHeight(1);
    if (size == m_image.size()) return;
    QImage next = NewSurfaceImage(size);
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
