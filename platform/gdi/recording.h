// A device context that remembers the program's drawing calls, for tests:
// every call is kept with its integer arguments exactly as the program
// passed them (logical units). It maps like any DC (MM_TEXT to start with)
// and can also render into an image so that pixels can be checked.
#pragma once

#include "platform/gdi/drawing_calls.h"
#include "platform/win16.h"

#include <QImage>
#include <QSize>
#include <string>
#include <vector>

namespace platform {

struct RecordingOptions {
    int technology = DT_RASDISPLAY;  // e.g. DT_PLOTTER to stand for a plotter
    int pixelsPerInch = 96;
    QSize size{800, 600};      // device pixels
    bool renderImage = false;  // also draw into an image of `size`
    int textCaps = -1;         // -1: the screen's
};

HDC CreateRecordingDC(const RecordingOptions& options);
std::vector<RecordedCall> RecordedCalls(HDC hDC);
void ClearRecordedCalls(HDC hDC);
// The rendered image (nullptr unless renderImage was set, or for another DC).
QImage* RecordingImage(HDC hDC);

// Only the calls that draw geometry: MoveTo, LineTo, Polyline, Polygon,
// Rectangle, RoundRect, Ellipse, Arc, Pie, SetPixel.
std::vector<RecordedCall> GeometryCalls(const std::vector<RecordedCall>& calls);

// One call per line, e.g. "LineTo(10, 20)" or "TextOut(5, 5, \"Hi\")".
std::string FormatCall(const RecordedCall& call);
std::string FormatCalls(const std::vector<RecordedCall>& calls);

// Replays the calls onto another DC (pens, brushes and fonts are created for
// the Select... calls and deleted afterwards).
void PlayRecordedCalls(HDC hDC, const std::vector<RecordedCall>& calls);

}  // namespace platform
