// A zip archive in memory: local headers, the files stored or deflated
// (zlib, raw deflate), the central directory and its end record. Enough for
// OpenDocument packages, whose first file, the mimetype, must be stored.
#include "output/editable.h"

#include <zlib.h>

#include <cstdint>

// Low byte first, the order zip records use: 0x1234 becomes the bytes 34 12. Higher bits are
// masked away, so a value above 65535 keeps its low 16 bits.
static void Put16(std::string& s, unsigned v) {
    s += (char)(v & 0xFF);
    s += (char)((v >> 8) & 0xFF);
}

static void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// The bytes deflated without a zlib header; empty when zlib fails.
static BOOL Deflate(const std::string& in, std::string* lpOut) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return FALSE;
    // deflateBound gives the worst-case size, so the single Z_FINISH call below has room to end
    // the stream.
    lpOut->resize(deflateBound(&z, (uLong)in.size()));
    z.next_in = (Bytef*)in.data();
    z.avail_in = (uInt)in.size();
    z.next_out = (Bytef*)lpOut->data();
    z.avail_out = (uInt)lpOut->size();
    int nResult = deflate(&z, Z_FINISH);
    // Cut to the bytes really written. A result other than Z_STREAM_END returns FALSE, and
    // ZipArchive then overwrites the output.
    lpOut->resize(z.total_out);
    deflateEnd(&z);
    return nResult == Z_STREAM_END;
}

std::string ZipArchive(const std::vector<std::pair<std::string, std::string>>& files, BOOL bDeflate) {
    std::string zip, directory;
    for (size_t i = 0; i < files.size(); i++) {
        const std::string& name = files[i].first;
        const std::string& data = files[i].second;
        uint32_t crc = (uint32_t)crc32(0L, (const Bytef*)data.data(), (uInt)data.size());
        std::string packed;
        unsigned nMethod = 0;
        // Method 8 is deflate, 0 is stored. The first file stays stored even with bDeflate, and so
        // does one that Deflate fails on.
        if (bDeflate && i > 0 && Deflate(data, &packed))
            nMethod = 8;
        else
            packed = data;
        // Taken before the local header is appended, since the directory entry must point at that
        // header's first byte.
        uint32_t dwOffset = (uint32_t)zip.size();
        // Local header: version 2.0, no flags, 1980-01-01 00:00.
        Put32(zip, 0x04034b50);
        Put16(zip, 20);
        Put16(zip, 0);
        Put16(zip, nMethod);
        Put16(zip, 0);
        // The date packs day, month and years since 1980: 0x21 is 1 << 5 | 1, month 1 and day 1 of
        // year 0.
        Put16(zip, 0x21);
        Put32(zip, crc);
        Put32(zip, (uint32_t)packed.size());
        Put32(zip, (uint32_t)data.size());
        Put16(zip, (unsigned)name.size());
        Put16(zip, 0);
        zip += name;
        zip += packed;

        // The directory entry repeats the header's fields. It is gathered apart because the
        // directory must follow the last file.
        Put32(directory, 0x02014b50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, 0);
        Put16(directory, nMethod);
        Put16(directory, 0);
        Put16(directory, 0x21);
        Put32(directory, crc);
        Put32(directory, (uint32_t)packed.size());
        Put32(directory, (uint32_t)data.size());
        Put16(directory, (unsigned)name.size());
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, 0);
        Put32(directory, dwOffset);
        directory += name;
    }
    uint32_t dwDirectory = (uint32_t)zip.size();
    zip += directory;
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    // Files on this disk and files in all, equal in a one-disk archive.
    Put16(zip, (unsigned)files.size());
    Put16(zip, (unsigned)files.size());
    Put32(zip, (uint32_t)directory.size());
    Put32(zip, dwDirectory);
    Put16(zip, 0);
    return zip;
}
