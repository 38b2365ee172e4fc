// A PNG written a run of rows at a time: 8-bit grey or RGB, the "up" filter
// on every row (a chart has many rows like the one above) and zlib's
// fastest level: charts are large plain areas, which this packs nearly as
// small as the slow settings, several times faster. The rows are cut into pieces of about
// half a megabyte that a few worker threads and the caller's thread filter
// (all the pieces of a run before AddRows returns: then the caller may draw
// the next run over them) and the workers compress beside the caller, each
// piece a deflate stream of its own;
// the pieces join into one zlib stream (each ends on a byte boundary with a
// sync flush; the checksums are combined). The caller's thread writes them,
// in order, through its own write function.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class PngEncoder {
public:
    // `write` gets the file's bytes in order and says whether it wrote them
    // all; it is called on the caller's thread only.
    using WriteFunction = std::function<bool(const void* data, size_t size)>;

    PngEncoder(int width, int height, bool grey, WriteFunction write);
    // Stops the workers and waits for them, whatever state the file is in.
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The next `count` rows of the picture, 32-bit 0xffRRGGBB pixels, each
    // `stride` bytes after the one before. They are read (filtered) before
    // this returns. False when a write or the compressor failed, or,
    // writing grey, when a pixel is not grey (Colour() tells).
    bool AddRows(const uint32_t* firstRow, ptrdiff_t stride, int count);
    // The rest of the file once every row was added; false when anything
    // failed.
    bool Finish();
    bool Colour() const { return m_colour; }

    // The filtered bytes of a piece, at most (whole rows, at least one).
    static constexpr size_t kPieceBytes = size_t{512} << 10;
    // Pieces held until written: more than a grey band of the export's
    // three million pixels, so that one band is compressed while the next
    // is drawn.
    static constexpr int kPiecesAhead = 8;
    static constexpr int kMaxWorkers = 4;

private:
    struct Piece;
    class Compressor;

    bool WriteHeader();
    bool WriteChunk(const char type[4], const void* data, size_t size);
    bool WritePiece(Piece& piece);
    bool FlushOldest();
    Piece* FreePiece();
    void Submit(Piece& piece);
    void HelpUntil(const std::function<bool()>& ready);
    bool WaitFiltered(size_t from, size_t to);
    void StartWorkers(size_t totalBytes);
    void WorkerLoop(Compressor* compressor);
    void StopWorkers();

    const int m_width, m_height;
    const bool m_grey;
    const size_t m_rowBytes;  // filter byte and samples
    WriteFunction m_write;
    bool m_failed = false;
    bool m_colour = false;
    bool m_headerWritten = false;
    int m_rowsAdded = 0;
    uint32_t m_adler = 1;
    std::vector<uint8_t> m_previous;  // the samples of the last row of the run before

    std::vector<std::unique_ptr<Piece>> m_pieces;  // a ring, m_next written after m_oldest
    size_t m_oldest = 0, m_next = 0;
    int m_rowsPerPiece;

    std::unique_ptr<Compressor> m_ownCompressor;  // with no workers
    std::vector<std::unique_ptr<Compressor>> m_compressors;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_work, m_done;
    std::deque<Piece*> m_toFilter, m_toCompress;
    bool m_stop = false;
};

}  // namespace platform
