// A raster target's drawing call while its DC keeps a log: written from the
// run cache when the cache holds the same figure and nothing of it is
// clipped (or, for a figure whose clipping only cuts its runs, cut to the
// clip), else drawn as usual, and its runs kept for the next time when
// nothing of it was clipped.
//   CachedCall cached(surface, state, [&] { return CallKey::Shape(...); });
//   if (cached.Drawn()) return;
#pragma once

#include "platform/gdi/run_cache.h"

#include <cstddef>
#include <utility>

namespace platform {

class PixelLog;
class Surface;
struct RenderState;

class CachedCall {
public:
    template <typename MakeKey>
    CachedCall(Surface* surface, const RenderState& state, MakeKey&& makeKey) {
        if (PixelLog* log = Usable(surface, state)) Begin(surface, log, makeKey());
    }
    CachedCall(const CachedCall&) = delete;
    CachedCall& operator=(const CachedCall&) = delete;
    // Keeps the runs the call logged, when it was drawn.
    ~CachedCall();

    // The call was written from the cache: nothing more to draw.
    bool Drawn() const { return m_drawn; }

private:
    // The DC's log, when it has a cache and can stand for this call's runs.
    static PixelLog* Usable(Surface* surface, const RenderState& state);
    void Begin(Surface* surface, PixelLog* log, const CallKey& key);

    CallKey m_key;
    PixelLog* m_log = nullptr;  // set while the call's runs are to be kept
    size_t m_mark = 0;          // the log's runs before the call
    bool m_drawn = false;
};

}  // namespace platform
