// A small memory DC with a white colour bitmap, and ways to look at its pixels.
#pragma once

#include "platform/gdi/gdi_objects.h"
#include "platform/win16.h"

#include <QImage>
#include <set>
#include <string>
#include <utility>

class Canvas {
public:
    Canvas(int width, int height) {
        HDC screen = CreateCompatibleDC(0);
        dc = CreateCompatibleDC(screen);
        DeleteDC(screen);
        bitmap = CreateBitmap(width, height, 1, 24, nullptr);
        old = SelectObject(dc, bitmap);
        Fill(RGB(255, 255, 255));
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QImage& Image() { return *platform::BitmapImage(bitmap); }
    void Fill(COLORREF c) { Image().fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c))); }
    COLORREF At(int x, int y) {
        QRgb p = Image().pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }
    bool IsWhite(int x, int y) { return (Image().pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

    // Device pixels that are not white.
    std::set<std::pair<int, int>> Inked() {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < Image().height(); ++y)
            for (int x = 0; x < Image().width(); ++x)
                if (!IsWhite(x, y)) out.insert({x, y});
        return out;
    }
    // Bounding box of the inked pixels as "l,t,r,b" with r and b inclusive.
    std::string InkBounds() {
        auto ink = Inked();
        if (ink.empty()) return "empty";
        int l = 1 << 20, t = l, r = -l, b = -l;
        for (auto [x, y] : ink) {
            l = std::min(l, x);
            r = std::max(r, x);
            t = std::min(t, y);
            b = std::max(b, y);
        }
        return std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," + std::to_string(b);
    }
    // The image as text, '#' for inked and '.' for white, for failure messages.
    std::string Picture() {
        std::string s = "\n";
        for (int y = 0; y < Image().height(); ++y) {
            for (int x = 0; x < Image().width(); ++x) s += IsWhite(x, y) ? '.' : '#';
            s += '\n';
        }
        return s;
    }

    HDC dc = 0;
    HBITMAP bitmap = 0;
    HGDIOBJ old = 0;
};

inline std::set<std::pair<int, int>> Pixels(std::initializer_list<std::pair<int, int>> list) { return {list}; }
