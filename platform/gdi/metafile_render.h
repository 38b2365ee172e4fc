// A metafile picture (CF_METAFILEPICT: mapping mode and extent) rendered
// for programs that do not read metafiles: as an image by playing it on a
// bitmap, as SVG by playing it on a QPainter over an SVG generator; and in
// the placeable form that metafile files and other programs' clipboards use.
#pragma once

#include "platform/win16.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <vector>

namespace platform {

struct MetaPicture {
    int mm = MM_ANISOTROPIC;
    int xExt = 0;  // in the mode's units; HIMETRIC for the scalable modes
    int yExt = 0;
};

// Logical units per inch of a fixed mapping mode (0 for the scalable ones).
int UnitsPerInch(int mm);
// The picture's size on a device of `dpi` pixels per inch (scalable pictures
// without an extent get `fallback`).
QSize PictureSize(const MetaPicture& picture, int dpi, QSize fallback = QSize(400, 300));

// White background, the picture from its top-left corner. Null on failure.
QImage RenderMetaFileImage(HMETAFILE hMF, const MetaPicture& picture, int dpi = 96);
QByteArray RenderMetaFileSvg(HMETAFILE hMF, const MetaPicture& picture);
// The same picture through QPainter, antialiased, at `dpi` pixels an inch
// (a fixed mapping mode maps its units at that resolution).
QImage RenderMetaFilePainted(HMETAFILE hMF, const MetaPicture& picture, int dpi);

// The placeable form: the 22-byte header whose bounds are the picture's
// logical extent from its origin, then the metafile. Empty on failure.
std::vector<BYTE> PlaceableMetaFile(HMETAFILE hMF, const MetaPicture& picture);

}  // namespace platform
