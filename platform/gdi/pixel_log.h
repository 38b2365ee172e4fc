// The runs of pixels a device context's drawing changed, each with the
// operation it had, in the order they were written: applying them again to
// the same pixels is drawing the same figures again, without drawing them.
// A figure whose runs the run cache holds is logged as that entry and the
// place it was written at.
#pragma once

#include "platform/gdi/raster_ops.h"
#include "platform/gdi/run_cache.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace platform {

struct LoggedRun {
    int y, x0, x1;  // pixels x0..x1 of row y, inside the clip they were drawn with
    PixelOp op;
};

class PixelLog {
public:
    // A log of more runs than this is given up (about 50 MB of runs logged
    // one by one).
    static constexpr size_t kMaxRuns = size_t{2} << 20;

    // With a cache, figures drawn wholly inside a clip of one rectangle are
    // kept in it and logged as entries.
    PixelLog(const QRegion& clip, QSize size, const void* bits, std::shared_ptr<RunCache> cache = nullptr)
        : m_clip(clip), m_size(size), m_bits(bits), m_cache(std::move(cache)) {
        if (m_cache && clip.rectCount() == 1) m_cover = clip.boundingRect().intersected(QRect(QPoint(0, 0), size));
    }

    void Add(int y, int x0, int x1, const PixelOp& op) {
        if (m_broken) return;
        if (++m_count > kMaxRuns) {
            Break();
            return;
        }
        m_runs.push_back({y, x0, x1, op});
    }
    // The cached figure `entry`, written with its origin at `at` (cut to
    // the cover rectangle when `clipped`).
    void AddFigure(uint32_t entry, QPoint at, bool clipped = false) {
        if (m_broken) return;
        // A figure of no runs still takes room.
        m_count += std::max<size_t>(m_cache->At(entry).runCount, 1);
        if (m_count > kMaxRuns) {
            Break();
            return;
        }
        ClosePlainRuns();
        m_pieces.push_back({entry, at.x(), at.y(), clipped});
    }
    // The runs added from `mark` on are the cached figure `entry` at `at`.
    void ReplaceWithFigure(size_t mark, uint32_t entry, QPoint at) {
        if (m_broken) return;
        m_count -= m_runs.size() - mark;
        m_runs.resize(mark);
        AddFigure(entry, at);
    }
    size_t RunCount() const { return m_runs.size(); }
    std::span<const LoggedRun> RunsFrom(size_t mark) const { return {m_runs.data() + mark, m_runs.size() - mark}; }
    // Room for this many runs (a log of the same figures before held as many).
    void Reserve(const PixelLog& like) {
        m_runs.reserve(std::min(like.m_runs.size() + like.m_runs.size() / 8, kMaxRuns));
        m_pieces.reserve(like.m_pieces.size() + like.m_pieces.size() / 8);
    }
    // Pixels were written that the log does not hold: it is no use.
    void Break() {
        m_broken = true;
        m_runs.clear();
        m_runs.shrink_to_fit();
        m_pieces.clear();
        m_pieces.shrink_to_fit();
        m_plainFrom = 0;
    }
    bool Broken() const { return m_broken; }
    // Whether drawing with this clip on this image gives runs the log can stand for.
    bool Fits(const QRegion& clip, QSize size, const void* bits) const {
        return !m_broken && size == m_size && bits == m_bits && clip == m_clip;
    }
    RunCache* Cache() const { return m_cache.get(); }
    const std::shared_ptr<RunCache>& SharedCache() const { return m_cache; }
    // The clip's one rectangle within the image (empty without a cache):
    // what is drawn wholly inside it is not clipped.
    const QRect& Cover() const { return m_cover; }

