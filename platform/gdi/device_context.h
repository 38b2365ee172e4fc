// The device-context record behind an HDC: drawing state, mapping and the
// target it draws on. Window DCs, memory DCs and recording DCs share it.
#pragma once

#include "platform/gdi/fonts.h"
#include "platform/gdi/mapping.h"
#include "platform/gdi/pixel_log.h"
#include "platform/gdi/target.h"
#include "platform/win16.h"

#include <QRegion>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct RecordedCall;

// What SaveDC keeps and RestoreDC puts back.
struct DcState {
    Mapping mapping;
    QPoint position{0, 0};  // logical
    HPEN pen = 0;
    LOGPEN logPen{};
    HBRUSH brush = 0;
    LOGBRUSH logBrush{};
    HFONT font = 0;
    LOGFONT logFont{};
    int fontStock = SYSTEM_FONT;  // -1 for a created font
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    std::optional<QRegion> clip;  // device pixels; none = the whole device
    // Names the value of `clip`: set anew (NewClipSerial) whenever it is
    // changed, so that a copy kept with the same serial holds the same clip.
    uint64_t clipSerial = 0;
};

// A serial no clip has had before.
uint64_t NewClipSerial();

struct DeviceContext {
    enum class Kind { Window, Memory, Recording, MetaFile };
    Kind kind = Kind::Memory;
    HWND hwnd = 0;
    HBITMAP bitmap = 0;  // memory DCs: the selected bitmap
    QRegion baseClip;    // window DCs from BeginPaint: the paint region (empty: none)
    DcState state;
    std::vector<DcState> saved;
    std::unique_ptr<DrawTarget> target;
    std::unique_ptr<PixelLog> log;  // while the DC keeps the runs it draws

    DeviceInfo Info() const { return target->Info(); }
    // The device area and every clip intersected, in device pixels.
    QRegion EffectiveClip() const { return CachedClip(); }
    // The state primitives draw with; valid until the DC changes.
    const RenderState& Render() const;
    DevicePen Pen() const;
    DeviceBrush Brush() const;
    const RealizedFont& Font();
    QPoint ToDevice(int x, int y) const { return state.mapping.ToDevice(QPoint(x, y)); }
    // Whether the target keeps the program's calls: callers build a call only then.
    bool Records() const { return target->Records(); }
    // Passes the call to a recording target; false when it cannot keep it.
    bool Note(const RecordedCall& call);

private:
    const QRegion& CachedClip() const;

    // The last effective clip and what it was made from: most calls draw
    // with the clip of the call before.
    mutable QRect m_clipDevice;
    mutable QRegion m_clipBase;
    mutable uint64_t m_clipSerial = 0;
    mutable std::optional<QRegion> m_clipResult;
    mutable RenderState m_render;  // what Render() last returned
    mutable bool m_clipFresh = false;  // the clip was made again since Render() took it

    std::optional<RealizedFont> m_font;
    LOGFONT m_fontKey{};
    int m_fontStockKey = -2;
    QSize m_fontScaleKey;
};

// Makes the record's handle; the DC starts with the default state for its device.
HDC RegisterDeviceContext(std::unique_ptr<DeviceContext> dc);
DeviceContext* FindDC(HDC hDC);
void DestroyDeviceContext(HDC hDC);

// The current device size for window DCs: the screen.
QSize ScreenPixels();

}  // namespace platform
