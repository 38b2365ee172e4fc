// Pens, brushes, fonts and bitmaps behind their handles, and the stock
// objects (fixed handles that are never freed).
#pragma once

#include "platform/gdi/surface.h"
#include "platform/win16.h"

#include <QImage>

namespace platform {

struct PenObject {
    LOGPEN log{};
};

struct BrushObject {
    LOGBRUSH log{};
};

struct FontObject {
    LOGFONT log{};
    int stockId = -1;  // a stock font is a device font of fixed pixel size
};

struct BitmapObject {
    Surface surface;
    int planes = 1;
    int bitsPixel = 24;
    bool monochrome = false;
    int selections = 0;  // memory DCs that have it selected (it cannot be deleted then)
};

PenObject* FindPen(HPEN h);
BrushObject* FindBrush(HBRUSH h);
FontObject* FindFont(HFONT h);
BitmapObject* FindBitmap(HBITMAP h);
bool IsStockObject(HGDIOBJ h);

// The 1x1 monochrome bitmap every memory DC starts with.
HBITMAP DefaultBitmap();

// For other units (clipboard): the pixels of a bitmap, and a new bitmap
// holding a copy of an image.
QImage* BitmapImage(HBITMAP hBitmap);
HBITMAP CreateBitmapFromImage(const QImage& image);

}  // namespace platform
