// Runs of pixels kept from a DC's drawing and applied again: an image drawn
// with a self-inverse raster operation (a drag's outline) is taken off by
// applying its runs once more, without drawing it again.
#include "platform/gdi/device_context.h"
#include "platform/gdi/pixel_log.h"
#include "platform/gdi/pixel_writer.h"
#include "platform/win16.h"

#include <memory>
#include <utility>

namespace platform {

struct PixelRuns {
    PixelLog log;
};

BOOL StartPixelRuns(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || dc->Records()) return FALSE;
    const QImage* image = dc->target->Pixels();
    if (!image) return FALSE;
    dc->log = std::make_unique<PixelLog>(dc->EffectiveClip(), image->size(), image->constBits());
    return TRUE;
}

PixelRuns* EndPixelRuns(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || !dc->log) return nullptr;
    std::unique_ptr<PixelLog> log = std::move(dc->log);
    if (log->Broken()) return nullptr;
    return new PixelRuns{std::move(*log)};
}

BOOL ApplyPixelRuns(HDC hDC, const PixelRuns* lpRuns) {
    DeviceContext* dc = FindDC(hDC);
    QImage* image = dc && lpRuns ? dc->target->Pixels() : nullptr;
    if (!image) return FALSE;
    const QRegion& region = dc->EffectiveClip();
    if (!lpRuns->log.Fits(region, image->size(), image->constBits())) return FALSE;
    const ClipArea clip(region, image->rect());
    PixelWriter out(*image, clip, dc->log.get());
    for (const LoggedRun& run : lpRuns->log.Runs()) out.Span(run.y, run.x0, run.x1, run.op);
    dc->target->Touched(out.Touched());
    return TRUE;
}

void FreePixelRuns(PixelRuns* lpRuns) { delete lpRuns; }

}  // namespace platform
