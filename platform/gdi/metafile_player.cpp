// PlayMetaFile: every record made again as a call on the target DC. The
// objects the records create live in the metafile's object table for the
// playback and are deleted at its end; the DC's state comes back as it was.
#include "platform/core/trace.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/metafile_store.h"

#include <string>
#include <vector>

namespace platform {
namespace {

// Turns parsed metafile records into drawing calls, one switch case per record function.
// PlayMetaFile parses the whole file, saves the DC and then hands the records to Play in file
// order. The records share m_slots: create records fill it through Add, select and delete records
// name an object by its index there, and a deleted entry becomes 0 and free for reuse. Order
// matters, since each index means whatever the earlier creates and deletes have left in that slot.
class Player {
public:
    explicit Player(HDC hDC) : m_dc(hDC) {}
    // Deletes what the records created and did not delete themselves; slots holding 0 are skipped.
    ~Player() {
        for (HGDIOBJ h : m_slots)
            if (h) DeleteObject(h);
    }

    void Play(const MetaRecord& r) {
        // Gives a parameter word as a signed 16-bit value, or 0 past the record's end, so a record
        // that is too short plays with zeros instead of reading outside its words.
        auto p = [&](size_t i) { return r.Param(i); };
        switch (r.function) {
            case META_SETMAPMODE: SetMapMode(m_dc, p(0)); break;
            case META_SETROP2: SetROP2(m_dc, p(0)); break;
            case META_SETBKMODE: SetBkMode(m_dc, p(0)); break;
            // Taken as the raw unsigned word: through p a value with the top bit set would be
            // sign-extended into the upper half of the UINT.
            case META_SETTEXTALIGN: SetTextAlign(m_dc, static_cast<UINT>(r.params.empty() ? 0 : r.params[0])); break;
            case META_SETTEXTCOLOR: SetTextColor(m_dc, r.ParamDword(0)); break;
            case META_SETBKCOLOR: SetBkColor(m_dc, r.ParamDword(0)); break;
            // Parameters are stored last argument first, so y is word 0 and x is word 1.
            case META_SETWINDOWORG: SetWindowOrg(m_dc, p(1), p(0)); break;
            case META_SETWINDOWEXT: SetWindowExt(m_dc, p(1), p(0)); break;
            case META_SETVIEWPORTORG: SetViewportOrg(m_dc, p(1), p(0)); break;
            case META_SETVIEWPORTEXT: SetViewportExt(m_dc, p(1), p(0)); break;
            case META_SAVEDC: SaveDC(m_dc); break;
            case META_RESTOREDC: RestoreDC(m_dc, p(0)); break;
            case META_MOVETO: MoveTo(m_dc, p(1), p(0)); break;
            case META_LINETO: LineTo(m_dc, p(1), p(0)); break;
            // The same reversal for a box: the words 40, 30, 20, 10 play as Rectangle(10, 20, 30,
            // 40).
            case META_RECTANGLE: Rectangle(m_dc, p(3), p(2), p(1), p(0)); break;
            case META_ELLIPSE: Ellipse(m_dc, p(3), p(2), p(1), p(0)); break;
            case META_INTERSECTCLIPRECT: IntersectClipRect(m_dc, p(3), p(2), p(1), p(0)); break;
            case META_EXCLUDECLIPRECT: ExcludeClipRect(m_dc, p(3), p(2), p(1), p(0)); break;
            case META_ROUNDRECT: RoundRect(m_dc, p(5), p(4), p(3), p(2), p(1), p(0)); break;
            case META_ARC: Arc(m_dc, p(7), p(6), p(5), p(4), p(3), p(2), p(1), p(0)); break;
            case META_PIE: Pie(m_dc, p(7), p(6), p(5), p(4), p(3), p(2), p(1), p(0)); break;
            // The colour fills words 0 and 1, low word first, which moves y to word 2 and x to
            // word 3.
            case META_SETPIXEL: SetPixel(m_dc, p(3), p(2), r.ParamDword(0)); break;
            case META_PATBLT: PatBlt(m_dc, p(5), p(4), p(3), p(2), r.ParamDword(0)); break;
            case META_POLYLINE:
            case META_POLYGON: PlayPoints(r); break;
            case META_TEXTOUT: PlayText(r); break;
            case META_CREATEPENINDIRECT: {
                LOGPEN lp{};
                lp.lopnStyle = static_cast<WORD>(p(0));
                lp.lopnWidth = POINT{static_cast<INT16>(p(1)), static_cast<INT16>(p(2))};
                // The width is a POINT of two words, so the colour starts at word 3.
                lp.lopnColor = r.ParamDword(3);
                Add(CreatePenIndirect(&lp));
                break;
            }
            case META_CREATEBRUSHINDIRECT: {
                LOGBRUSH lb{};
                lb.lbStyle = static_cast<WORD>(p(0));
                lb.lbColor = r.ParamDword(1);
                lb.lbHatch = static_cast<INT16>(p(3));
                Add(CreateBrushIndirect(&lb));
                break;
            }
            case META_CREATEFONTINDIRECT: {
                const LOGFONT lf = ReadLogFont(r);
                Add(CreateFontIndirect(&lf));
                break;
            }
            case META_SELECTOBJECT:
                // An index with no object behind it leaves the current selection as it is.
                if (HGDIOBJ h = Slot(p(0))) SelectObject(m_dc, h);
                break;
            case META_DELETEOBJECT: Delete(p(0)); break;
            default:  // records this layer does not make are passed over
                trace::Note(trace::Level::kFixme, trace::kMetaFile, "record 0x%04X is not played", r.function);
                break;
        }
    }

private:
    void PlayPoints(const MetaRecord& r) {
        const int n = r.Param(0);
        // Needs the count word and two words a point: 3 points take 7 words. A count word above
        // 32767 reads as negative and is turned away here, before it can size the vector.
        if (n < 0 || static_cast<size_t>(n) * 2 + 1 > r.params.size()) return Short(r);
        std::vector<POINT> pts(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            pts[static_cast<size_t>(i)] = POINT{static_cast<INT16>(r.Param(1 + 2 * static_cast<size_t>(i))),
                                                static_cast<INT16>(r.Param(2 + 2 * static_cast<size_t>(i)))};
        if (r.function == META_POLYLINE)
            Polyline(m_dc, pts.data(), n);
        else
            Polygon(m_dc, pts.data(), n);
    }

    void PlayText(const MetaRecord& r) {
        const int n = r.Param(0);
        // Text is padded to whole words: 5 bytes take 3. With the count before it and y and x
        // after, such a record needs 6 words. For a negative n this value is meaningless, but the
        // next test rejects n first.
        const size_t words = (static_cast<size_t>(n) + 1) / 2;
        if (n < 0 || 1 + words + 2 > r.params.size()) return Short(r);
        std::string text(static_cast<size_t>(n), '\0');
        for (int i = 0; i < n; ++i) {
            WORD w = r.params[1 + static_cast<size_t>(i) / 2];
            // The even byte of each pair is the low half of its word, the odd byte the high half.
            text[static_cast<size_t>(i)] = static_cast<char>(i % 2 ? w >> 8 : w & 0xFF);
        }
        TextOut(m_dc, r.Param(2 + words), r.Param(1 + words), text.data(), n);
    }

    static void Short(const MetaRecord& r) {
        trace::Note(trace::Level::kWarn, trace::kMetaFile, "record 0x%04X holds fewer points or bytes than it says",
                    r.function);
    }

    static LOGFONT ReadLogFont(const MetaRecord& r) {
        LOGFONT lf{};
        lf.lfHeight = static_cast<INT16>(r.Param(0));
        lf.lfWidth = static_cast<INT16>(r.Param(1));
        lf.lfEscapement = static_cast<INT16>(r.Param(2));
        lf.lfOrientation = static_cast<INT16>(r.Param(3));
        lf.lfWeight = static_cast<INT16>(r.Param(4));
        // After five words of numbers come eight one-byte fields and the face name, two bytes to a
        // word from word 5 on: lfItalic is its low byte, lfUnderline its high byte. Bytes the
        // record does not reach stay 0.
        BYTE bytes[8 + LF_FACESIZE] = {};
        for (size_t i = 0; i < sizeof(bytes); ++i) {
            const size_t w = 5 + i / 2;
            if (w < r.params.size()) bytes[i] = static_cast<BYTE>(i % 2 ? r.params[w] >> 8 : r.params[w] & 0xFF);
        }
        lf.lfItalic = bytes[0];
        lf.lfUnderline = bytes[1];
        lf.lfStrikeOut = bytes[2];
        lf.lfCharSet = bytes[3];
        lf.lfOutPrecision = bytes[4];
        lf.lfClipPrecision = bytes[5];
        lf.lfQuality = bytes[6];
        lf.lfPitchAndFamily = bytes[7];
        // One byte less than the field holds, so the last stays 0 from the initialiser and the
        // name is always terminated.
        std::memcpy(lf.lfFaceName, bytes + 8, LF_FACESIZE - 1);
        return lf;
    }

    // A new object takes the lowest free slot, as the recorder gives them.
    void Add(HGDIOBJ h) {
        // Later records name objects by number, so the numbering must match: with slots 0 and 2 in
        // use, the next object becomes number 1.
        for (HGDIOBJ& slot : m_slots)
            if (!slot) {
                slot = h;
                return;
            }
        m_slots.push_back(h);
    }

    HGDIOBJ Slot(int i) const {
        return i >= 0 && static_cast<size_t>(i) < m_slots.size() ? m_slots[static_cast<size_t>(i)] : 0;
    }

    void Delete(int i) {
        HGDIOBJ h = Slot(i);
        if (!h) return;
        // An object still selected gives way to the stock one of its kind first.
        if (DeviceContext* dc = FindDC(m_dc)) {
            if (dc->state.pen == h) SelectObject(m_dc, GetStockObject(BLACK_PEN));
            if (dc->state.brush == h) SelectObject(m_dc, GetStockObject(WHITE_BRUSH));
            if (dc->state.font == h) SelectObject(m_dc, GetStockObject(SYSTEM_FONT));
        }
        DeleteObject(h);
        // Emptied so that the next Add can reuse the number and the destructor does not delete the
        // handle again.
        m_slots[static_cast<size_t>(i)] = 0;
    }

    HDC m_dc;
    std::vector<HGDIOBJ> m_slots;
};

}  // namespace
}  // namespace platform

using namespace platform;

BOOL PlayMetaFile(HDC hDC, HMETAFILE hMF) {
    const std::vector<BYTE>* bytes = MetaFileBytes(hMF);
    if (!bytes || !FindDC(hDC)) return FALSE;
    // The records' params are spans that own no words, so this buffer is declared here to outlive
    // the playback loop.
    std::vector<WORD> storage;
    auto records = ParseMetaFile(*bytes, storage);
    // Checked before SaveDC and the first call, so a file that fails to parse draws nothing and
    // leaves the DC untouched.
    if (!records) {
        trace::Note(trace::Level::kWarn, trace::kMetaFile, "PlayMetaFile: a record's size does not fit the file");
        return FALSE;
    }
    const int saved = SaveDC(hDC);
    {
        Player player(hDC);
        for (const MetaRecord& r : *records) player.Play(r);
        RestoreDC(hDC, saved);  // before the player's objects go, so none stays selected
    }
    return TRUE;
}
