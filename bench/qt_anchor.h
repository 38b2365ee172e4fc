// The Qt anchor of the benchmarks: the primitives the program drew (taken
// from a recording DC, in MM_LOENGLISH units) drawn again with a plain
// QPainter, antialiasing off, into an image of the window's size. Results
// are reported as ratios to it, measured in the same run.
#pragma once

#include "platform/gdi/recording.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// The calls a paint makes on a recording DC of the given size, set up as
// the window's DC is (MM_LOENGLISH, transparent text, the null brush).
std::vector<platform::RecordedCall> RecordCalls(QSize size, const std::function<void(HDC)>& paint);

// Every primitive with its pen, brush and text, as a painter draws them.
void PaintWithQt(QImage& image, const std::vector<platform::RecordedCall>& calls, int textPixels);
// The outline of every primitive as one-pixel lines, taken apart into the
// one-pixel-high runs of each (done once, before timing).
std::vector<QRect> OutlineSpans(const std::vector<platform::RecordedCall>& calls, QSize size);
// The spans filled in one call as one-pixel-high rectangles in
// RasterOp_NotSourceXorDestination: a drag image drawn once.
void XorSpansWithQt(QImage& image, const std::vector<QRect>& spans);
// The same spans inverted by a plain loop over the frame's pixels (the drag
// anchor: one-pixel NOT-XOR lines of a black pen invert what they cross).
void XorSpansByLoop(QImage& image, const std::vector<QRect>& spans);
// The spans moved by `by` and cut to a frame of the given size: the same
// image at the place a drag step takes it to.
std::vector<QRect> MovedSpans(const std::vector<QRect>& spans, QPoint by, QSize size);

// Keeps a benchmark's mean times (seconds) for the summary at the end, one
// entry a repetition.
void NoteResult(const char* key, int level, long count, double program, double anchor);
// Prints the medians over the repetitions of every time and ratio, and
// time(2338) / time(1000) of each key and level.
void PrintSummary();

// Wall time of `fn` in seconds.
double Seconds(const std::function<void()>& fn);

}  // namespace bench
