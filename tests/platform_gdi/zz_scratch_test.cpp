/*
 * Prints shapes, text and font metrics for a person to look at; nothing is asserted, so the output
 * decides no result. Each block makes its own Canvas, draws through its dc and writes to standard
 * output, and the text block also saves its image to a file. The last block compares metrics in
 * MM_TEXT and MM_LOENGLISH, whose logical units differ.
 */
#include "canvas.h"
#include <gtest/gtest.h>
#include <iostream>
TEST(Scratch, Show) {
    { Canvas c(24, 16); SelectObject(c.dc, GetStockObject(NULL_BRUSH)); Ellipse(c.dc, 1, 1, 23, 15); std::cout << c.Picture(); }
    { Canvas c(24, 16); RoundRect(c.dc, 1, 1, 23, 15, 8, 8); std::cout << c.Picture(); }
    { Canvas c(21, 21); Pie(c.dc, 0, 0, 21, 21, 20, 10, 10, 0); std::cout << c.Picture(); }
    { Canvas c(30, 20); HPEN p = CreatePen(PS_SOLID, 3, 0); SelectObject(c.dc, p); SelectObject(c.dc, GetStockObject(NULL_BRUSH)); Ellipse(c.dc, 3, 3, 27, 17); std::cout << c.Picture(); }
    { Canvas c(120, 40); TextOut(c.dc, 2, 2, "Hello, Wo&rld!", 14); std::cout << c.Picture();
      c.Image().save("/work/main/build/gdi/text.png"); }
    { Canvas c(8,8); SetMapMode(c.dc, MM_LOENGLISH); TEXTMETRIC tm; GetTextMetrics(c.dc, &tm);
      std::cout << "SYS LOENGLISH h=" << tm.tmHeight << " asc=" << tm.tmAscent << " desc=" << tm.tmDescent << " il=" << tm.tmInternalLeading << " el=" << tm.tmExternalLeading << " ave=" << tm.tmAveCharWidth << " max=" << tm.tmMaxCharWidth << " w=" << tm.tmWeight << " pf=" << int(tm.tmPitchAndFamily) << "\n";
      SetMapMode(c.dc, MM_TEXT); GetTextMetrics(c.dc, &tm);
      std::cout << "SYS TEXT h=" << tm.tmHeight << " asc=" << tm.tmAscent << " desc=" << tm.tmDescent << " il=" << tm.tmInternalLeading << " el=" << tm.tmExternalLeading << " ave=" << tm.tmAveCharWidth << " max=" << tm.tmMaxCharWidth << "\n";
      for (int mode : {MM_TEXT, MM_LOENGLISH}) {
      SetMapMode(c.dc, mode);
      // The map mode is set before the font is selected, since lfHeight counts logical units: 24
      // is 24 pixels in MM_TEXT but 0.24 inch in MM_LOENGLISH.
      LOGFONT lf{}; lf.lfHeight = 24; lf.lfPitchAndFamily = 1; HFONT f = CreateFontIndirect(&lf); HGDIOBJ o = SelectObject(c.dc, f);
      GetTextMetrics(c.dc, &tm);
      std::cout << "24/1 mode " << mode << " h=" << tm.tmHeight << " asc=" << tm.tmAscent << " desc=" << tm.tmDescent << " il=" << tm.tmInternalLeading << " el=" << tm.tmExternalLeading << " ave=" << tm.tmAveCharWidth << " max=" << tm.tmMaxCharWidth << " w=" << tm.tmWeight << " pf=" << int(tm.tmPitchAndFamily) << "\n";
      // The former font goes back first, because an object must not be deleted while a DC has it
      // selected.
      SelectObject(c.dc, o); DeleteObject(f);}
    }
}
