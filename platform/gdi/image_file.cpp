// Bitmaps written to image files (the command-line conversion and the
// thumbnailer).
#include "platform/core/codepage.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/win16.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

namespace platform {

bool SaveBitmapFile(HBITMAP hBitmap, const char* lpszPath, int nMaxSize) {
    const QImage* image = BitmapImage(hBitmap);
    if (!image || !lpszPath) return false;
    const QString path = AnsiToQString(lpszPath);
    QImage picture = *image;
    if (nMaxSize > 0 && (picture.width() > nMaxSize || picture.height() > nMaxSize))
        picture = picture.scaled(nMaxSize, nMaxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) format = "png";
    QImageWriter writer(path, format);
    return writer.write(picture);
}

}  // namespace platform
