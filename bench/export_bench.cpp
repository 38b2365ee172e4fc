// The PNG export of a whole chart (`orvane --export`, as a process) against
// its floor, measured in the same run: the start of a bare Qt program that
// saves a one-pixel PNG, plus filling a frame with the export's own grey
// pixels and encoding it with libpng at the program's settings, plus
// writing the output's bytes to a file. Counters: "ratio" (program / floor)
// and the peak memory of the program's process against its 8-bit grey frame.
#include "bench/child_process.h"
#include "bench/qt_anchor.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path BuildFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Runs a command with Qt offscreen; its exit status, and its peak resident
// memory in bytes (the program's own, not the benchmark's: RunChild).
int Run(const std::vector<std::string>& args, long* maxBytes = nullptr) {
    const bench::ChildRun run = bench::RunChild(args, {"QT_QPA_PLATFORM=offscreen"});
    if (maxBytes) *maxBytes = run.peakBytes;
    return run.status;
}

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void FlushNothing(png_structp) {}

// The grey frame encoded as the program does: the "up" filter, zlib level 1.
std::vector<unsigned char> EncodeGrey(const unsigned char* pixels, int width, int height) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, FlushNothing);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * width);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// The chart of `count` objects (boxes with a text and an arrow each), made
// by the project's chart generator.
bool MakeChart(const fs::path& flo, int count) {
    const std::string script = std::string(ORVANE_SOURCE_DIR) + "/tools/chartgen/make_chart.py";
    return Run({"/usr/bin/env", "python3", script, std::to_string(count / 2), flo.string()}) == 0;
}

void BM_ExportPng(benchmark::State& state) {
    const int count = (int)state.range(0);
    const fs::path build = BuildFolder(), orvane = build / "orvane", floor = build / "orvane_png_floor";
    char dirName[] = "/tmp/orvane-export-bench.XXXXXX";
    if (!mkdtemp(dirName)) return state.SkipWithError("no temporary folder");
    const fs::path dir = dirName, flo = dir / "chart.FLO", out = dir / "chart.png";
    const fs::path pixel = dir / "pixel.png", bytes = dir / "bytes.png";
    if (!MakeChart(flo, count)) return state.SkipWithError("skipped: the chart generator did not run (python3)");
    const std::vector<std::string> exportCommand = {orvane.string(), "--export", out.string(), flo.string()};
    long peak = 0;
    QImage grey;
    if (Run(exportCommand, &peak) != 0 || !grey.load(QString::fromStdString(out.string())))
        return state.SkipWithError("the export failed");
    grey = grey.convertToFormat(QImage::Format_Grayscale8);
    const int width = grey.width(), height = grey.height();
    std::vector<unsigned char> source(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) std::memcpy(source.data() + static_cast<size_t>(y) * width, grey.constScanLine(y), width);
    grey = QImage();

    double program = 0, start = 0, encode = 0, write = 0;
    long maxPeak = 0;
    for (auto _ : state) {
        const double t = bench::Seconds([&] {
            if (Run(exportCommand, &peak) != 0) state.SkipWithError("the export failed");
        });
        maxPeak = std::max(maxPeak, peak);
        state.SetIterationTime(t);
        program += t;
        start += bench::Seconds([&] { Run({floor.string(), pixel.string()}); });
        std::vector<unsigned char> png;
        encode += bench::Seconds([&] {
            std::vector<unsigned char> frame(source.size());
            std::memcpy(frame.data(), source.data(), source.size());
            png = EncodeGrey(frame.data(), width, height);
        });
        write += bench::Seconds([&] { WriteBytes(bytes, png); });
    }
    const double floorTime = start + encode + write;
    state.counters["ratio"] = floorTime > 0 ? program / floorTime : 0;
    state.counters["width"] = width;
    state.counters["height"] = height;
    state.counters["peak_MB"] = maxPeak / 1e6;
    state.counters["frame_MB"] = (double)width * height / 1e6;
    state.counters["over_frame_MB"] = (maxPeak - (double)width * height) / 1e6;
    const double n = (double)state.iterations();
    bench::NoteResult("png export / floor", 9, count, program / n, floorTime / n);
    bench::NoteResult("  floor: qt start", 9, count, start / n, 0);
    bench::NoteResult("  floor: fill+libpng", 9, count, encode / n, 0);
    bench::NoteResult("  floor: write bytes", 9, count, write / n, 0);
    fs::remove_all(dir);
}

void ExportSetup(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond);
    if (const char* n = std::getenv("ORVANE_BENCH_ITERATIONS"))
        b->Iterations(std::atoi(n));
    else
        b->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_ExportPng)->Arg(1000)->Arg(2338)->Apply(ExportSetup);
