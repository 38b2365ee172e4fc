/*
 * Records drawing calls as metafile records instead of drawing them. Note receives each call and
 * writes its record; for a pen, brush or font, Select also keeps the object table that the player
 * will rebuild. Open targets register themselves in a shared set, through which the two free
 * functions at the end pass on object creation and deletion. Attach has to come before the first
 * select call, since Select reads the object's description from the DC's state. Finish closes the
 * recording and takes the target out of the set.
 */
#include "platform/gdi/metafile_target.h"

#include "platform/core/trace.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing_calls.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// The open metafile targets (the system's own table of recording DCs).
std::set<MetaFileTarget*>& OpenTargets() {
    static std::set<MetaFileTarget*> targets;
    return targets;
}

// A missing argument reads as 0.
int Arg(const RecordedCall& c, size_t i) { return i < c.args.size() ? c.args[i] : 0; }

// A record whose parameters are the call's arguments in reverse order.
void WriteReversed(MetaRecordWriter& w, WORD function, const RecordedCall& c) {
    w.Begin(function);
    // Arguments 10, 20 go out as 20, 10. Counting down with i-- > 0 also ends properly for an
    // empty list, as the index is unsigned.
    for (size_t i = c.args.size(); i-- > 0;) w.Word(c.args[i]);
}

void WriteLogFont(MetaRecordWriter& w, const LOGFONT& lf) {
    w.Word(lf.lfHeight).Word(lf.lfWidth).Word(lf.lfEscapement).Word(lf.lfOrientation).Word(lf.lfWeight);
    const BYTE bytes[8] = {lf.lfItalic,       lf.lfUnderline,     lf.lfStrikeOut, lf.lfCharSet,
                           lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,   lf.lfPitchAndFamily};
    w.Bytes(std::string_view(reinterpret_cast<const char*>(bytes), 8));
    char face[LF_FACESIZE] = {};
    // One byte less than the array is copied, so the face name stays terminated even if it fills
    // the field.
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE - 1);
    w.Bytes(std::string_view(face, LF_FACESIZE));
}

}  // namespace

// The set holds plain pointers, so the destructor must take this one out again; after Finish has
// done so, the second erase changes nothing.
MetaFileTarget::MetaFileTarget(std::string path) : m_path(std::move(path)) { OpenTargets().insert(this); }
MetaFileTarget::~MetaFileTarget() { OpenTargets().erase(this); }

DeviceInfo MetaFileTarget::Info() const {
    DeviceInfo i;
    i.technology = DT_METAFILE;
    i.dpiX = i.dpiY = 100;
    // No real device stands behind the recording; the size is the largest a signed 16-bit
    // coordinate can reach.
    i.pixels = QSize(32767, 32767);
    return i;
}

int MetaFileTarget::FreeSlot() {
    // The lowest free slot, as the player assigns them.
    auto it = std::find(m_slots.begin(), m_slots.end(), HGDIOBJ{0});
    if (it != m_slots.end()) return static_cast<int>(it - m_slots.begin());
    m_slots.push_back(0);
    return static_cast<int>(m_slots.size() - 1);
}

// An object's first selection writes a create record and then a select record; while it keeps its
// slot, later ones write the select alone. The first pen gets slot 0, a brush after it slot 1, and
// choosing the pen again only selects 0.
void MetaFileTarget::Select(HGDIOBJ h, WORD createFunction) {
    auto it = std::find(m_slots.begin(), m_slots.end(), h);
    int slot;
    if (it != m_slots.end()) {
        slot = static_cast<int>(it - m_slots.begin());
    } else {
        slot = FreeSlot();
        m_slots[static_cast<size_t>(slot)] = h;
        m_writer.Begin(createFunction);
        // The description comes from the DC, not from the handle, so the DC's state must already
        // show the new object when the call is noted.
        const DcState& s = m_dc->state;
        if (createFunction == META_CREATEPENINDIRECT)
            m_writer.Word(s.logPen.lopnStyle)
                .Word(s.logPen.lopnWidth.x)
                .Word(s.logPen.lopnWidth.y)
                .Dword(s.logPen.lopnColor);
        else if (createFunction == META_CREATEBRUSHINDIRECT)
            m_writer.Word(s.logBrush.lbStyle).Dword(s.logBrush.lbColor).Word(s.logBrush.lbHatch);
        else
            WriteLogFont(m_writer, s.logFont);
        // The table does not shrink when slots are freed, so its length is the most slots in use
        // at one time, which the player needs to know.
        m_writer.NoteObjectSlots(static_cast<int>(m_slots.size()));
    }
    m_writer.Begin(META_SELECTOBJECT).Word(slot);
    m_selected.insert(h);
}

