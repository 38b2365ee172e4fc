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

// The samples of a row, unfiltered: the row above a piece's first.
void RowSamples(const uint32_t* source, uint8_t* out, int width, bool grey) {
    for (int x = 0; x < width; ++x) {
        const uint32_t p = source[x];
        if (grey) {
            out[x] = static_cast<uint8_t>(p);
        } else {
            out[3 * x] = static_cast<uint8_t>(p >> 16);
            out[3 * x + 1] = static_cast<uint8_t>(p >> 8);
            out[3 * x + 2] = static_cast<uint8_t>(p);
        }
    }
}

constexpr char kIdat[4] = {'I', 'D', 'A', 'T'};

}  // namespace

// A piece of the picture: the caller's rows it stands for, until filtered;
// then the filtered rows and, once compressed, their deflate data: a raw
// deflate stream of its own that ends with a sync flush (an empty stored
// block), so that the next piece starts on a byte of its own.
struct PngEncoder::Piece {
    const uint8_t* source = nullptr;  // the first row, 32-bit pixels
    ptrdiff_t stride = 0;
    int rows = 0;
    const uint8_t* above = nullptr;  // the row above's samples, or nullptr: the row above the source
    std::unique_ptr<uint8_t[]> input;
    size_t inputSize = 0;
    std::unique_ptr<uint8_t[]> output;
    size_t outputCapacity = 0, outputSize = 0;
    uint32_t adler = 1;  // of the filtered rows
    uint32_t crc = 0;    // of the IDAT chunk that holds the output
    bool filtered = false, done = false, failed = false, colour = false;
};

// A deflate stream at the settings of the picture, reset for each piece,
// and room for a row's samples. Made (and its memory taken) on the
// encoder's thread; used by one thread at a time.
class PngEncoder::Compressor {
public:
    explicit Compressor(size_t sampleBytes) : m_above(new (std::nothrow) uint8_t[sampleBytes]) {
        m_ready = m_above && deflateInit2(&m_stream, 1, Z_DEFLATED, -15, 8, Z_FILTERED) == Z_OK;
    }
    ~Compressor() {
        if (m_ready) deflateEnd(&m_stream);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
    bool Ready() const { return m_ready; }
    uLong Bound(uLong size) { return deflateBound(&m_stream, size) + 16; }

    // The piece's rows filtered into its input; false (and piece.colour)
    // when writing grey and a pixel is not.
    bool Filter(Piece& piece, int width, bool grey, size_t rowBytes) {
        uint8_t* above = m_above.get();
        if (piece.above)
            std::memcpy(above, piece.above, rowBytes - 1);
        else
            RowSamples(reinterpret_cast<const uint32_t*>(piece.source - piece.stride), above, width, grey);
        const uint8_t* row = piece.source;
        uint8_t* out = piece.input.get();
        for (int r = 0; r < piece.rows; ++r, row += piece.stride, out += rowBytes) {
            out[0] = 2;  // up
            const auto* pixels = reinterpret_cast<const uint32_t*>(row);
            if (!grey)
                FilterRgbRow(pixels, out + 1, above, width);
            else if (!FilterGreyRow(pixels, out + 1, above, width))
                return !(piece.colour = true);
        }
        piece.inputSize = rowBytes * static_cast<size_t>(piece.rows);
        return true;
    }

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
    std::unique_ptr<uint8_t[]> m_above;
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
    m_ownCompressor = std::make_unique<Compressor>(m_rowBytes - 1);
    if (!m_ownCompressor->Ready()) m_failed = true;
    StartWorkers(totalPieces);
}

PngEncoder::~PngEncoder() { StopWorkers(); }

// Workers only when there is more than one piece: a small picture is
// filtered and compressed on the caller's thread. A worker that cannot be
// had (no memory for its stack) leaves the work to the others, or to the
// caller.
void PngEncoder::StartWorkers(size_t totalPieces) {
    if (totalPieces < 2 || m_failed) return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t wanted = std::min<size_t>({static_cast<size_t>(kMaxWorkers), cores, totalPieces});
    for (size_t i = 0; i < wanted; ++i) {
        auto compressor = std::make_unique<Compressor>(m_rowBytes - 1);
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
        m_toFilter.clear();
        m_toCompress.clear();
    }
    m_work.notify_all();
    for (std::thread& worker : m_workers) worker.join();
    m_workers.clear();
}

// Filtering comes first: the caller waits for it before drawing on.
void PngEncoder::WorkerLoop(Compressor* compressor) {
    for (;;) {
        Piece* piece;
        bool filter;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_work.wait(lock, [&] { return m_stop || !m_toFilter.empty() || !m_toCompress.empty(); });
            if (m_stop) return;
            filter = !m_toFilter.empty();
            std::deque<Piece*>& queue = filter ? m_toFilter : m_toCompress;
            piece = queue.front();
            queue.pop_front();
        }
        if (filter) {
            const bool filtered = compressor->Filter(*piece, m_width, m_grey, m_rowBytes);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                piece->filtered = true;
                if (filtered)
                    m_toCompress.push_back(piece);
                else
                    piece->done = piece->failed = true;
            }
        } else {
            compressor->Compress(*piece);
            std::lock_guard<std::mutex> lock(m_mutex);
            piece->done = true;
        }
        m_done.notify_all();
    }
}

