// Bitmaps written to image files (the command-line conversion and the
// thumbnailer).
#include "platform/core/codepage.h"
#include "platform/gdi/file_output.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/win16.h"

#include <png.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

namespace {

// A picture with grey pixels only (the usual chart) is written with one
// byte a pixel, without loss: a third of the data to compress. Each row is
// packed as it is written, straight from the frame: no grey copy of the
// whole picture, and no colour-space conversion.

// libpng's output through the file functions of this layer (so that their
// injected faults reach it too); a short write ends the picture.
void WriteToFile(png_structp png, png_bytep data, png_size_t length) {
    const int hFile = *static_cast<int*>(png_get_io_ptr(png));
    if (_lwrite(hFile, data, static_cast<UINT>(length)) != static_cast<UINT>(length)) png_error(png, "write failed");
}
void FlushNothing(png_structp) {}

// A row packed to one byte a pixel (blue, equal to the others) and checked
// in the same pass, red against green and green against blue: false when a
// pixel is not grey. Vectorised: it runs over every pixel of the picture.
__attribute__((optimize("tree-vectorize"))) bool PackGreyRow(const QRgb* source, png_byte* out, int width) {
    QRgb differ = 0;
    for (int x = 0; x < width; ++x) {
        differ |= (source[x] ^ (source[x] >> 8)) & 0xFFFF;
        out[x] = static_cast<png_byte>(source[x]);
    }
    return differ == 0;
}

// PNG through libpng directly: the "up" filter only (a chart has many rows
// like the one above) and zlib's fastest level, each row converted as it is
// written (rowAt(y): nullptr when the picture cannot be had). Charts are
// large plain areas, which this packs nearly as small as the slow settings,
// several times faster. Writing grey, a row with a colour pixel ends the
// file: *lpbColour.
bool WritePngRows(int hFile, int width, int height, bool grey, const std::function<const QRgb*(int y)>& rowAt,
                  bool* lpbColour) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(width) * (grey ? 1 : 3));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &hFile, WriteToFile, FlushNothing);
    png_set_IHDR(png, info, width, height, 8, grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);  // 96 dpi
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const QRgb* source = rowAt(y);
        if (!source) {
            png_destroy_write_struct(&png, &info);
            return false;
        }
        png_byte* out = row.data();
        if (grey) {
            if (!PackGreyRow(source, out, width)) {
                *lpbColour = true;
                png_destroy_write_struct(&png, &info);
                return false;
            }
        } else {
            for (int x = 0; x < width; ++x) {
                *out++ = static_cast<png_byte>(qRed(source[x]));
                *out++ = static_cast<png_byte>(qGreen(source[x]));
                *out++ = static_cast<png_byte>(qBlue(source[x]));
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// A PNG written grey first; a picture found to have colour is written again
// from the top in colour (rowAt must give the same rows again).
bool WritePngReplacing(const char* lpszPath, int width, int height, const std::function<const QRgb*(int y)>& rowAt) {
    for (const bool grey : {true, false}) {
        bool colour = false;
        if (WriteReplacing(lpszPath,
                           [&](int hFile) { return WritePngRows(hFile, width, height, grey, rowAt, &colour); }))
            return true;
        if (!colour) return false;
    }
    return false;
}

bool SaveImage(QImage picture, const char* lpszPath) {
    QByteArray format = QFileInfo(AnsiToQString(lpszPath)).suffix().toLower().toLatin1();
    // Asking Qt for its formats loads every image plugin: not for a PNG.
    if (format != "png" && !QImageWriter::supportedImageFormats().contains(format)) format = "png";
    if (format == "png")
        return WritePngReplacing(lpszPath, picture.width(), picture.height(), [&](int y) {
            return reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        });
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !QImageWriter(&buffer, format).write(picture)) return false;
    return WriteBytesReplacing(lpszPath, bytes.constData(), static_cast<size_t>(bytes.size()));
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
    const QImage* image = nullptr;
    // Each band is drawn when its first row is wanted.
    return WritePngReplacing(lpszPath, band->width(), nHeight, [&](int y) -> const QRgb* {
        const int top = y - y % bandRows;
        if (y == top) {
            if (!lpfnBand(top, std::min(bandRows, nHeight - top), lpData)) return nullptr;
            image = BitmapImage(hBand);
            if (image->format() != QImage::Format_RGB32) {
                converted = image->convertToFormat(QImage::Format_RGB32);
                image = &converted;
            }
        }
        return reinterpret_cast<const QRgb*>(image->constScanLine(y - top));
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
    return SaveImage(std::move(picture), lpszPath);
}

}  // namespace platform
