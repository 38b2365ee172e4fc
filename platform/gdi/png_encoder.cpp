#include "platform/gdi/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

void PutBig32(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

// One row "up"-filtered (each sample less the one above it), packed to one
// byte a pixel (blue, equal to the others) and checked in the same pass,
// red against green and green against blue: false when a pixel is not
// grey. `previous` holds the row above's samples and gets this row's.
// Vectorised: these run over every pixel of the picture.
__attribute__((optimize("tree-vectorize"))) bool FilterGreyRow(const uint32_t* __restrict source,
                                                                uint8_t* __restrict out,
                                                                uint8_t* __restrict previous, int width) {
    uint32_t differ = 0;
    for (int x = 0; x < width; ++x) {
        const uint32_t p = source[x];
        differ |= (p ^ (p >> 8)) & 0xFFFF;
        const auto sample = static_cast<uint8_t>(p);
        out[x] = static_cast<uint8_t>(sample - previous[x]);
        previous[x] = sample;
    }
    return differ == 0;
}

__attribute__((optimize("tree-vectorize"))) void FilterRgbRow(const uint32_t* __restrict source,
                                                               uint8_t* __restrict out,
                                                               uint8_t* __restrict previous, int width) {
    for (int x = 0; x < width; ++x) {
        const uint32_t p = source[x];
        const uint8_t rgb[3] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
        for (int c = 0; c < 3; ++c) {
            out[3 * x + c] = static_cast<uint8_t>(rgb[c] - previous[3 * x + c]);
            previous[3 * x + c] = rgb[c];
        }
    }
}

constexpr char kIdat[4] = {'I', 'D', 'A', 'T'};

}  // namespace

// Filtered rows and, once compressed, their deflate data: a raw deflate
// stream of their own that ends with a sync flush (an empty stored block),
// so that the next piece starts on a byte of its own.
struct PngEncoder::Piece {
    std::unique_ptr<uint8_t[]> input;
    size_t inputSize = 0;
    std::unique_ptr<uint8_t[]> output;
    size_t outputCapacity = 0, outputSize = 0;
    int rows = 0;
    uint32_t adler = 1;  // of the filtered rows
    uint32_t crc = 0;    // of the IDAT chunk that holds the output
    bool queued = false, done = false, failed = false;
};

// A deflate stream at the settings of the picture, reset for each piece.
// Made (and its memory taken) on the encoder's thread.
class PngEncoder::Compressor {
public:
    Compressor() { m_ready = deflateInit2(&m_stream, 1, Z_DEFLATED, -15, 8, Z_FILTERED) == Z_OK; }
    ~Compressor() {
        if (m_ready) deflateEnd(&m_stream);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
    bool Ready() const { return m_ready; }
    uLong Bound(uLong size) { return deflateBound(&m_stream, size) + 16; }

    void Compress(Piece& piece) {
        piece.failed = true;
        if (deflateReset(&m_stream) != Z_OK) return;
        m_stream.next_in = piece.input.get();
        m_stream.avail_in = static_cast<uInt>(piece.inputSize);
        m_stream.next_out = piece.output.get();
        m_stream.avail_out = static_cast<uInt>(piece.outputCapacity);
        if (deflate(&m_stream, Z_SYNC_FLUSH) != Z_OK || m_stream.avail_in != 0 || m_stream.avail_out == 0) return;
        piece.outputSize = piece.outputCapacity - m_stream.avail_out;
        piece.adler = static_cast<uint32_t>(adler32(1, piece.input.get(), static_cast<uInt>(piece.inputSize)));
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(kIdat), 4);
        piece.crc = static_cast<uint32_t>(crc32(crc, piece.output.get(), static_cast<uInt>(piece.outputSize)));
        piece.failed = false;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

PngEncoder::PngEncoder(int width, int height, bool grey, WriteFunction write)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_grey(grey),
      m_rowBytes(1 + static_cast<size_t>(m_width) * (grey ? 1 : 3)),
      m_write(std::move(write)),
      m_previous(m_rowBytes - 1, 0) {
    m_rowsPerPiece = static_cast<int>(std::max<size_t>(1, kPieceBytes / m_rowBytes));
    const size_t totalPieces = (static_cast<size_t>(m_height) + m_rowsPerPiece - 1) / m_rowsPerPiece;
    m_pieces.resize(std::min<size_t>(kPiecesAhead, totalPieces));
    m_ownCompressor = std::make_unique<Compressor>();
    if (!m_ownCompressor->Ready()) m_failed = true;
    StartWorkers(totalPieces);
}

PngEncoder::~PngEncoder() { StopWorkers(); }

// Workers only when there is more than one piece: a small picture is
// compressed on the caller's thread. A worker that cannot be had (no
// memory for its stack) leaves the work to the others, or to the caller.
void PngEncoder::StartWorkers(size_t totalPieces) {
    if (totalPieces < 2 || m_failed) return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t wanted = std::min<size_t>({static_cast<size_t>(kMaxWorkers), cores, totalPieces});
    for (size_t i = 0; i < wanted; ++i) {
        auto compressor = std::make_unique<Compressor>();
        if (!compressor->Ready()) break;
        try {
            m_workers.emplace_back(&PngEncoder::WorkerLoop, this, compressor.get());
        } catch (const std::system_error&) {
            break;
        }
        m_compressors.push_back(std::move(compressor));
    }
}

void PngEncoder::StopWorkers() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_work.notify_all();
    for (std::thread& worker : m_workers) worker.join();
    m_workers.clear();
}

void PngEncoder::WorkerLoop(Compressor* compressor) {
    for (;;) {
        Piece* piece;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_work.wait(lock, [&] { return m_stop || !m_queue.empty(); });
            if (m_stop) return;
            piece = m_queue.front();
            m_queue.pop_front();
        }
        compressor->Compress(*piece);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            piece->done = true;
        }
        m_done.notify_all();
    }
}

