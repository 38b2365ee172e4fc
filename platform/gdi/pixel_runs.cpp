// Runs of pixels kept from a DC's drawing and applied again: an image drawn
// with a self-inverse raster operation (a drag's outline) is taken off by
// applying its runs once more, without drawing it again. The figures of one
// image are cached and the cache handed on to the next image drawn like it,
// so that the figures of a dragged image are written, not drawn again.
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
    // The cache of the image before goes on, unless it is full (it is then
    // given up for a new one) or made for another row length.
    const qsizetype rowPixels = image->bytesPerLine() / 4;
    const RunCache* like = lpLike ? lpLike->log.Cache() : nullptr;
    std::shared_ptr<RunCache> cache = like && !like->Full() && like->RowPixels() == rowPixels
                                          ? lpLike->log.SharedCache()
                                          : std::make_shared<RunCache>(rowPixels);
    cache->StartPicture();
    dc->log = std::make_unique<PixelLog>(dc->EffectiveClip(), image->size(), image->constBits(), std::move(cache));
    if (lpLike) dc->log->Reserve(lpLike->log);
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
        PixelLog& log = *dc->log;
        if (!log.Fits(region, image->size(), image->constBits())) log.Break();
        lpRuns->log.ForEachRun([&](int y, int x0, int x1, const PixelOp& op) { log.Add(y, x0, x1, op); });
    }
    lpRuns->log.WriteTo(*image);
    dc->target->Touched(lpRuns->touched);
    return TRUE;
}

void FreePixelRuns(PixelRuns* lpRuns) { delete lpRuns; }

}  // namespace platform
