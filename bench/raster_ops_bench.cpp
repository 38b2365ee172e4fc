// One-pixel lines under R2_NOTXORPEN, as drag images draw them: 200,000
// pixels a run onto a 1920 x 1080 surface, horizontal, vertical and diagonal.
#include "platform/win16.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPixelsPerRun = 200000;
constexpr int kLineLength = 1000;
// 200 lines. The length has to divide kPixelsPerRun evenly, or the pixel count reported would be
// too high.
constexpr int kLines = kPixelsPerRun / kLineLength;

enum class Direction { Horizontal, Vertical, Diagonal };

void NotXorLines(benchmark::State& state, Direction direction) {
    HDC screen = CreateCompatibleDC(0);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 24, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    // No pen is selected, so the DC's default black one applies, and NOT XOR with black inverts
    // each pixel. Repeated runs flip the same pixels back and forth.
    SetROP2(dc, R2_NOTXORPEN);
    for (auto _ : state) {
        for (int i = 0; i < kLines; ++i) {
            // Runs from 20 to 617, which keeps each line on the surface: the furthest diagonal
            // ends at x 1617, y 640.
            const int a = 20 + i * 3;
            switch (direction) {
                case Direction::Horizontal:
                    MoveTo(dc, 100, a);
                    LineTo(dc, 100 + kLineLength, a);
                    break;
                case Direction::Vertical:
                    MoveTo(dc, a, 40);
                    LineTo(dc, a, 40 + kLineLength);
                    break;
                case Direction::Diagonal:
                    MoveTo(dc, a, 40);
                    // Falls 600 pixels over 1000 across. With x the longer axis, it covers as many
                    // pixels as a horizontal line.
                    LineTo(dc, a + kLineLength, 40 + kLineLength * 3 / 5);
                    break;
            }
        }
    }
    // Items are pixels here, so the reported rate is pixels per second.
    state.SetItemsProcessed(state.iterations() * kPixelsPerRun);
    // A bitmap must be out of the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteDC(screen);
}

void BM_NotXorHorizontal(benchmark::State& state) { NotXorLines(state, Direction::Horizontal); }
void BM_NotXorVertical(benchmark::State& state) { NotXorLines(state, Direction::Vertical); }
void BM_NotXorDiagonal(benchmark::State& state) { NotXorLines(state, Direction::Diagonal); }

}  // namespace

BENCHMARK(BM_NotXorHorizontal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NotXorVertical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NotXorDiagonal)->Unit(benchmark::kMicrosecond);
