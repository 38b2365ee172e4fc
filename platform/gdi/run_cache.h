// The pixel runs of figures already drawn, by figure: a drawing call's runs
// depend only on its device geometry relative to its own origin, its pen,
// brush and raster state, as long as the clip cut nothing off it. A figure
// dragged over the screen takes only a few such shapes, so that once drawn,
// each is written again at its new place without rasterising it.
#pragma once

#include "platform/gdi/raster_ops.h"

#include <QPoint>
#include <QRect>
#include <cstddef>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

// Applies op to the n pixels from p. Runs of outlines are short: a plain
// loop, inline, costs less than a call that handles long ones well.
inline void ApplyRun(uint32_t* p, int n, const PixelOp& op) {
    const PixelOp o = op;  // a copy: the pixels written cannot be the operation's
    for (int i = 0; i < n; ++i) p[i] = o.Apply(p[i]);
}

struct DevicePen;
struct DeviceBrush;
struct RenderState;
struct ShapeRequest;
struct LoggedRun;

// One run of a cached figure: `count` pixels from `offset` pixels past the
// figure's origin in an image of the cache's row length, along the row, or
// for a negative count -count pixels down the column; `op` indexes the
// cache's operations.
struct CachedRun {
    int32_t offset;
    int16_t count;
    uint16_t op;
};

// The key of a call: everything that decides which runs it writes with
// which operations, as words. Empty when the call cannot be cached.
class CallKey {
public:
    static CallKey Lines(bool polygon, std::span<const QPoint> pts, const DevicePen& pen, const DeviceBrush* brush,
                         const RenderState& state);
    static CallKey Shape(const ShapeRequest& req, const DevicePen& pen, const DeviceBrush& brush,
                         const RenderState& state);

    bool IsEmpty() const { return m_size == 0; }
    std::span<const int32_t> Words() const { return {m_words, static_cast<size_t>(m_size)}; }
    // Worked out on first use: a call found as the one after the last needs none.
    uint64_t Hash() const {
        if (!m_hashed) {
            m_hash = HashWords();
            m_hashed = true;
        }
        return m_hash;
    }
    // Where the figure's runs are placed from, in device pixels.
    QPoint Origin() const { return m_origin; }
    // Every pixel the call can write lies inside this rectangle.
    const QRect& Reach() const { return m_reach; }
    // Whether drawing the call through a clip rectangle writes exactly its
    // unclipped runs cut to that rectangle: every figure but a polygon,
    // whose fill is rasterised in a mask the clip narrows (a styled pen's
    // pattern counts the pixels outside the clip as it goes on).
    bool ClipsAsRuns() const { return m_clipsAsRuns; }

private:
    // Longer keys (polylines of many points) are not cached.
    static constexpr int kCapacity = 64;

    // Every key's words are counted before they are added: they fit.
    void Add(int32_t w) { m_words[m_size++] = w; }
    void AddState(const DevicePen& pen, const DeviceBrush* brush, const RenderState& state);
    // Empties the key when it is too long or the figure too large.
    void Finish();
    uint64_t HashWords() const;

    int32_t m_words[kCapacity];
    int m_size = 0;
    mutable uint64_t m_hash = 0;
    mutable bool m_hashed = false;
    QPoint m_origin;
    QRect m_reach;
    bool m_clipsAsRuns = false;
};

class RunCache {
public:
    // Past these the cache takes no more figures (about 16 MB in all).
    static constexpr size_t kMaxRuns = size_t{1} << 20;
    static constexpr size_t kMaxWords = size_t{1} << 20;
    static constexpr uint16_t kMixed = UINT16_MAX;

    struct Entry {
        uint64_t hash;
        uint32_t keyAt, keyLength;
        uint32_t runAt, runCount;
        QRect touched;  // relative to the origin; empty for no runs
        uint16_t op;    // the one operation of every run, or kMixed
        bool rowOrder;  // the runs are all along rows, in row order
    };
    static constexpr uint32_t kNone = UINT32_MAX;

    // For images whose rows are this many pixels apart.
    explicit RunCache(qsizetype rowPixels) : m_rowPixels(rowPixels) {}
    qsizetype RowPixels() const { return m_rowPixels; }

    // The entry of the call with this key, or kNone. A picture drawn again
    // asks for its figures in the same order as one before: the entries at
    // the same place in the orders of the last two pictures are tried
    // first, without hashing the key.
    uint32_t Find(const CallKey& key);
    // A new picture starts: the orders of the figures of the last two are
    // the guesses for this one.
    void StartPicture() {
        std::swap(m_before[1], m_before[0]);
        std::swap(m_before[0], m_order);
        m_order.clear();
    }
    // Keeps the runs of the call (absolute, made with nothing clipped);
    // kNone when they cannot be kept (the cache is full, a run too far).
    uint32_t Store(const CallKey& key, std::span<const LoggedRun> runs);
    bool Full() const { return m_full; }

    const Entry& At(uint32_t i) const { return m_entries[i]; }
    const CachedRun* RunsOf(const Entry& e) const { return m_runs.data() + e.runAt; }
    const PixelOp& Op(uint16_t i) const { return m_ops[i]; }

private:
    static constexpr int kAhead = 6;

    // A run along the row (count > 0) or down the column (count < 0).
    void WriteRun(uint32_t* p, int count, const PixelOp& op) const {
        if (count > 0) {
            ApplyRun(p, count, op);
            return;
        }
        const PixelOp o = op;
        for (int i = 0; i < -count; ++i, p += m_rowPixels) *p = o.Apply(*p);
    }

public:

