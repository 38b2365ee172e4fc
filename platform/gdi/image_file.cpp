// Bitmaps written to image files (the command-line conversion and the
// thumbnailer).
#include "platform/core/codepage.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/win16.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

namespace platform {

namespace {

// A picture with grey pixels only (the usual chart) is written with one
// byte a pixel, without loss: a third of the data to compress.
QImage Compact(const QImage& image) {
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = row[x];
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) return image;
        }
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

}  // namespace

bool SaveBitmapFile(HBITMAP hBitmap, const char* lpszPath, int nMaxSize) {
    const QImage* image = BitmapImage(hBitmap);
    if (!image || !lpszPath) return false;
    const QString path = AnsiToQString(lpszPath);
    QImage picture = image->format() == QImage::Format_RGB32 ? *image : image->convertToFormat(QImage::Format_RGB32);
    if (nMaxSize > 0 && (picture.width() > nMaxSize || picture.height() > nMaxSize))
        picture = picture.scaled(nMaxSize, nMaxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) format = "png";
    QImageWriter writer(path, format);
    if (format == "png") {
        picture = Compact(picture);
        // zlib's fastest level: charts are large plain areas, which it packs
        // nearly as well as the slow levels.
        writer.setQuality(80);
    }
    return writer.write(picture);
}

}  // namespace platform
