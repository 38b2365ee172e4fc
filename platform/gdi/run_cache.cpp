#include "platform/gdi/run_cache.h"

#include "platform/gdi/cached_call.h"
#include "platform/gdi/pixel_log.h"
#include "platform/gdi/rasterizer.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/target.h"

#include <algorithm>
#include <climits>

namespace platform {
namespace {

enum : int32_t { kPolyline = 1, kPolygon, kShape };

// Figures up to this size in device pixels are cached (their relative runs fit 16 bits).
constexpr int kMaxExtent = 30000;


}  // namespace

void CallKey::AddState(const DevicePen& pen, const DeviceBrush* brush, const RenderState& state) {
    Add(pen.style);
    Add(pen.width);
    Add(static_cast<int32_t>(pen.color));
    if (brush) {
        Add(brush->style);
        Add(brush->hatch);
        Add(static_cast<int32_t>(brush->color));
    }
    Add(state.rop2);
    Add(state.bkMode);
    Add(static_cast<int32_t>(state.bkColor));
}

void CallKey::Finish() {
    if (m_size > kCapacity || m_reach.width() > kMaxExtent || m_reach.height() > kMaxExtent) m_size = 0;
}

uint64_t CallKey::HashWords() const {
    // Two words at a time, then mixed once.
    uint64_t h = static_cast<uint64_t>(m_size) * 0x9E3779B97F4A7C15ull;
    int i = 0;
    for (; i + 1 < m_size; i += 2)
        h = (h ^ (static_cast<uint64_t>(static_cast<uint32_t>(m_words[i])) << 32 | static_cast<uint32_t>(m_words[i + 1]))) *
            0xFF51AFD7ED558CCDull;
    if (i < m_size) h = (h ^ static_cast<uint32_t>(m_words[i])) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 31;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

// Only figures whose pixels follow their own geometry: one-pixel pens (a
// wide line is stroked by a painter over bands of the screen) and no
// hatched brush (its pattern stands still on the screen).
CallKey CallKey::Lines(bool polygon, std::span<const QPoint> pts, const DevicePen& pen, const DeviceBrush* brush,
                       const RenderState& state) {
    CallKey key;
    if (pts.empty() || !pen.IsCosmetic() || (brush && !brush->IsNull() && brush->style != BS_SOLID)) return key;
    // Too many points for a key: not cached (the words are not built).
    if (pts.size() > static_cast<size_t>(kCapacity - (brush ? 11 : 8)) / 2) return key;
    const QRect bounds = BoundsOf(pts);
    const int l = bounds.left(), t = bounds.top();
    key.m_origin = bounds.topLeft();
    // A polygon's fill is rasterised in a mask two pixels wider than its points.
    key.m_reach = bounds.adjusted(-3, -3, 3, 3);
    key.m_clipsAsRuns = !polygon;
    key.Add(polygon ? kPolygon : kPolyline);
    key.AddState(pen, brush, state);
    key.Add(static_cast<int32_t>(pts.size()));
    for (QPoint p : pts) {
        key.Add(p.x() - l);
        key.Add(p.y() - t);
    }
    key.Finish();
    return key;
}

// Rectangles, round rectangles, ellipses and arcs are made from their box;
// a pie's radii are stroked by a painter, so it is not cached.
CallKey CallKey::Shape(const ShapeRequest& req, const DevicePen& pen, const DeviceBrush& brush,
                       const RenderState& state) {
    CallKey key;
    if (req.kind == ShapeKind::Pie || (!brush.IsNull() && brush.style != BS_SOLID)) return key;
    const QRect& b = req.bounds;
    const int reach = (pen.IsNull() ? 0 : pen.width) + 2;
    key.m_origin = b.topLeft();
    key.m_reach = b.adjusted(-reach, -reach, reach, reach);
    key.m_clipsAsRuns = true;
    key.Add(kShape);
    key.AddState(pen, &brush, state);
    key.Add(static_cast<int32_t>(req.kind));
    key.Add(b.width());
    key.Add(b.height());
    key.Add(req.corner.width());
    key.Add(req.corner.height());
    if (req.kind == ShapeKind::Arc) {
        key.Add(req.start.x() - b.left());
        key.Add(req.start.y() - b.top());
        key.Add(req.end.x() - b.left());
        key.Add(req.end.y() - b.top());
    }
    key.Finish();
    return key;
}

uint32_t RunCache::Find(const CallKey& key) {
    if (m_slots.empty()) return kNone;
    const std::span<const int32_t> words = key.Words();
    if (const uint32_t guess = Guess(words); guess != kNone) {
        m_order.push_back(guess);
        return guess;
    }
    const uint64_t hash = key.Hash();
    const size_t mask = m_slots.size() - 1;
    for (size_t s = hash & mask; m_slots[s] != 0; s = (s + 1) & mask) {
        const uint32_t index = m_slots[s] - 1;
        const Entry& e = m_entries[index];
        if (e.hash != hash || !SameKey(e, words)) continue;
        m_order.push_back(index);
        return index;
    }
    return kNone;
}

uint32_t RunCache::Store(const CallKey& key, std::span<const LoggedRun> runs) {
    if (m_full) return kNone;
    if (m_runs.size() + runs.size() > kMaxRuns || m_words.size() + key.Words().size() > kMaxWords) {
        m_full = true;
        return kNone;
    }
    std::vector<Relative>& rel = m_scratch;
    rel.clear();
    const QPoint o = key.Origin();
    bool mixed = false;
    for (const LoggedRun& r : runs) {
        rel.push_back({r.y - o.y(), r.x0 - o.x(), r.x1 - o.x(), 1, OpIndex(r.op)});
        mixed |= rel.back().op != rel.front().op;
    }
    if (m_ops.size() > kMixed) return kNone;
    // Under one operation each pixel's result depends only on how often the
    // runs cover it, not in which order: the runs are put in row order and
    // those that meet are joined, then single pixels one above the other
    // are joined into columns. Else only runs that follow on in the same
    // row are joined.
    if (!mixed)
        std::sort(rel.begin(), rel.end(),
                  [](const Relative& a, const Relative& b) { return a.dy != b.dy ? a.dy < b.dy : a.x0 < b.x0; });
    size_t n = 0;
    for (const Relative& r : rel) {
        if (n > 0) {
            Relative& last = rel[n - 1];
            if (last.dy == r.dy && last.op == r.op && last.x1 + 1 == r.x0 && r.x1 - last.x0 < INT16_MAX) {
                last.x1 = r.x1;
                continue;
            }
        }
        rel[n++] = r;
    }
    rel.resize(n);
    bool columns = false;
    if (!mixed) {
        // The single pixels, column by column, go to the end.
        const auto singles = std::stable_partition(rel.begin(), rel.end(), [](const Relative& r) { return r.x0 != r.x1; });
        std::sort(singles, rel.end(),
                  [](const Relative& a, const Relative& b) { return a.x0 != b.x0 ? a.x0 < b.x0 : a.dy < b.dy; });
        auto out = singles;
        for (auto it = singles; it != rel.end(); ++it) {
            if (out != singles) {
                Relative& last = *(out - 1);
                if (last.x0 == it->x0 && last.dy + last.rows == it->dy && last.rows < INT16_MAX) {
                    ++last.rows;
                    columns = true;
                    continue;
                }
            }
            *out++ = *it;
        }
        rel.erase(out, rel.end());
        std::sort(rel.begin(), rel.end(),
                  [](const Relative& a, const Relative& b) { return a.dy != b.dy ? a.dy < b.dy : a.x0 < b.x0; });
    }
    const size_t runAt = m_runs.size();
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const Relative& r : rel) {
        const int64_t offset = int64_t{r.dy} * m_rowPixels + r.x0;
        if (offset < INT32_MIN || offset > INT32_MAX || r.x1 - r.x0 + 1 > INT16_MAX || r.dy < INT16_MIN ||
            r.dy > INT16_MAX || r.x0 < INT16_MIN || r.x0 > INT16_MAX) {
            m_runs.resize(runAt);
            m_places.resize(runAt);
            return kNone;
        }
        const int count = r.rows > 1 ? -r.rows : r.x1 - r.x0 + 1;
        m_runs.push_back({static_cast<int32_t>(offset), static_cast<int16_t>(count), static_cast<uint16_t>(r.op)});
        m_places.push_back({static_cast<int16_t>(r.dy), static_cast<int16_t>(r.x0)});
        left = std::min(left, r.x0);
        right = std::max(right, r.x1);
        top = std::min(top, r.dy);
        bottom = std::max(bottom, r.dy + r.rows - 1);
    }
    Entry e{key.Hash(),
            static_cast<uint32_t>(m_words.size()),
            static_cast<uint32_t>(key.Words().size()),
            static_cast<uint32_t>(runAt),
            static_cast<uint32_t>(rel.size()),
            rel.empty() ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom)),
            rel.empty() || mixed ? kMixed : static_cast<uint16_t>(rel.front().op),
            !mixed && !columns};
    m_words.insert(m_words.end(), key.Words().begin(), key.Words().end());
    if ((m_entries.size() + 1) * 2 > m_slots.size()) Grow();
    const uint32_t index = static_cast<uint32_t>(m_entries.size());
    m_entries.push_back(e);
    m_order.push_back(index);
    const size_t mask = m_slots.size() - 1;
    for (size_t s = e.hash & mask;; s = (s + 1) & mask)
        if (m_slots[s] == 0) {
            m_slots[s] = index + 1;
            break;
        }
    return index;
}

