/*
 * Translates the calls noted by a device context into metafile records. Note receives each call by
 * name and writes its record through m_writer, while selections go through Select, which reads the
 * object's description from the attached DC's state and keeps the slot table. Object creation and
 * deletion reach every open target through the set in OpenTargets, so a deletion can free its
 * slot. Attach must come before the first selection, and Finish ends the recording and takes the
 * target out of that set.
 */
#include "platform/gdi/metafile_target.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/recording.h"

#include <algorithm>
#include <unordered_map>

namespace platform {
namespace {

// The open metafile targets (the system's own table of recording DCs).
std::set<MetaFileTarget*>& OpenTargets() {
    static std::set<MetaFileTarget*> targets;
    return targets;
}

// An argument that the call did not carry reads as 0.
int Arg(const RecordedCall& c, size_t i) { return i < c.args.size() ? c.args[i] : 0; }

// Calls whose parameters are simply the arguments in reverse order.
const std::unordered_map<std::string, WORD>& ReversedCalls() {
    static const std::unordered_map<std::string, WORD> calls = {
        {"SetMapMode", META_SETMAPMODE},
        {"SetROP2", META_SETROP2},
        {"SetBkMode", META_SETBKMODE},
        {"SetTextAlign", META_SETTEXTALIGN},
        {"RestoreDC", META_RESTOREDC},
        {"SetWindowOrg", META_SETWINDOWORG},
        {"SetWindowExt", META_SETWINDOWEXT},
        {"SetViewportOrg", META_SETVIEWPORTORG},
        {"SetViewportExt", META_SETVIEWPORTEXT},
        {"MoveTo", META_MOVETO},
        {"LineTo", META_LINETO},
        {"Rectangle", META_RECTANGLE},
        {"Ellipse", META_ELLIPSE},
        {"RoundRect", META_ROUNDRECT},
        {"Arc", META_ARC},
        {"Pie", META_PIE},
        {"IntersectClipRect", META_INTERSECTCLIPRECT},
        {"ExcludeClipRect", META_EXCLUDECLIPRECT},
    };
    return calls;
}

// Writes the fields in LOGFONT order: five words, eight single bytes packed into four words, then
// the face name.
void WriteLogFont(MetaRecordWriter& w, const LOGFONT& lf) {
    w.Word(lf.lfHeight).Word(lf.lfWidth).Word(lf.lfEscapement).Word(lf.lfOrientation).Word(lf.lfWeight);
    const BYTE bytes[8] = {lf.lfItalic,       lf.lfUnderline,     lf.lfStrikeOut, lf.lfCharSet,
                           lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,   lf.lfPitchAndFamily};
    w.Bytes(std::string_view(reinterpret_cast<const char*>(bytes), 8));
    char face[LF_FACESIZE] = {};
    // Copying one byte less than the array holds leaves the last one zero, so the name is
    // terminated even when it fills the field.
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE - 1);
    w.Bytes(std::string_view(face, LF_FACESIZE));
}

}  // namespace

MetaFileTarget::MetaFileTarget(std::string path) : m_path(std::move(path)) { OpenTargets().insert(this); }
MetaFileTarget::~MetaFileTarget() { OpenTargets().erase(this); }

DeviceInfo MetaFileTarget::Info() const {
    DeviceInfo i;
    i.technology = DT_METAFILE;
    i.dpiX = i.dpiY = 100;
    i.pixels = QSize(32767, 32767);
    return i;
}

// Create records carry no slot number: the player derives it by the same rule, so both sides must
// agree. With slots {A, 0, C} the next object gets 1; with no gap the table grows by one.
int MetaFileTarget::FreeSlot() {
    // The lowest free slot, as the player assigns them.
    auto it = std::find(m_slots.begin(), m_slots.end(), HGDIOBJ{0});
    if (it != m_slots.end()) return static_cast<int>(it - m_slots.begin());
    m_slots.push_back(0);
    return static_cast<int>(m_slots.size() - 1);
}

void MetaFileTarget::Select(HGDIOBJ h, WORD createFunction) {
    // An object already in the table is only selected again. Its create record is written once, at
    // the first selection, with the description the DC's state has at that moment, so the state
    // must be up to date before the call is noted.
    auto it = std::find(m_slots.begin(), m_slots.end(), h);
    int slot;
    if (it != m_slots.end()) {
        slot = static_cast<int>(it - m_slots.begin());
    } else {
        slot = FreeSlot();
        m_slots[static_cast<size_t>(slot)] = h;
        m_writer.Begin(createFunction);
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
        m_writer.NoteObjectSlots(static_cast<int>(m_slots.size()));
    }
    // Follows the create record, as the player can select only a slot that is already filled.
    m_writer.Begin(META_SELECTOBJECT).Word(slot);
    m_selected.insert(h);
}