void PngEncoder::Submit(Piece& piece) {
    if (m_workers.empty()) {
        if (m_ownCompressor->Filter(piece, m_width, m_grey, m_rowBytes))
            m_ownCompressor->Compress(piece);
        else
            piece.failed = true;
        piece.filtered = piece.done = true;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_toFilter.push_back(&piece);
    }
    m_work.notify_one();
}

// Until `ready` holds, the caller's thread doing the work no worker has
// taken yet meanwhile: filtering, and compressing once nothing is left to
// draw (before, the caller is back to drawing sooner without).
void PngEncoder::HelpUntil(const std::function<bool()>& ready) {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!ready()) {
        const bool filter = !m_toFilter.empty();
        if (!filter && (m_toCompress.empty() || m_rowsAdded < m_height)) {
            m_done.wait(lock);
            continue;
        }
        std::deque<Piece*>& queue = filter ? m_toFilter : m_toCompress;
        Piece* piece = queue.front();
        queue.pop_front();
        lock.unlock();
        const bool filtered = !filter || m_ownCompressor->Filter(*piece, m_width, m_grey, m_rowBytes);
        if (!filter) m_ownCompressor->Compress(*piece);
        lock.lock();
        if (!filter) {
            piece->done = true;
        } else if (!filtered) {
            piece->filtered = piece->done = piece->failed = true;
        } else {
            piece->filtered = true;
            m_toCompress.push_back(piece);
            m_work.notify_one();
        }
    }
}

// Until the pieces numbered from..to-1 that are still held are filtered:
// then no thread reads the caller's rows. False when one of them has a
// colour pixel and the picture is written grey.
bool PngEncoder::WaitFiltered(size_t from, size_t to) {
    from = std::max(from, m_oldest);
    auto held = [&](size_t i) -> Piece& { return *m_pieces[i % m_pieces.size()]; };
    if (!m_workers.empty())
        HelpUntil([&] {
            for (size_t i = from; i < to; ++i)
                if (!held(i).filtered) return false;
            return true;
        });
    for (size_t i = from; i < to; ++i) m_colour |= held(i).colour;
    return !m_colour;
}

// The place of the next piece, the oldest written first when all are taken.
PngEncoder::Piece* PngEncoder::FreePiece() {
    if (m_next - m_oldest == m_pieces.size() && !FlushOldest()) return nullptr;
    std::unique_ptr<Piece>& slot = m_pieces[m_next % m_pieces.size()];
    if (!slot) {
        auto piece = std::make_unique<Piece>();
        const size_t capacity = m_rowBytes * static_cast<size_t>(m_rowsPerPiece);
        piece->input.reset(new (std::nothrow) uint8_t[capacity]);
        piece->outputCapacity = m_ownCompressor->Bound(capacity);
        piece->output.reset(new (std::nothrow) uint8_t[piece->outputCapacity]);
        if (!piece->input || !piece->output) {
            m_failed = true;
            return nullptr;
        }
        slot = std::move(piece);
    }
    Piece& piece = *slot;
    piece.inputSize = piece.outputSize = 0;
    piece.filtered = piece.done = piece.failed = piece.colour = false;
    return &piece;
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
    if (!m_workers.empty()) HelpUntil([&] { return piece.done; });
    ++m_oldest;
    m_colour |= piece.colour;
    const bool ok = !piece.failed && (m_headerWritten || WriteHeader()) && WritePiece(piece);
    if (!ok && !m_colour) m_failed = true;
    return ok;
}

bool PngEncoder::AddRows(const uint32_t* firstRow, ptrdiff_t stride, int count) {
    if (m_failed || m_colour || count < 1 || count > m_height - m_rowsAdded) return false;
    // The run in pieces of nearly equal size.
    const int pieces = (count + m_rowsPerPiece - 1) / m_rowsPerPiece;
    const int rowsEach = (count + pieces - 1) / pieces;
    const auto* row = reinterpret_cast<const uint8_t*>(firstRow);
    const size_t first = m_next;
    bool ok = true;
    for (int done = 0; done < count;) {
        Piece* piece = FreePiece();
        if (!piece) {
            ok = false;
            break;
        }
        piece->source = row;
        piece->stride = stride;
        piece->rows = std::min(rowsEach, count - done);
        piece->above = done == 0 ? m_previous.data() : nullptr;
        Submit(*piece);
        ++m_next;
        row += stride * piece->rows;
        done += piece->rows;
    }
    if (!WaitFiltered(first, m_next) || !ok) {
        if (!m_colour) m_failed = true;
        return false;
    }
    RowSamples(reinterpret_cast<const uint32_t*>(row - stride), m_previous.data(), m_width, m_grey);
    m_rowsAdded += count;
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