    // Calls fn(y, x0, x1, op) for every run in order.
    template <typename Fn>
    void ForEachRun(Fn&& fn) const {
        ForEachPiece([&](const LoggedRun* from, const LoggedRun* to) {
            for (; from != to; ++from) fn(from->y, from->x0, from->x1, from->op);
        }, [&](const RunCache::Entry& e, int x, int y, bool clipped) {
            if (clipped)
                m_cache->ForEachRunIn(e, x, y, m_cover, fn);
            else
                m_cache->ForEachRun(e, x, y, fn);
        });
    }
    // Applies every run to an image the runs lie inside.
    void WriteTo(QImage& image) const {
        uchar* const bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        auto plain = [&](const LoggedRun* from, const LoggedRun* to) {
            for (; from != to; ++from)
                ApplyRun(reinterpret_cast<uint32_t*>(bits + static_cast<qsizetype>(from->y) * stride) + from->x0,
                         from->x1 - from->x0 + 1, from->op);
        };
        const LoggedRun* const runs = m_runs.data();
        const size_t n = m_pieces.size();
        for (size_t i = 0; i < n; ++i) {
            const Piece& p = m_pieces[i];
            if (p.entry == kPlain) {
                plain(runs + p.a, runs + p.b);
                continue;
            }
            // The first pixels of a figure further on are asked for early:
            // small figures are written faster than memory answers.
            if (i + kAhead < n && m_pieces[i + kAhead].entry != kPlain) {
                const Piece& next = m_pieces[i + kAhead];
                const RunCache::Entry& e = m_cache->At(next.entry);
                if (e.runCount > 0)
                    __builtin_prefetch(reinterpret_cast<uint32_t*>(bits + static_cast<qsizetype>(next.b) * stride) +
                                           next.a + m_cache->RunsOf(e)->offset,
                                       1);
            }
            const RunCache::Entry& e = m_cache->At(p.entry);
            if (p.clipped)
                m_cache->WriteClipped(e, p.a, p.b, m_cover, bits, stride);
            else
                m_cache->Write(e, reinterpret_cast<uint32_t*>(bits + static_cast<qsizetype>(p.b) * stride) + p.a);
        }
        plain(runs + m_plainFrom, runs + m_runs.size());
    }
    // The bounds of every run.
    QRect Touched() const {
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        auto add = [&](int l, int t, int r, int b) {
            left = std::min(left, l);
            right = std::max(right, r);
            top = std::min(top, t);
            bottom = std::max(bottom, b);
        };
        ForEachPiece([&](const LoggedRun* from, const LoggedRun* to) {
            for (; from != to; ++from) add(from->x0, from->y, from->x1, from->y);
        }, [&](const RunCache::Entry& e, int x, int y, bool clipped) {
            if (e.touched.isEmpty()) return;
            int l = e.touched.left() + x, t = e.touched.top() + y, r = e.touched.right() + x, b = e.touched.bottom() + y;
            if (clipped) {
                l = std::max(l, m_cover.left());
                t = std::max(t, m_cover.top());
                r = std::min(r, m_cover.right());
                b = std::min(b, m_cover.bottom());
                if (l > r || t > b) return;
            }
            add(l, t, r, b);
        });
        return left <= right ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
    }

private:
    // A stretch of runs logged one by one, or a cached figure.
    struct Piece {
        uint32_t entry;  // kPlain: the runs from index a to b
        int a, b;        // else the figure's origin
        bool clipped;    // the figure cut to the cover rectangle
    };
    static constexpr uint32_t kPlain = RunCache::kNone;
    static constexpr size_t kAhead = 4;  // pieces

    void ClosePlainRuns() {
        if (m_runs.size() > m_plainFrom)
            m_pieces.push_back({kPlain, static_cast<int>(m_plainFrom), static_cast<int>(m_runs.size()), false});
        m_plainFrom = m_runs.size();
    }
    template <typename Plain, typename Figure>
    void ForEachPiece(Plain&& plain, Figure&& figure) const {
        const LoggedRun* const runs = m_runs.data();
        for (const Piece& p : m_pieces) {
            if (p.entry == kPlain)
                plain(runs + p.a, runs + p.b);
            else
                figure(m_cache->At(p.entry), p.a, p.b, p.clipped);
        }
        plain(runs + m_plainFrom, runs + m_runs.size());
    }

    QRegion m_clip;
    QSize m_size;
    const void* m_bits;
    std::shared_ptr<RunCache> m_cache;
    QRect m_cover;
    std::vector<LoggedRun> m_runs;
    std::vector<Piece> m_pieces;
    size_t m_plainFrom = 0;  // the runs from here on are not in a piece yet
    size_t m_count = 0;      // runs logged, one by one or in figures
    bool m_broken = false;
};

}  // namespace platform
