/*
 * Builds and reads the bytes of a metafile. The writer collects records as 16-bit words in
 * m_words, patching each record's size in when the next one begins or the file is finished, and
 * Finish then puts the header in front because total size, largest record and object count are
 * known only by then. ParseMetaFile goes the other way and returns views into storage that the
 * caller supplies. The placeable functions add or remove the extra header in front and leave the
 * records themselves alone.
 */
#include "platform/gdi/metafile_records.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

void PutWord(std::vector<BYTE>& out, unsigned v) {
    out.push_back(static_cast<BYTE>(v & 0xFF));
    out.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}
void PutDword(std::vector<BYTE>& out, DWORD v) {
    PutWord(out, v & 0xFFFF);
    PutWord(out, v >> 16);
}
// Low byte first, whatever the machine's own order. There is no bounds check here: callers make
// sure that at + 1 lies inside the span.
WORD GetWord(std::span<const BYTE> b, size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }
DWORD GetDword(std::span<const BYTE> b, size_t at) {
    return GetWord(b, at) | (static_cast<DWORD>(GetWord(b, at + 2)) << 16);
}

}  // namespace

// Closing the previous record here is what lets callers chain Begin after Begin without an
// explicit end. The two zeros hold the place of the size until CloseRecord knows it.
MetaRecordWriter& MetaRecordWriter::Begin(WORD function) {
    CloseRecord();
    m_recordStart = m_words.size();
    m_words.insert(m_words.end(), {0, 0, function});
    m_open = true;
    return *this;
}

// Keeps the low 16 bits, so -1 is stored as 0xFFFF and MetaRecord::Param gives it back as -1.
MetaRecordWriter& MetaRecordWriter::Word(int value) {
    m_words.push_back(static_cast<WORD>(value & 0xFFFF));
    return *this;
}

MetaRecordWriter& MetaRecordWriter::Dword(DWORD value) {
    m_words.push_back(static_cast<WORD>(value & 0xFFFF));
    m_words.push_back(static_cast<WORD>(value >> 16));
    return *this;
}

MetaRecordWriter& MetaRecordWriter::Bytes(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); i += 2) {
        unsigned lo = static_cast<BYTE>(bytes[i]);
        // An odd last byte gets a zero partner: "abc" becomes the words 0x6261 and 0x0063.
        unsigned hi = i + 1 < bytes.size() ? static_cast<BYTE>(bytes[i + 1]) : 0;
        m_words.push_back(static_cast<WORD>(lo | (hi << 8)));
    }
    return *this;
}

void MetaRecordWriter::CloseRecord() {
    if (!m_open) return;
    // The size counts the record's own three leading words, so a record with two parameters has
    // size 5.
    DWORD size = static_cast<DWORD>(m_words.size() - m_recordStart);
    m_words[m_recordStart] = static_cast<WORD>(size & 0xFFFF);
    m_words[m_recordStart + 1] = static_cast<WORD>(size >> 16);
    m_maxRecord = std::max(m_maxRecord, size);
    m_open = false;
}

std::vector<BYTE> MetaRecordWriter::Finish(int type) {
    // The end record goes into m_words like the others, so the total size below includes it.
    Begin(0);  // the end record: three words
    CloseRecord();
    std::vector<BYTE> out;
    out.reserve(kMetaHeaderBytes + m_words.size() * 2);
    PutWord(out, static_cast<unsigned>(type));
    PutWord(out, kMetaHeaderBytes / 2);
    PutWord(out, 0x0300);
    PutDword(out, static_cast<DWORD>(kMetaHeaderBytes / 2 + m_words.size()));
    PutWord(out, static_cast<unsigned>(m_maxObjects));
    PutDword(out, m_maxRecord);
    PutWord(out, 0);
    for (WORD w : m_words) PutWord(out, w);
    return out;
}

std::optional<std::vector<MetaRecord>> ParseMetaFile(std::span<const BYTE> bytes, std::vector<WORD>& storage) {
    if (bytes.size() < kMetaHeaderBytes) return std::nullopt;
    const WORD type = GetWord(bytes, 0), headerWords = GetWord(bytes, 2);
    if ((type != 1 && type != 2) || headerWords != kMetaHeaderBytes / 2) return std::nullopt;
    // The size in the header may be larger than what arrived; never read past either.
    const size_t words = std::min<size_t>(GetDword(bytes, 6), bytes.size() / 2);
    // The parameter spans of the result point into this vector: it must outlive them and must not
    // be resized meanwhile.
    storage.resize(words);
    for (size_t i = 0; i < words; ++i) storage[i] = GetWord(bytes, i * 2);
    std::vector<MetaRecord> records;
    size_t at = kMetaHeaderBytes / 2;
    while (at + 3 <= words) {
        const DWORD size = storage[at] | (static_cast<DWORD>(storage[at + 1]) << 16);
        // A size below 3 could not cover the record's own head, and a size of 0 would keep the
        // loop in place forever. The loop condition keeps at within words, so the subtraction
        // cannot wrap.
        if (size < 3 || size > words - at) return std::nullopt;
        MetaRecord r;
        r.function = storage[at + 2];
        if (r.function == 0) return records;
        r.params = std::span<const WORD>(storage.data() + at + 3, size - 3);
        records.push_back(r);
        at += size;
    }
    return records;  // no end record: what was complete
}

std::vector<BYTE> PlaceableHeader(const RECT& r, int unitsPerInch) {
    std::vector<BYTE> out;
    PutDword(out, kPlaceableKey);
    PutWord(out, 0);
    for (int v : {r.left, r.top, r.right, r.bottom}) PutWord(out, static_cast<unsigned>(v));
    PutWord(out, static_cast<unsigned>(unitsPerInch));
    PutDword(out, 0);
    WORD sum = 0;
    // XOR over the ten words written so far; with the checksum appended, all eleven words XOR to
    // zero.
    for (size_t i = 0; i < out.size(); i += 2) sum ^= GetWord(out, i);
    PutWord(out, sum);
    return out;
}

std::vector<BYTE> WithPlaceableHeader(std::span<const BYTE> metafile, const RECT& bounds, int unitsPerInch) {
    std::vector<BYTE> out = PlaceableHeader(bounds, unitsPerInch);
    out.insert(out.end(), metafile.begin(), metafile.end());
    // The memory type, as placeable files have it: some readers take no other.
    if (out.size() >= kPlaceableHeaderBytes + 2) out[kPlaceableHeaderBytes] = 1;
    return out;
}

// Returns a view into the caller's bytes, not a copy. Without a placeable header, bounds and
// unitsPerInch keep the values they had, so callers set defaults first.
std::span<const BYTE> StripPlaceableHeader(std::span<const BYTE> bytes, RECT* bounds, int* unitsPerInch) {
    if (bytes.size() < kPlaceableHeaderBytes || GetDword(bytes, 0) != kPlaceableKey) return bytes;
    auto s16 = [&](size_t at) { return static_cast<INT16>(GetWord(bytes, at)); };
    if (bounds) *bounds = RECT{s16(6), s16(8), s16(10), s16(12)};
    if (unitsPerInch) *unitsPerInch = GetWord(bytes, 14);
    return bytes.subspan(kPlaceableHeaderBytes);
}

}  // namespace platform