uint32_t RunCache::OpIndex(const PixelOp& op) {
    // Figures share a handful of operations; the last one found is the likely next.
    if (m_lastOp < m_ops.size() && m_ops[m_lastOp] == op) return m_lastOp;
    const auto it = std::find(m_ops.begin(), m_ops.end(), op);
    m_lastOp = static_cast<uint32_t>(it - m_ops.begin());
    if (it == m_ops.end()) m_ops.push_back(op);
    return m_lastOp;
}

void RunCache::Grow() {
    m_slots.assign(std::max<size_t>(1024, m_slots.size() * 2), 0);
    const size_t mask = m_slots.size() - 1;
    for (uint32_t i = 0; i < m_entries.size(); ++i)
        for (size_t s = m_entries[i].hash & mask;; s = (s + 1) & mask)
            if (m_slots[s] == 0) {
                m_slots[s] = i + 1;
                break;
            }
}

PixelLog* CachedCall::Usable(Surface* surface, const RenderState& state) {
    PixelLog* log = state.log;
    if (!surface || !log || !log->Cache() || log->Cover().isEmpty()) return nullptr;
    const QImage& image = surface->Image();
    if (image.bytesPerLine() / 4 != log->Cache()->RowPixels()) return nullptr;
    // Another clip or image breaks the log when the call draws.
    return log->Fits(state.clip, image.size(), image.constBits()) ? log : nullptr;
}