    // Writes a figure's runs with its origin at `origin` (a pixel of the image).
    void Write(const Entry& e, uint32_t* origin) const {
        const CachedRun* r = RunsOf(e);
        const CachedRun* const end = r + e.runCount;
        if (e.op != kMixed) {
            const PixelOp op = m_ops[e.op];
            // The pixels a few runs on are asked for early: the runs go down
            // the rows, a cache line each.
            for (; r + kAhead < end; ++r) {
                __builtin_prefetch(origin + r[kAhead].offset, 1);
                WriteRun(origin + r->offset, r->count, op);
            }
            for (; r != end; ++r) WriteRun(origin + r->offset, r->count, op);
            return;
        }
        for (; r != end; ++r) WriteRun(origin + r->offset, r->count, m_ops[r->op]);
    }
    // Writes the part of a figure placed at (x, y) that lies inside `clip`
    // (within the image); returns the bounds of what it wrote.
    QRect WriteClipped(const Entry& e, int x, int y, const QRect& clip, uchar* bits, qsizetype stride) const {
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        ForEachRunIn(e, x, y, clip, [&](int ry, int x0, int x1, const PixelOp& op) {
            ApplyRun(reinterpret_cast<uint32_t*>(bits + static_cast<qsizetype>(ry) * stride) + x0, x1 - x0 + 1, op);
            minX = std::min(minX, x0);
            maxX = std::max(maxX, x1);
            minY = std::min(minY, ry);
            maxY = std::max(maxY, ry);
        });
        return minX <= maxX ? QRect(QPoint(minX, minY), QPoint(maxX, maxY)) : QRect();
    }
    // Calls fn(y, x0, x1, op) for the runs of a figure placed at (x, y) (a
    // column as one run a row), cut to `clip`.
    template <typename Fn>
    void ForEachRunIn(const Entry& e, int x, int y, const QRect& clip, Fn&& fn) const {
        const RunPlace* at = m_places.data() + e.runAt;
        const RunPlace* const end = at + e.runCount;
        const int top = clip.top() - y, bottom = clip.bottom() - y, left = clip.left(), right = clip.right();
        // Runs in row order: only the clip's rows are visited.
        if (e.rowOrder) at = std::partition_point(at, end, [&](const RunPlace& p) { return p.dy < top; });
        for (; at != end; ++at) {
            if (e.rowOrder && at->dy > bottom) break;
            const CachedRun& r = m_runs[static_cast<size_t>(at - m_places.data())];
            const int rows = r.count < 0 ? -r.count : 1, length = r.count < 0 ? 1 : r.count;
            const int from = std::max<int>(at->dy, top), to = std::min<int>(at->dy + rows - 1, bottom);
            const int x0 = std::max(x + at->x0, left), x1 = std::min(x + at->x0 + length - 1, right);
            if (x0 > x1) continue;
            for (int dy = from; dy <= to; ++dy) fn(y + dy, x0, x1, m_ops[r.op]);
        }
    }
    // Calls fn(y, x0, x1, op) for every run of a figure placed at (x, y), a
    // column as one run a row.
    template <typename Fn>
    void ForEachRun(const Entry& e, int x, int y, Fn&& fn) const {
        ForEachRunIn(e, x, y, QRect(QPoint(INT_MIN / 2, INT_MIN / 2), QPoint(INT_MAX / 2, INT_MAX / 2)), fn);
    }

private:
    uint32_t OpIndex(const PixelOp& op);
    void Grow();

    qsizetype m_rowPixels;
    std::vector<Entry> m_entries;
    std::vector<int32_t> m_words;
    std::vector<CachedRun> m_runs;
    // Where each run starts, as a row and column from the origin.
    struct RunPlace {
        int16_t dy, x0;
    };
    std::vector<RunPlace> m_places;
    std::vector<PixelOp> m_ops;
    std::vector<uint32_t> m_slots;  // open addressing: entry index + 1, 0 free
    bool SameKey(const Entry& e, std::span<const int32_t> words) const {
        return e.keyLength == words.size() &&
               std::memcmp(m_words.data() + e.keyAt, words.data(), words.size() * sizeof(int32_t)) == 0;
    }
    // The entry this picture asks for next in the order of a picture
    // before (a drag's pictures at alternate places may map alike), or kNone.
    // The one that was right last time is tried first.
    uint32_t Guess(std::span<const int32_t> words) {
        const size_t at = m_order.size();
        for (int i = 0; i < 2; ++i) {
            const std::vector<uint32_t>& before = m_before[m_guessFrom ^ i];
            if (at < before.size() && SameKey(m_entries[before[at]], words)) {
                m_guessFrom ^= i;
                return before[at];
            }
        }
        return kNone;
    }

    std::vector<uint32_t> m_order;      // the entries this picture asked for, in order
    std::vector<uint32_t> m_before[2];  // ... and the two pictures before
    int m_guessFrom = 0;                // the one of them guessed from first
    uint32_t m_lastOp = 0;
    bool m_full = false;
    struct Relative {
        int dy, x0, x1, rows;  // x1 == x0 when rows > 1
        uint32_t op;
    };
    std::vector<Relative> m_scratch;  // a figure's runs while it is stored
};

}  // namespace platform
