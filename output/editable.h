// Charts written for other editors as their own objects: OpenDocument
// Drawing (LibreOffice Draw), Dia and draw.io. One walk of the chart
// (editable.cpp) turns the chart store into a list of shapes and lines at
// the print scale, with each line's ends glued to the shapes they touch;
// one writer per format turns that list into its file.
#pragma once

#include "platform/win16.h"

#include <string>
#include <vector>

// What a chart shape becomes in the other editors.
enum EDITKIND {
    EK_RECT,           // a box
    EK_ROUNDRECT,      // a box with rounded corners
    EK_ELLIPSE,        // an ellipse
    EK_DOT,            // a small filled circle
    EK_DIAMOND,        // a diamond through the middles of the sides
    EK_PARALLELOGRAM,  // slanted two cells
    EK_HEXAGON,        // corners a quarter of the width in
    EK_PATH,           // the outline as the chart draws it
    EK_TEXT,           // text only
    EK_LINE            // a line, with its head
};

// Arrowheads of lines.
enum EDITHEAD { EH_NONE, EH_STICK, EH_CLOSED, EH_FILLED, EH_NOTCHED, EH_NOTCHEDFILLED, EH_CURVED };

// One row of the mapping: the shapes byFirst..byLast of a family and what
// each format makes of them.
typedef struct tagEDITMAP {
    BYTE byClass;
    BYTE byFirst, byLast;
    EDITKIND kind;
    EDITHEAD head;      // lines only
    LPCSTR lpszWhat;    // the chart's shapes, in words
    LPCSTR lpszOdg;     // the OpenDocument element
    LPCSTR lpszDia;     // the Dia object (or arrow)
    LPCSTR lpszDrawio;  // the draw.io style
} EDITMAP;

// The row for a shape or line; the last row (a path) for anything unknown.
const EDITMAP* FindEditMap(BYTE byClass, BYTE byType);

struct EditPoint {
    double x, y;
};

// A shape or a line in page units (hundredths of an inch), x to the right
// and y downward from the top-left corner of the chart's first page.
struct EditShape {
    const EDITMAP* lpMap = nullptr;
    int nSlot = 0;                      // the slot in the chart
    double x = 0, y = 0, w = 0, h = 0;  // the bounds
    std::string text;                   // UTF-8, lines separated by '\n'
    BOOL bLeft = FALSE;                 // text left-aligned
    double dFontPoints = 10;            // the text's size at its magnification
    COLORREF crPen = 0;
    int nPenWidth = 0;  // hundredths of an inch; 0 is the thinnest
    int nPenStyle = PS_SOLID;
    // EK_PATH: the figure's strokes, each an open or closed polyline.
    std::vector<std::vector<EditPoint>> strokes;
    // EK_LINE: the ends, which end has the head (0 none, 1 the first, 2 the
    // second), the head's half-width and length, and the shape each end is
    // glued to (an index into the list, -1 none).
    EditPoint pt[2] = {{0, 0}, {0, 0}};
    int nHeadAt = 0;
    double dHeadHalf = 0, dHeadLength = 0;
    int iGlue[2] = {-1, -1};
};

struct EditChart {
    double dPageWidth = 0, dPageHeight = 0;  // one page
    int nAcross = 1, nDown = 1;              // the page grid
    double dCell = 10;                       // the print scale's cell
    std::vector<EditShape> shapes;           // chart order; lines among them
};

// The chart in the store as shapes and lines; FALSE after a message.
BOOL BuildEditChart(LPCSTR lpszOut, EditChart* lpChart);

// The writers: the whole file in memory.
std::string OdgContentXml(const EditChart& chart);
std::string OdgStylesXml(const EditChart& chart);
std::string OdgFlatXml(const EditChart& chart);
std::string DiaXml(const EditChart& chart);
std::string DrawioXml(const EditChart& chart);
// A zip archive of the named files, each stored or deflated; the first is
// stored whatever bDeflate says (the OpenDocument mimetype).
std::string ZipArchive(const std::vector<std::pair<std::string, std::string>>& files, BOOL bDeflate);

// Shared by the writers.
// Text for element content and attribute values alike (a line break as
// a character reference, so attributes keep it).
std::string XmlEscape(const std::string& text);
std::string HexColor(COLORREF cr);
std::string Number(double d);

// The exports: the chart in the store written as .odg, .fodg, .dia or
// .drawio.
BOOL ExportChartOdg(LPCSTR lpszOut, BOOL bFlat);
BOOL ExportChartDia(LPCSTR lpszOut);
BOOL ExportChartDrawio(LPCSTR lpszOut);
