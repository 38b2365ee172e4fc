// The bytes of a Windows metafile: the 18-byte header, records of 16-bit
// words (size in words, function, parameters in the order the format puts
// them), the end record, and the 22-byte placeable header that files and
// other programs' clipboards put in front.
#pragma once

#include "platform/win16.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr size_t kMetaHeaderBytes = 18;
inline constexpr size_t kPlaceableHeaderBytes = 22;
inline constexpr DWORD kPlaceableKey = 0x9AC6CDD7;

// Builds the records of one metafile; the header is written at the end.
class MetaRecordWriter {
public:
    // Starts a record; Word/Dword/... append its parameters.
    MetaRecordWriter& Begin(WORD function);
    MetaRecordWriter& Word(int value);
    MetaRecordWriter& Dword(DWORD value);
    // Bytes padded to a whole number of words.
    MetaRecordWriter& Bytes(std::string_view bytes);
    void NoteObjectSlots(int count) {
        if (count > m_maxObjects) m_maxObjects = count;
    }

    // The whole metafile: header, the records, the end record. `type` is 1
    // for memory and 2 for a file.
    std::vector<BYTE> Finish(int type);

private:
    void CloseRecord();

    std::vector<WORD> m_words;
    size_t m_recordStart = 0;
    bool m_open = false;
    DWORD m_maxRecord = 3;
    int m_maxObjects = 0;
};

// One record as read back: its function and parameter words.
struct MetaRecord {
    WORD function = 0;
    std::span<const WORD> params;
    int Param(size_t i) const { return i < params.size() ? static_cast<INT16>(params[i]) : 0; }
    DWORD ParamDword(size_t i) const {
        return i + 1 < params.size() ? static_cast<DWORD>(params[i]) | (static_cast<DWORD>(params[i + 1]) << 16) : 0;
    }
};

// The records of a metafile (without a placeable header), checked against
// the header and the buffer: nullopt when a size does not fit. Stops at the
// end record.
std::optional<std::vector<MetaRecord>> ParseMetaFile(std::span<const BYTE> bytes, std::vector<WORD>& storage);

// The placeable header for a picture of the given logical bounds at
// `unitsPerInch`, checksum included.
std::vector<BYTE> PlaceableHeader(const RECT& bounds, int unitsPerInch);
// A placeable metafile: the header followed by the metafile's bytes.
std::vector<BYTE> WithPlaceableHeader(std::span<const BYTE> metafile, const RECT& bounds, int unitsPerInch);
// The metafile inside a placeable one (or the bytes as they are when they
// carry no placeable header); the bounds and units when there was one.
std::span<const BYTE> StripPlaceableHeader(std::span<const BYTE> bytes, RECT* bounds = nullptr,
                                           int* unitsPerInch = nullptr);

}  // namespace platform