void PngEncoder::Submit(Piece& piece) {
    piece.queued = true;
    if (m_workers.empty()) {
        m_ownCompressor->Compress(piece);
        piece.done = true;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(&piece);
    }
    m_work.notify_one();
}

bool PngEncoder::WriteChunk(const char type[4], const void* data, size_t size) {
    uint8_t head[8];
    PutBig32(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (size) crc = crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(size));
    uint8_t tail[4];
    PutBig32(tail, static_cast<uint32_t>(crc));
    return m_write(head, 8) && (size == 0 || m_write(data, size)) && m_write(tail, 4);
}

// The signature, the header (8 bits a sample, no interlace), 96 dpi, and
// the zlib stream's two bytes (32 KB window, fastest level).
bool PngEncoder::WriteHeader() {
    m_headerWritten = true;
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t ihdr[13];
    PutBig32(ihdr, static_cast<uint32_t>(m_width));
    PutBig32(ihdr + 4, static_cast<uint32_t>(m_height));
    ihdr[8] = 8;
    ihdr[9] = m_grey ? 0 : 2;
    ihdr[10] = ihdr[11] = ihdr[12] = 0;
    uint8_t phys[9];
    PutBig32(phys, 3780);
    PutBig32(phys + 4, 3780);
    phys[8] = 1;  // pixels a metre
    static const uint8_t kZlibHeader[2] = {0x78, 0x01};
    return m_write(kSignature, 8) && WriteChunk("IHDR", ihdr, 13) && WriteChunk("pHYs", phys, 9) &&
           WriteChunk(kIdat, kZlibHeader, 2);
}

bool PngEncoder::WritePiece(Piece& piece) {
    uint8_t head[8], tail[4];
    PutBig32(head, static_cast<uint32_t>(piece.outputSize));
    std::memcpy(head + 4, kIdat, 4);
    PutBig32(tail, piece.crc);
    if (!m_write(head, 8) || !m_write(piece.output.get(), piece.outputSize) || !m_write(tail, 4)) return false;
    m_adler = static_cast<uint32_t>(adler32_combine(m_adler, piece.adler, static_cast<z_off_t>(piece.inputSize)));
    return true;
}

// Waits for the oldest piece, writes it and frees its place in the ring.
bool PngEncoder::FlushOldest() {
    Piece& piece = *m_pieces[m_oldest % m_pieces.size()];
    if (!m_workers.empty()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [&] { return piece.done; });
    }
    ++m_oldest;
    const bool ok = !piece.failed && (m_headerWritten || WriteHeader()) && WritePiece(piece);
    piece.inputSize = piece.outputSize = 0;
    piece.rows = 0;
    piece.queued = piece.done = false;
    if (!ok) m_failed = true;
    return ok;
}

bool PngEncoder::AddRows(const uint32_t* firstRow, ptrdiff_t stride, int count) {
    if (m_failed || m_colour || count < 0 || count > m_height - m_rowsAdded) return false;
    const auto* row = reinterpret_cast<const uint8_t*>(firstRow);
    while (count > 0) {
        if (m_next - m_oldest == m_pieces.size() && !FlushOldest()) return false;
        std::unique_ptr<Piece>& slot = m_pieces[m_next % m_pieces.size()];
        if (!slot) {
            slot = std::make_unique<Piece>();
            const size_t capacity = m_rowBytes * static_cast<size_t>(m_rowsPerPiece);
            slot->input.reset(new (std::nothrow) uint8_t[capacity]);
            slot->outputCapacity = m_ownCompressor->Bound(capacity);
            slot->output.reset(new (std::nothrow) uint8_t[slot->outputCapacity]);
            if (!slot->input || !slot->output) {
                slot.reset();
                m_failed = true;
                return false;
            }
        }
        Piece& piece = *slot;
        const int rows = std::min(count, m_rowsPerPiece - piece.rows);
        for (int r = 0; r < rows; ++r, row += stride) {
            uint8_t* out = piece.input.get() + piece.inputSize;
            out[0] = 2;  // up
            const auto* source = reinterpret_cast<const uint32_t*>(row);
            if (m_grey) {
                if (!FilterGreyRow(source, out + 1, m_previous.data(), m_width)) {
                    m_colour = true;
                    return false;
                }
            } else {
                FilterRgbRow(source, out + 1, m_previous.data(), m_width);
            }
            piece.inputSize += m_rowBytes;
        }
        piece.rows += rows;
        count -= rows;
        m_rowsAdded += rows;
        if (piece.rows == m_rowsPerPiece || m_rowsAdded == m_height) {
            Submit(piece);
            ++m_next;
        }
    }
    return true;
}

bool PngEncoder::Finish() {
    if (m_failed || m_colour || m_rowsAdded != m_height) return false;
    while (m_oldest != m_next)
        if (!FlushOldest()) return false;
    // The stream's last block (empty, fixed codes) and its checksum.
    uint8_t trailer[6] = {0x03, 0x00};
    PutBig32(trailer + 2, m_adler);
    return WriteChunk(kIdat, trailer, 6) && WriteChunk("IEND", nullptr, 0);
}

}  // namespace platform
