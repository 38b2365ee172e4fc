// The gallery: every type of every family at zoom level 9 with a short
// text, and every line type in every direction, one PNG sheet per family in
// $ORVANE_TEST_OUTPUT/gallery. The sheets are for eyes; the test only
// checks that each shape left ink in its cell.
#include "platform/gdi/gdi_objects.h"
#include "render/render.h"
#include "render/shapes.h"
#include "tests/render_shapes/shapes_fixture.h"
#include "view/coords.h"
#include "view/view.h"

#include <QDir>
#include <QPainter>
#include <cstdlib>
#include <string>

using namespace shapestest;

namespace {

// Renders shapes, lines and text into memory bitmaps and saves each sheet as a PNG. A sheet starts
// with Begin, is filled with objects laid out in grid units and scaled by xCell, and finishes with
// End, which saves the image and releases what Begin made; the DC and bitmap live in the fixture
// between the two. Shapes and text are searched for a non-white pixel within their grid rectangle
// as they are drawn, while lines get no such search. Logical y grows upward, so rows further down
// a sheet have more negative y.
class Gallery : public ShapesTest {
protected:
    void SetUp() override {
        ShapesTest::SetUp();
        // An unset and an empty variable both fall back to the current directory.
        const char* dir = std::getenv("ORVANE_TEST_OUTPUT");
        outDir = QString(dir && *dir ? dir : ".") + "/gallery";
        QDir().mkpath(outDir);
    }

