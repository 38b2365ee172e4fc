// Where a rendering of the sampler has ink, coarsely: each figure inside
// its own part of the picture, whatever the renderer's scale and margins.
#pragma once

#include "tests/platform_metafile/sampler.h"
#include "tests/support/ink.h"

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

struct SamplerFigure {
    const char* name;
    QRect area;  // picture units (0.01 inch), x right and y down from the top-left corner
};

// The parts of the sampler that hold a figure (see DrawSampler).
inline const std::vector<SamplerFigure>& SamplerFigures() {
    static const std::vector<SamplerFigure> figures = {
        {"rectangle", QRect(QPoint(20, 20), QPoint(120, 80))},
        {"ellipse", QRect(QPoint(160, 20), QPoint(240, 80))},
        {"round rectangle", QRect(QPoint(280, 20), QPoint(380, 80))},
        {"arc", QRect(QPoint(20, 120), QPoint(120, 160))},
        {"polygon", QRect(QPoint(160, 110), QPoint(240, 210))},
        {"polyline", QRect(QPoint(280, 120), QPoint(370, 200))},
        {"line", QRect(QPoint(20, 245), QPoint(120, 255))},
        {"text", QRect(QPoint(290, 235), QPoint(350, 265))},
    };
    return figures;
}

// Anything but light paper is ink (antialiased edges included).
inline constexpr int kPaperGray = 200;

inline bool Inked(QRgb p) { return testsupport::Inked(p, kPaperGray); }

// The ink of the whole sampler spans from the rectangle's top-left corner
// to the right end of the round rectangle and the bottom of the text.
inline constexpr int kInkLeft = 20, kInkTop = 20, kInkRight = 380;

// The figures that have no ink where they belong in `image`, and ink where
// there should be none; the image's ink box
// is taken to be the sampler's (scale from its width, the same in y).
inline std::vector<std::string> MisplacedFigures(const QImage& image) {
    std::vector<std::string> missing;
    const QRect ink = testsupport::InkBox(image, kPaperGray);
    if (ink.isEmpty()) return {"everything"};
    const double scale = double(ink.width()) / (kInkRight - kInkLeft);
    for (const SamplerFigure& f : SamplerFigures()) {
        // A margin of 8 picture units around each part.
        const QRect a = f.area.adjusted(-8, -8, 8, 8);
        const QRect px(
            QPoint(ink.left() + int((a.left() - kInkLeft) * scale), ink.top() + int((a.top() - kInkTop) * scale)),
            QPoint(ink.left() + int((a.right() - kInkLeft) * scale), ink.top() + int((a.bottom() - kInkTop) * scale)));
        bool found = false;
        for (int y = std::max(0, px.top()); !found && y <= std::min(image.height() - 1, px.bottom()); ++y)
            for (int x = std::max(0, px.left()); !found && x <= std::min(image.width() - 1, px.right()); ++x)
                found = Inked(image.pixel(x, y));
        if (!found) missing.push_back(f.name);
    }
    // And nothing where the sampler is blank: a picture upside down or
    // mirrored has ink there.
    static const SamplerFigure blanks[] = {
        {"ink below the arc", QRect(QPoint(35, 172), QPoint(105, 232))},
        {"ink above the text", QRect(QPoint(295, 210), QPoint(345, 226))},
        {"ink left of the polygon", QRect(QPoint(128, 100), QPoint(150, 230))},
    };
    for (const SamplerFigure& f : blanks) {
        const QRect& a = f.area;
        bool inked = false;
        for (int y = ink.top() + int((a.top() - kInkTop) * scale);
             !inked && y <= ink.top() + int((a.bottom() - kInkTop) * scale); ++y)
            for (int x = ink.left() + int((a.left() - kInkLeft) * scale);
                 !inked && x <= ink.left() + int((a.right() - kInkLeft) * scale); ++x)
                inked = x >= 0 && y >= 0 && x < image.width() && y < image.height() && Inked(image.pixel(x, y));
        if (inked) missing.push_back(f.name);
    }
    return missing;
}

inline std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}
