// A picture that uses every call the chart's drawers make, in MM_LOENGLISH
// with its origin at the top-left corner (y grows upward, so the picture
// lies below y = 0), as the chart's metafile export records it. Pens and
// fonts are created per figure and left selected, as the drawers do.
#pragma once

#include "platform/win16.h"

#include <cstring>

inline constexpr int kSamplerWidth = 400;   // 4 inches
inline constexpr int kSamplerHeight = 300;  // 3 inches

inline HFONT SamplerFont(int height) {
    LOGFONT lf{};
    lf.lfHeight = static_cast<INT16>(height);
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "Helv");
    return CreateFontIndirect(&lf);
}

inline void DrawSampler(HDC hDC) {
    SetMapMode(hDC, MM_LOENGLISH);
    SetTextColor(hDC, RGB(0, 0, 0));
    SetBkMode(hDC, TRANSPARENT);
    SelectObject(hDC, GetStockObject(NULL_BRUSH));

    SelectObject(hDC, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
    Rectangle(hDC, 20, -20, 120, -80);  // top-left box
    SelectObject(hDC, CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
    Ellipse(hDC, 160, -20, 240, -80);            // top middle
    RoundRect(hDC, 280, -20, 380, -80, 30, 30);  // top right
    SelectObject(hDC, CreatePen(PS_DASH, 1, RGB(255, 0, 0)));
    Arc(hDC, 20, -120, 120, -200, 120, -160, 20, -160);  // upper half of a circle, middle left
    POINT diamond[4] = {{200, -110}, {240, -160}, {200, -210}, {160, -160}};
    SelectObject(hDC, CreatePen(PS_SOLID, 2, RGB(0, 128, 0)));
    Polygon(hDC, diamond, 4);  // centre
    POINT zigzag[4] = {{280, -120}, {310, -200}, {340, -120}, {370, -200}};
    Polyline(hDC, zigzag, 4);  // middle right
    MoveTo(hDC, 20, -250);
    LineTo(hDC, 120, -250);  // bottom-left line
    SetPixel(hDC, 200, -250, RGB(0, 0, 0));
    SetTextAlign(hDC, TA_CENTER | TA_TOP);
    SelectObject(hDC, SamplerFont(30));
    TextOut(hDC, 320, -235, "Text", 4);  // bottom right
    SetROP2(hDC, R2_COPYPEN);
}
