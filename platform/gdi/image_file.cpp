// Bitmaps written to image files (the command-line conversion and the
// thumbnailer).
#include "platform/core/codepage.h"
#include "platform/gdi/file_output.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/png_encoder.h"
#include "platform/win16.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

namespace {

// A picture with grey pixels only (the usual chart) is written with one
// byte a pixel, without loss: a third of the data to compress. Rows are
// packed as they are handed over, straight from the frame: no grey copy of
// the whole picture, and no colour-space conversion.

// The picture's rows a run at a time: rowsAt(top) gives an image whose rows
// are the picture's from `top` on (nullptr when it cannot be had), written
// through the file functions of this layer (so that their injected faults
// reach it too). Writing grey, a row with a colour pixel ends the file:
// *lpbColour.
using RowsFunction = std::function<const QImage*(int top)>;

bool WritePngRows(int hFile, int width, int height, bool grey, const RowsFunction& rowsAt, bool* lpbColour) {
    PngEncoder encoder(width, height, grey, [hFile](const void* data, size_t size) {
        return _lwrite(hFile, static_cast<LPCSTR>(data), static_cast<UINT>(size)) == static_cast<UINT>(size);
    });
    for (int top = 0; top < height;) {
        const QImage* rows = rowsAt(top);
        if (!rows || rows->width() != width || rows->height() < 1 || rows->format() != QImage::Format_RGB32)
            return false;
        const int count = std::min(rows->height(), height - top);
        if (!encoder.AddRows(reinterpret_cast<const uint32_t*>(rows->constBits()), rows->bytesPerLine(), count)) {
            *lpbColour = encoder.Colour();
            return false;
        }
        top += count;
    }
    return encoder.Finish();
}

// A PNG written grey first; a picture found to have colour is written again
// from the top in colour (rowsAt must give the same rows again).
bool WritePngReplacing(const char* lpszPath, int width, int height, const RowsFunction& rowsAt, bool bDurable = true) {
    for (const bool grey : {true, false}) {
        bool colour = false;
        if (WriteReplacing(
                lpszPath, [&](int hFile) { return WritePngRows(hFile, width, height, grey, rowsAt, &colour); },
                bDurable))
            return true;
        if (!colour) return false;
    }
    return false;
}

bool SaveImage(QImage picture, const char* lpszPath, bool bDurable = true) {
    QByteArray format = QFileInfo(AnsiToQString(lpszPath)).suffix().toLower().toLatin1();
    // Asking Qt for its formats loads every image plugin: not for a PNG.
    if (format != "png" && !QImageWriter::supportedImageFormats().contains(format)) format = "png";
    if (format == "png") {
        if (picture.format() != QImage::Format_RGB32) picture = picture.convertToFormat(QImage::Format_RGB32);
        return WritePngReplacing(
            lpszPath, picture.width(), picture.height(), [&](int) { return &picture; }, bDurable);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !QImageWriter(&buffer, format).write(picture)) return false;
    return WriteBytesReplacing(lpszPath, bytes.constData(), static_cast<size_t>(bytes.size()), bDurable);
}

QImage Picture(HBITMAP hBitmap) {
    const QImage* image = BitmapImage(hBitmap);
    if (!image) return {};
    return image->format() == QImage::Format_RGB32 ? *image : image->convertToFormat(QImage::Format_RGB32);
}

}  // namespace

bool SavePngInBands(HBITMAP hBand, const char* lpszPath, int nHeight, BANDPROC lpfnBand, void* lpData) {
    const QImage* band = BitmapImage(hBand);
    if (!band || !lpszPath || nHeight <= 0 || !lpfnBand) return false;
    const int bandRows = band->height();
    QImage converted;
    // Each band is drawn when its first row is wanted; its rows are in the
    // encoder's hands before the next one is drawn over them.
    return WritePngReplacing(lpszPath, band->width(), nHeight, [&](int top) -> const QImage* {
        if (!lpfnBand(top, std::min(bandRows, nHeight - top), lpData)) return nullptr;
        const QImage* image = BitmapImage(hBand);
        if (image && image->format() != QImage::Format_RGB32) {
            converted = image->convertToFormat(QImage::Format_RGB32);
            image = &converted;
        }
        return image;
    });
}

bool SaveBitmapFile(HBITMAP hBitmap, const char* lpszPath, int nMaxSize) {
    QImage picture = Picture(hBitmap);
    if (picture.isNull() || !lpszPath) return false;
    if (nMaxSize > 0 && (picture.width() > nMaxSize || picture.height() > nMaxSize))
        picture = picture.scaled(nMaxSize, nMaxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return SaveImage(std::move(picture), lpszPath);
}

namespace {

// The average of each factor x factor block: a picture drawn that many
// times larger brought to its size in this thread (Qt's smooth scaling
// hands large pictures to a pool of threads, which under a memory limit
// may never start).
QImage AverageBlocks(const QImage& picture, int factor) {
    const int width = picture.width() / factor, height = picture.height() / factor;
    QImage out(width, height, QImage::Format_RGB32);
    if (out.isNull()) return out;
    const int area = factor * factor;
    std::vector<uint32_t> sums(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int dy = 0; dy < factor; ++dy) {
            const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y * factor + dy));
            for (int x = 0; x < width; ++x)
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb p = row[x * factor + dx];
                    sums[x * 3] += qRed(p);
                    sums[x * 3 + 1] += qGreen(p);
                    sums[x * 3 + 2] += qBlue(p);
                }
        }
        QRgb* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            target[x] = qRgb((sums[x * 3] + area / 2) / area, (sums[x * 3 + 1] + area / 2) / area,
                             (sums[x * 3 + 2] + area / 2) / area);
    }
    return out;
}

}  // namespace

bool SaveBitmapFileAt(HBITMAP hBitmap, const char* lpszPath, int nWidth, int nHeight) {
    QImage picture = Picture(hBitmap);
    if (picture.isNull() || !lpszPath || nWidth <= 0 || nHeight <= 0) return false;
    const int factor = picture.width() / nWidth;
    if (factor >= 1 && picture.width() == factor * nWidth && picture.height() == factor * nHeight) {
        if (factor > 1) picture = AverageBlocks(picture, factor);
    } else {
        picture = picture.scaled(nWidth, nHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (picture.isNull()) return false;
    return SaveImage(std::move(picture), lpszPath, false);
}

}  // namespace platform
