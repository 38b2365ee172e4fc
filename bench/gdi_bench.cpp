// The GDI's figure and text paths one at a time, on a 1920 x 1080 memory
// bitmap: ellipses and quarter arcs of several sizes, dotted rectangles
// (their outline is ordered around the figure), figures that lie mostly off
// the surface, and strings in a small and a large font.
#include "platform/win16.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A memory DC with a white full-screen bitmap selected, for as long as it lives.
class Surface {
public:
    Surface() {
        HDC screen = CreateCompatibleDC(0);
        dc = CreateCompatibleDC(screen);
        DeleteDC(screen);
        m_bitmap = CreateBitmap(kWidth, kHeight, 1, 24, nullptr);
        m_old = SelectObject(dc, m_bitmap);
        PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
    }
    ~Surface() {
        SelectObject(dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(dc);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc = 0;

private:
    HBITMAP m_bitmap = 0;
    HGDIOBJ m_old = 0;
};

// 400 figures of the given size on a grid over the surface; `offset` moves
// the grid so that most of it is off the surface.
template <typename Draw>
void Figures(benchmark::State& state, int offset, Draw draw) {
    Surface s;
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (int i = 0; i < 400; ++i) {
            const int x = offset + (i % 20) * 90, y = offset + (i / 20) * 50;
            draw(s.dc, x, y, size);
        }
    state.SetItemsProcessed(state.iterations() * 400);
}

void BM_Ellipse(benchmark::State& state) {
    Figures(state, 10, [](HDC dc, int x, int y, int d) { Ellipse(dc, x, y, x + d, y + d * 2 / 3); });
}

void BM_QuarterArc(benchmark::State& state) {
    Figures(state, 10,
            [](HDC dc, int x, int y, int d) { Arc(dc, x, y, x + d, y + d, x + d, y + d / 2, x + d / 2, y); });
}

void BM_DottedRectangle(benchmark::State& state) {
    Surface s;
    HPEN dot = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(s.dc, dot);
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (int i = 0; i < 400; ++i) {
            const int x = 10 + (i % 20) * 90, y = 10 + (i / 20) * 50;
            Rectangle(s.dc, x, y, x + size, y + size / 2);
        }
    state.SetItemsProcessed(state.iterations() * 400);
    SelectObject(s.dc, old);
    DeleteObject(dot);
}

void BM_EllipsesOffTheSurface(benchmark::State& state) {
    Figures(state, -1500, [](HDC dc, int x, int y, int d) { Ellipse(dc, x, y, x + d, y + d); });
}

void BM_TextOut(benchmark::State& state) {
    Surface s;
    LOGFONT lf{};
    lf.lfHeight = static_cast<INT16>(state.range(0));
    lf.lfPitchAndFamily = FIXED_PITCH;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(s.dc, font);
    SetBkMode(s.dc, TRANSPARENT);
    char text[32];
    for (auto _ : state)
        for (int i = 0; i < 400; ++i) {
            std::snprintf(text, sizeof(text), "Step %d", i);
            TextOut(s.dc, 10 + (i % 20) * 90, 10 + (i / 20) * 50, text, static_cast<int>(std::strlen(text)));
        }
    state.SetItemsProcessed(state.iterations() * 400);
    SelectObject(s.dc, old);
    DeleteObject(font);
}

}  // namespace

BENCHMARK(BM_Ellipse)->Arg(8)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuarterArc)->Arg(8)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DottedRectangle)->Arg(8)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EllipsesOffTheSurface)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextOut)->Arg(16)->Arg(96)->Unit(benchmark::kMicrosecond);
