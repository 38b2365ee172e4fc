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
    QRect touched;
};

BOOL StartPixelRuns(HDC hDC, const PixelRuns* lpLike) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || dc->Records()) return FALSE;
    const QImage* image = dc->target->Pixels();
    if (!image) return FALSE;
    dc->log = std::make_unique<PixelLog>(dc->EffectiveClip(), image->size(), image->constBits());
    if (lpLike) dc->log->Reserve(lpLike->log.Runs().size() + lpLike->log.Runs().size() / 8);
    return TRUE;
}

PixelRuns* EndPixelRuns(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || !dc->log) return nullptr;
    std::unique_ptr<PixelLog> log = std::move(dc->log);
    if (log->Broken()) return nullptr;
    const QRect touched = log->Touched();
    return new PixelRuns{std::move(*log), touched};
}

BOOL ApplyPixelRuns(HDC hDC, const PixelRuns* lpRuns) {
    DeviceContext* dc = FindDC(hDC);
    QImage* image = dc && lpRuns ? dc->target->Pixels() : nullptr;
    if (!image) return FALSE;
    const QRegion& region = dc->EffectiveClip();
    if (!lpRuns->log.Fits(region, image->size(), image->constBits())) return FALSE;
    // Every run lies inside this clip on this image (the log fits them):
    // written straight, as the loop of one XOR pass.
    if (dc->log) {
        if (!dc->log->Fits(region, image->size(), image->constBits())) dc->log->Break();
        for (const LoggedRun& run : lpRuns->log.Runs()) dc->log->Add(run.y, run.x0, run.x1, run.op);
    }
    uchar* const bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (const LoggedRun& run : lpRuns->log.Runs()) {
        uint32_t* p = reinterpret_cast<uint32_t*>(bits + static_cast<qsizetype>(run.y) * stride) + run.x0;
        if (run.x0 == run.x1)
            *p = run.op.Apply(*p);
        else
            run.op.ApplyTo(p, run.x1 - run.x0 + 1);
    }
    dc->target->Touched(lpRuns->touched);
    return TRUE;
}

void FreePixelRuns(PixelRuns* lpRuns) { delete lpRuns; }

}  // namespace platform