void MetaFileTarget::Note(const RecordedCall& c) {
    const std::string& n = c.name;
    if (auto it = ReversedCalls().find(n); it != ReversedCalls().end()) {
        m_writer.Begin(it->second);
        // Metafile parameters run from last to first: SetWindowExt(200, 100) is stored as 100,
        // 200.
        for (size_t i = c.args.size(); i-- > 0;) m_writer.Word(c.args[i]);
    } else if (n == "SelectPen") {
        Select(m_dc->state.pen, META_CREATEPENINDIRECT);
    } else if (n == "SelectBrush") {
        Select(m_dc->state.brush, META_CREATEBRUSHINDIRECT);
    } else if (n == "SelectFont") {
        Select(m_dc->state.font, META_CREATEFONTINDIRECT);
    } else if (n == "Polyline" || n == "Polygon") {
        // The arguments are x, y pairs, so six of them make a count of 3. Unlike in the reversed
        // calls, the points keep their order.
        m_writer.Begin(n == "Polyline" ? META_POLYLINE : META_POLYGON).Word(static_cast<int>(c.args.size() / 2));
        for (int v : c.args) m_writer.Word(v);
    } else if (n == "SetPixel") {
        m_writer.Begin(META_SETPIXEL).Dword(static_cast<DWORD>(Arg(c, 2))).Word(Arg(c, 1)).Word(Arg(c, 0));
    } else if (n == "SetTextColor" || n == "SetBkColor") {
        m_writer.Begin(n == "SetTextColor" ? META_SETTEXTCOLOR : META_SETBKCOLOR).Dword(static_cast<DWORD>(Arg(c, 0)));
    } else if (n == "TextOut") {
        // The count is the text's true length, without the padding byte that Bytes may add:
        // "Hello" gives 5, three words of text, then y and x.
        m_writer.Begin(META_TEXTOUT)
            .Word(static_cast<int>(c.text.size()))
            .Bytes(c.text)
            .Word(Arg(c, 1))
            .Word(Arg(c, 0));
    } else if (n == "PatBlt") {
        m_writer.Begin(META_PATBLT)
            .Dword(static_cast<DWORD>(Arg(c, 4)))
            .Word(Arg(c, 3))
            .Word(Arg(c, 2))
            .Word(Arg(c, 1))
            .Word(Arg(c, 0));
    } else if (n == "SaveDC") {
        m_writer.Begin(META_SAVEDC);
    }
    // Blits from other DCs, DrawText and the rectangle fills of the window
    // manager have no record here; the program does not send them to a metafile.
}

// The handle is forgotten everywhere, since the same value may later be given to a new object,
// which needs a create record of its own. An object that was never selected has no slot and leaves
// no record.
void MetaFileTarget::ObjectDeleted(HGDIOBJ h) {
    m_bornHere.erase(h);
    m_selected.erase(h);
    auto it = std::find(m_slots.begin(), m_slots.end(), h);
    if (it == m_slots.end()) return;
    m_writer.Begin(META_DELETEOBJECT).Word(static_cast<int>(it - m_slots.begin()));
    *it = 0;
}

std::vector<BYTE> MetaFileTarget::Finish(int type, std::vector<HGDIOBJ>& leftOver) {
    // Objects made before the recording began are not in m_bornHere and so stay with the program.
    // Deleted ones have already been erased from both sets.
    for (HGDIOBJ h : m_selected)
        if (m_bornHere.count(h)) leftOver.push_back(h);
    // From here on, deletions elsewhere no longer reach this target and cannot add records to it.
    OpenTargets().erase(this);
    return m_writer.Finish(type);
}

// Goes to every open target, because it is not known yet which of them the object will be selected
// into.
void NoteObjectCreatedForMetaFiles(HGDIOBJ h) {
    for (MetaFileTarget* t : OpenTargets()) t->ObjectCreated(h);
}

void NoteObjectDeletedForMetaFiles(HGDIOBJ h) {
    for (MetaFileTarget* t : OpenTargets()) t->ObjectDeleted(h);
}

}  // namespace platform
