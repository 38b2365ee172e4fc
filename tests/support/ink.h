// The box around what is drawn in an image: every pixel darker than a grey
// level (transparent pixels count as paper). Empty when nothing is.
#pragma once

#include <QImage>
#include <QRect>

namespace testsupport {

inline bool Inked(QRgb pixel, int grayBelow) { return qAlpha(pixel) > 128 && qGray(pixel) < grayBelow; }

inline QRect InkBox(const QImage& image, int grayBelow = 128) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Inked(image.pixel(x, y), grayBelow)) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace testsupport