    // A memory DC on a white bitmap, painted as the main window paints.
    void Begin(int nWidth, int nHeight) {
        hDC = CreateCompatibleDC(0);
        HDC hScreen = GetDC(0);
        // On Windows a new memory DC holds a monochrome bitmap, so one made to match it would be
        // monochrome too; the screen DC is preferred for that reason.
        hBitmap = CreateCompatibleBitmap(hScreen ? hScreen : hDC, nWidth, nHeight);
        if (hScreen) ReleaseDC(0, hScreen);
        hOldBitmap = (HBITMAP)SelectObject(hDC, hBitmap);
        // Filled before the mapping mode changes, while width and height still count pixels
        // downward from the top left.
        PatBlt(hDC, 0, 0, nWidth, nHeight, WHITENESS);
        SetMapMode(hDC, MM_LOENGLISH);
        SetBkMode(hDC, TRANSPARENT);
        SetTextColor(hDC, RGB(0, 0, 0));
        SelectObject(hDC, GetStockObject(NULL_BRUSH));
        FontNumber = 9;
        ChangeFonts(0, hDC);
        xOrigin = 0;
        yOrigin = 0;
    }
    void End(const char* name) {
        QImage image = *platform::BitmapImage(hBitmap);
        EXPECT_TRUE(image.save(outDir + "/" + name + ".png"));
        RestoreScreenFont(hDC);
        // A bitmap that is still selected cannot be deleted, so the old one goes back first.
        SelectObject(hDC, hOldBitmap);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
    }
    // Ink in the device rectangle of a grid rectangle.
    bool InkIn(RECT rcGrid) {
        RECT rc = rcGrid;
        RectFromGrid(&rc, xCell);
        // Converts the two corners as two points. The y axis flips here, so top becomes the
        // smaller number and the loop below can run from top to bottom.
        LPtoDP(hDC, (LPPOINT)&rc, 2);
        QImage* image = platform::BitmapImage(hBitmap);
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                if (image->rect().contains(x, y) && image->pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    }
    // Draws one shape of a family in grid cell (col, row) of a sheet.
    void DrawShape(BYTE byClass, BYTE byType, int col, int row, const char* text) {
        OBJECT o = MakeShape(byClass, byType, {0, 0, 0, 0});
        // Cells are 24 by 20 grid units: column 2, row 1 has its centre at (60, -30).
        o.pt1 = {(INT16)(12 + col * 24), (INT16)(-10 - row * 20)};
        o.byFillPenWidth = 1;
        int n, m;
        CountTextLines(text, &n, &m);
        SetUpBoundingRect(0, &o, m, 2 * n, 1);
        // Copied before ObjectFromGrid scales o.rcBound in place, because InkIn does its own
        // scaling.
        RECT rcGrid = o.rcBound;
        ObjectFromGrid(&o, xCell);
        DrawLogicalObject(0, hDC, &o, (LPSTR)text, xOrigin, yOrigin, TRUE, TRUE, xCell, FALSE);
        char szLabel[16];
        wsprintf(szLabel, "%d", byType);
        TextOut(hDC, (col * 24 + 1) * xCell, (-1 - row * 20) * xCell, szLabel, lstrlen(szLabel));
        // From 168 on, this family's types are still drawn and labelled but need not leave ink.
        bool bDrawsNothing = byClass == MOREOBJECTS2 && byType >= 168;
        if (!bDrawsNothing) { EXPECT_TRUE(InkIn(rcGrid)) << (int)byClass << "/" << (int)byType; }
    }
    void FamilySheet(BYTE byClass, int nFirst, const char* name) {
        Begin(2000, 1100);
        // Six to a row: i = 13 lands in column 1 of row 2.
        for (int i = 0; i < 24; i++) {
            // The text-dependent types get two lines.
            DrawShape(byClass, (BYTE)(nFirst + i), i % 6, i / 6, "Abc\r\nde");
        }
        End(name);
    }

    QString outDir;
    // Valid only from Begin to End; each Begin makes new ones.
    HDC hDC = 0;
    HBITMAP hBitmap = 0, hOldBitmap = 0;
};

TEST_F(Gallery, EveryFamilyOnItsOwnSheet) {
    FamilySheet(RECTANGLE, 10, "rectangles");
    FamilySheet(DECISION, 70, "decisions");
    FamilySheet(CIRCLE, 40, "circles");
    FamilySheet(MOREOBJECTS1, 160, "moreobjects1");
    FamilySheet(MOREOBJECTS2, 160, "moreobjects2");
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.size();
}

TEST_F(Gallery, EveryLineTypeInEveryDirection) {
    Begin(1200, 3000);
    for (int i = 0; i < 24; i++) {
        BYTE byType = (BYTE)(100 + i);
        int row = i;
        // Rows are 9 units apart and vertical pieces run from y + 2 to y - 6, so those of the next
        // row start at y - 7, one unit clear.
        int y = -4 - row * 9;
        struct Piece {
            BYTE byStyle;
            POINT p1, p2;
        } pieces[] = {{ARROWUP, {8, (INT16)(y + 2)}, {8, (INT16)(y - 6)}},
                      {ARROWDOWN, {16, (INT16)(y + 2)}, {16, (INT16)(y - 6)}},
                      {NOARROW, {24, (INT16)(y + 2)}, {24, (INT16)(y - 6)}},
                      {ARROWLEFT, {32, (INT16)(y - 2)}, {44, (INT16)(y - 2)}},
                      {ARROWRIGHT, {52, (INT16)(y - 2)}, {64, (INT16)(y - 2)}},
                      {NOARROW, {72, (INT16)(y - 2)}, {84, (INT16)(y - 2)}}};
        for (const Piece& p : pieces) {
            OBJECT o = MakeLine(byType, p.byStyle, p.p1, p.p2);
            o.byFillPenWidth = 1;
            ObjectFromGrid(&o, xCell);
            DrawLogicalObject(0, hDC, &o, (LPSTR) "", xOrigin, yOrigin, TRUE, TRUE, xCell, FALSE);
        }
        char szLabel[16];
        wsprintf(szLabel, "%d", byType);
        TextOut(hDC, xCell, (y + 1) * xCell, szLabel, lstrlen(szLabel));
    }
    End("lines");
    EXPECT_TRUE(diagnostics.empty());
}

TEST_F(Gallery, TextAtEveryMagnification) {
    Begin(2000, 1400);
    BYTE mags[] = {5, 1, 2, 4, 6};
    for (int i = 0; i < 5; i++) {
        for (BYTE byStyle : {TEXT_CENTER, TEXT_LEFT}) {
            OBJECT o = MakeShape(TEXT, 0, {0, 0, 0, 0});
            o.byTextMag = mags[i];
            o.byStyle = byStyle;
            // The last two rows get extra room: the five y values are -6, -20, -34, -56 and -78.
            o.pt1 = {(INT16)(byStyle == TEXT_CENTER ? 30 : 90), (INT16)(-6 - i * 14 - (i > 2 ? (i - 2) * 8 : 0))};
            int n, m;
            const char* text = "Title\r\nline two";
            CountTextLines(text, &n, &m);
            SetUpBoundingRect(0, &o, m, 2 * n, 1);
            // The text's own ink, away from the dotted frame drawn around it.
            RECT rcInner = {(INT16)(o.rcBound.left + 1), (INT16)(o.rcBound.top - 1), (INT16)(o.rcBound.right - 1),
                            (INT16)(o.rcBound.bottom + 1)};
            ObjectFromGrid(&o, xCell);
            DrawDottedFrame(hDC, &o.rcBound);
            DrawLogicalObject(0, hDC, &o, (LPSTR)text, xOrigin, yOrigin, TRUE, TRUE, xCell, FALSE);
            EXPECT_TRUE(InkIn(rcInner)) << "magnification " << (int)mags[i] << ", style " << (int)byStyle;
        }
    }
    End("text");
}

}  // namespace
