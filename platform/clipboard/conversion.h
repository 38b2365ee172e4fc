// Between the handles the program gives and takes (global blocks, bitmaps,
// metafile pictures) and the MIME data of the desktop's clipboard.
#pragma once

#include "platform/win16.h"

#include <QMimeData>
#include <vector>

namespace platform::clipboard {

// The MIME data the clipboard publishes: costly renderings (a picture as
// SVG and PNG) are added as renderers and made only when a program asks for
// their type, once.
QMimeData* NewMimeData();

// Whether `h` is a handle of the kind the format holds.
bool Acceptable(UINT format, HANDLE h);
// Adds the MIME types of one format to `mime`.
void Publish(QMimeData& mime, UINT format, HANDLE h);
// The formats `mime` offers, each once, in the order of its types.
std::vector<UINT> FormatsIn(const QMimeData& mime);
// A new handle holding the format's data from `mime`, or 0.
HANDLE Import(const QMimeData& mime, UINT format);
// Frees a handle the clipboard owns (and, for a picture, its metafile).
void Release(UINT format, HANDLE h);

}  // namespace platform::clipboard