void CachedCall::Begin(Surface* surface, PixelLog* log, const CallKey& key) {
    if (key.IsEmpty()) return;
    const QRect& cover = log->Cover();
    const QRect& reach = key.Reach();
    const bool inside = reach.left() >= cover.left() && reach.right() <= cover.right() &&
                        reach.top() >= cover.top() && reach.bottom() <= cover.bottom();
    // Nothing of a figure outside the clip is drawn: it is left to the
    // target, which passes over it at once.
    if (!inside && (!key.ClipsAsRuns() || reach.right() < cover.left() || reach.left() > cover.right() ||
                    reach.bottom() < cover.top() || reach.top() > cover.bottom()))
        return;
    RunCache& cache = *log->Cache();
    const uint32_t found = cache.Find(key);
    if (found == RunCache::kNone) {
        if (!inside) return;  // drawn through the clip, and not kept
        m_key = key;
        m_log = log;
        m_mark = log->RunCount();
        return;
    }
    const RunCache::Entry& e = cache.At(found);
    const QPoint at = key.Origin();
    QImage& image = surface->Image();
    if (inside) {
        cache.Write(e, reinterpret_cast<uint32_t*>(image.bits() + static_cast<qsizetype>(at.y()) * image.bytesPerLine()) +
                           at.x());
        log->AddFigure(found, at);
        if (!e.touched.isEmpty()) surface->MarkDirty(e.touched.translated(at));
        m_drawn = true;
        return;
    }
    // Partly outside the clip: the runs cut to it.
    const QRect wrote = cache.WriteClipped(e, at.x(), at.y(), cover, image.bits(), image.bytesPerLine());
    log->AddFigure(found, at, true);
    if (!wrote.isEmpty()) surface->MarkDirty(wrote);
    m_drawn = true;
}

CachedCall::~CachedCall() {
    if (!m_log || m_log->Broken()) return;
    const uint32_t stored = m_log->Cache()->Store(m_key, m_log->RunsFrom(m_mark));
    if (stored != RunCache::kNone) m_log->ReplaceWithFigure(m_mark, stored, m_key.Origin());
}

}  // namespace platform