// The result tells the DC whether the call can be recorded. The switch has no default: an id
// without a case would return true and leave no record, so a new CallId needs its own case here.
bool MetaFileTarget::Note(const RecordedCall& c) {
    switch (c.id) {
        case CallId::SetMapMode: WriteReversed(m_writer, META_SETMAPMODE, c); break;
        case CallId::SetROP2: WriteReversed(m_writer, META_SETROP2, c); break;
        case CallId::SetBkMode: WriteReversed(m_writer, META_SETBKMODE, c); break;
        case CallId::SetTextAlign: WriteReversed(m_writer, META_SETTEXTALIGN, c); break;
        case CallId::RestoreDC: WriteReversed(m_writer, META_RESTOREDC, c); break;
        case CallId::SetWindowOrg: WriteReversed(m_writer, META_SETWINDOWORG, c); break;
        case CallId::SetWindowExt: WriteReversed(m_writer, META_SETWINDOWEXT, c); break;
        case CallId::SetViewportOrg: WriteReversed(m_writer, META_SETVIEWPORTORG, c); break;
        case CallId::SetViewportExt: WriteReversed(m_writer, META_SETVIEWPORTEXT, c); break;
        case CallId::MoveTo: WriteReversed(m_writer, META_MOVETO, c); break;
        case CallId::LineTo: WriteReversed(m_writer, META_LINETO, c); break;
        case CallId::Rectangle: WriteReversed(m_writer, META_RECTANGLE, c); break;
        case CallId::Ellipse: WriteReversed(m_writer, META_ELLIPSE, c); break;
        case CallId::RoundRect: WriteReversed(m_writer, META_ROUNDRECT, c); break;
        case CallId::Arc: WriteReversed(m_writer, META_ARC, c); break;
        case CallId::Pie: WriteReversed(m_writer, META_PIE, c); break;
        case CallId::IntersectClipRect: WriteReversed(m_writer, META_INTERSECTCLIPRECT, c); break;
        case CallId::ExcludeClipRect: WriteReversed(m_writer, META_EXCLUDECLIPRECT, c); break;
        case CallId::SelectPen: Select(m_dc->state.pen, META_CREATEPENINDIRECT); break;
        case CallId::SelectBrush: Select(m_dc->state.brush, META_CREATEBRUSHINDIRECT); break;
        case CallId::SelectFont: Select(m_dc->state.font, META_CREATEFONTINDIRECT); break;
        case CallId::Polyline:
        case CallId::Polygon:
            // Points keep their order, unlike the reversed arguments of other records: 6 values
            // are written as the count 3 and then x, y pairs.
            m_writer.Begin(c.id == CallId::Polyline ? META_POLYLINE : META_POLYGON)
                .Word(static_cast<int>(c.args.size() / 2));
            for (int v : c.args) m_writer.Word(v);
            break;
        case CallId::SetPixel:
            // The color is a double word and goes first, followed by y and x.
            m_writer.Begin(META_SETPIXEL).Dword(static_cast<DWORD>(Arg(c, 2))).Word(Arg(c, 1)).Word(Arg(c, 0));
            break;
        case CallId::SetTextColor:
        case CallId::SetBkColor:
            m_writer.Begin(c.id == CallId::SetTextColor ? META_SETTEXTCOLOR : META_SETBKCOLOR)
                .Dword(static_cast<DWORD>(Arg(c, 0)));
            break;
        case CallId::TextOut:
            // The length is in bytes and precedes the text; YParams in the renderer relies on this
            // layout to find y.
            m_writer.Begin(META_TEXTOUT)
                .Word(static_cast<int>(c.text.size()))
                .Bytes(c.text)
                .Word(Arg(c, 1))
                .Word(Arg(c, 0));
            break;
        case CallId::PatBlt:
            m_writer.Begin(META_PATBLT)
                .Dword(static_cast<DWORD>(Arg(c, 4)))
                .Word(Arg(c, 3))
                .Word(Arg(c, 2))
                .Word(Arg(c, 1))
                .Word(Arg(c, 0));
            break;
        case CallId::SaveDC: m_writer.Begin(META_SAVEDC); break;
        // Blits from other DCs, DrawText and the rectangle fills of the
        // window manager have no record here: the call fails.
        case CallId::FillRect:
        case CallId::FrameRect:
        case CallId::InvertRect:
        case CallId::BitBlt:
        case CallId::StretchBlt:
        case CallId::DrawText:
            trace::Note(trace::Level::kFixme, trace::kMetaFile, "%s has no metafile record; the call fails",
                        CallName(c.id));
            return false;
    }
    return true;
}

// Hears of every deleted object, so one without a slot writes no record. Otherwise the slot
// becomes free for the next new object, just as it does in the player when it meets the delete
// record.
void MetaFileTarget::ObjectDeleted(HGDIOBJ h) {
    m_bornHere.erase(h);
    m_selected.erase(h);
    auto it = std::find(m_slots.begin(), m_slots.end(), h);
    if (it == m_slots.end()) return;
    m_writer.Begin(META_DELETEOBJECT).Word(static_cast<int>(it - m_slots.begin()));
    *it = 0;
}

std::vector<BYTE> MetaFileTarget::Finish(int type, std::vector<HGDIOBJ>& leftOver) {
    // Objects made before the recording began are not in m_bornHere and stay with the program.
    // Entries are appended; `leftOver` is not cleared first.
    for (HGDIOBJ h : m_selected)
        if (m_bornHere.count(h)) leftOver.push_back(h);
    // Once out of the set, the target no longer hears of deletions, so releasing the left-over
    // objects adds no delete records.
    OpenTargets().erase(this);
    return m_writer.Finish(type);
}

void NoteObjectCreatedForMetaFiles(HGDIOBJ h) {
    for (MetaFileTarget* t : OpenTargets()) t->ObjectCreated(h);
}

void NoteObjectDeletedForMetaFiles(HGDIOBJ h) {
    // ObjectDeleted leaves the set of targets alone, so the loop's iterator stays valid.
    for (MetaFileTarget* t : OpenTargets()) t->ObjectDeleted(h);
}

}  // namespace platform
