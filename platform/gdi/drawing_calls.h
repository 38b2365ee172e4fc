// The drawing calls a device context passes on to a target that keeps them
// (the recording DC, the metafile DC): one id per call, named once here. A
// target's dispatch is a switch over the ids, so a call added here and not
// handled by a target is a compiler warning rather than a lost record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// X(id, geometric): `geometric` calls draw lines and figures.
#define ORVANE_DRAWING_CALLS(X) \
    X(MoveTo, true)             \
    X(LineTo, true)             \
    X(Polyline, true)           \
    X(Polygon, true)            \
    X(Rectangle, true)          \
    X(RoundRect, true)          \
    X(Ellipse, true)            \
    X(Arc, true)                \
    X(Pie, true)                \
    X(SetPixel, true)           \
    X(FillRect, false)          \
    X(FrameRect, false)         \
    X(InvertRect, false)        \
    X(PatBlt, false)            \
    X(BitBlt, false)            \
    X(StretchBlt, false)        \
    X(TextOut, false)           \
    X(DrawText, false)          \
    X(SaveDC, false)            \
    X(RestoreDC, false)         \
    X(SetMapMode, false)        \
    X(SetWindowOrg, false)      \
    X(SetViewportOrg, false)    \
    X(SetWindowExt, false)      \
    X(SetViewportExt, false)    \
    X(SetROP2, false)           \
    X(SetBkMode, false)         \
    X(SetBkColor, false)        \
    X(SetTextColor, false)      \
    X(SetTextAlign, false)      \
    X(IntersectClipRect, false) \
    X(ExcludeClipRect, false)   \
    X(SelectPen, false)         \
    X(SelectBrush, false)       \
    X(SelectFont, false)

enum class CallId : uint8_t {
#define ORVANE_CALL_ID(id, geometric) id,
    ORVANE_DRAWING_CALLS(ORVANE_CALL_ID)
#undef ORVANE_CALL_ID
};

// "MoveTo", "SelectPen", ...
const char* CallName(CallId id);
// Whether the call draws lines or figures (MoveTo ... SetPixel).
bool IsGeometric(CallId id);

struct RecordedCall {
    CallId id = CallId::MoveTo;
    std::vector<int> args;  // as passed (points flattened x0, y0, x1, y1, ...)
    std::string text;       // TextOut and DrawText: the string (code page 1252)

    bool operator==(const RecordedCall& other) const = default;
};

}  // namespace platform
