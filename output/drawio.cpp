// The chart as a draw.io diagram (the uncompressed mxfile): every shape a
// vertex with the style of its kind and its text as the label, the outlines
// no style has as stencils of their own, every line an edge with its arrow,
// its source and target the shapes its ends touch. draw.io's unit is a
// hundredth of an inch at 100 %, the chart's own at the print scale.
#include "output/editable.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

static const char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four digits of six bits each. A remainder of one or two bytes is filled up
// with zero bits and padded with '=' to a full group of four: "Ma" is 0x4D 0x61, giving the values
// 19, 22 and 4, so "TWE=".
static std::string Base64(const std::string& in) {
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size, not i < size - 2, because the size is unsigned and a subtraction
    // would wrap around on inputs shorter than two bytes.
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = ((unsigned char)in[i] << 16) | ((unsigned char)in[i + 1] << 8) | (unsigned char)in[i + 2];
        out += Base64Digits[(v >> 18) & 63];
        out += Base64Digits[(v >> 12) & 63];
        out += Base64Digits[(v >> 6) & 63];
        out += Base64Digits[v & 63];
    }
    if (i + 1 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16;
        out += Base64Digits[(v >> 18) & 63];
        out += Base64Digits[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        unsigned v = ((unsigned char)in[i] << 16) | ((unsigned char)in[i + 1] << 8);
        out += Base64Digits[(v >> 18) & 63];
        out += Base64Digits[(v >> 12) & 63];
        out += Base64Digits[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// encodeURIComponent of the stencil's ASCII XML.
static std::string UriEncode(const std::string& in) {
    std::string out;
    // The character is taken as unsigned because isalnum must not be given a negative value, and
    // %02X would print a sign-extended byte with more than two digits.
    for (unsigned char c : in) {
        if (isalnum(c) || strchr("-_.!~*'()", c))
            out += (char)c;
        else {
            // Room for '%', two hex digits and the terminating zero: '<' becomes "%3C".
            char sz[4];
            snprintf(sz, sizeof(sz), "%%%02X", c);
            out += sz;
        }
    }
    return out;
}

// A stencil as draw.io keeps it in a style: the XML URI-encoded, deflated
// without a header, in base64.
static std::string CompressStencil(const std::string& xml) {
    std::string in = UriEncode(xml), out;
    // Zeroed, so that zalloc, zfree and opaque are null and zlib uses its own allocator.
    z_stream z{};
    // The negative window bits ask for a raw deflate stream, with neither the zlib header nor its
    // checksum.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    // deflateBound is the worst case for this stream's settings, so it is asked after the init.
    // With that much room the single deflate call below can take the whole input and finish.
    out.resize(deflateBound(&z, (uLong)in.size()));
    z.next_in = (Bytef*)in.data();
    z.avail_in = (uInt)in.size();
    z.next_out = (Bytef*)out.data();
    z.avail_out = (uInt)out.size();
    int nResult = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Only Z_STREAM_END means a complete stream; with any other result the data is dropped and ""
    // returned.
    return nResult == Z_STREAM_END ? Base64(out) : "";
}

// The figure's strokes in a frame of w x h at (x, y).
static std::string StencilXml(const EditShape& s, double x, double y, double w, double h) {
    // The stencil has its own coordinates from 0 to w and 0 to h, so (x, y) is taken off each
    // point below. A point at 130 in a frame starting at 100 is written as 30.
    std::string xml = "<shape w=\"" + Number(w) + "\" h=\"" + Number(h) +
                      "\" aspect=\"variable\" strokewidth=\"inherit\"><foreground>";
    for (const auto& stroke : s.strokes) {
        // A stroke can hold one point or none when the collector's point limits ran out in the
        // middle of a figure; there is nothing to draw between fewer than two points.
        if (stroke.size() < 2) continue;
        xml += "<path>";
        for (size_t k = 0; k < stroke.size(); k++)
            xml += std::string(k == 0 ? "<move" : "<line") + " x=\"" + Number(stroke[k].x - x) + "\" y=\"" +
                   Number(stroke[k].y - y) + "\"/>";
        xml += "</path><stroke/>";
    }
    xml += "</foreground></shape>";
    return xml;
}

// The line part of a style, used for edges and shapes alike. A width of 0 is written as 1, a null
// pen as the colour "none", and a style without a case below stays an unbroken line.
static std::string PenStyle(const EditShape& s) {
    std::string style = "strokeColor=" + (s.nPenStyle == PS_NULL ? std::string("none") : HexColor(s.crPen)) +
                        ";strokeWidth=" + Number(s.nPenWidth > 0 ? s.nPenWidth : 1) + ";";
    switch (s.nPenStyle) {
        case PS_DASH: style += "dashed=1;dashPattern=8 4;"; break;
        case PS_DOT: style += "dashed=1;dashPattern=1 2;"; break;
        case PS_DASHDOT: style += "dashed=1;dashPattern=8 4 1 4;"; break;
        case PS_DASHDOTDOT: style += "dashed=1;dashPattern=8 4 1 4 1 4;"; break;
    }
    return style;
}

// The edge's arrow from the mapping's end style, moved to the start when
// the head is at the first end.
static std::string ArrowStyle(const EditShape& s) {
    // The draw.io column of the mapping table is real style text here, so a change to the wording
    // of a line's row changes the file written.
    std::string arrow = s.lpMap->lpszDrawio;
    // A style without an arrow of its own, such as "shape=link" for the double line, has no end to
    // move and gets its arrow switched off.
    if (arrow.rfind("endArrow=", 0) != 0) return arrow + ";endArrow=none;";
    if (s.nHeadAt == 0) return "endArrow=none;";
    if (s.nHeadAt == 2) return arrow + ";";
    // Only the three letters "end" are replaced, so "endArrow=block;endFill=0" becomes
    // "startArrow=block;startFill=0", followed by endArrow=none to keep the other end bare.
    std::string start = arrow;
    for (const char* lpszFrom : {"endArrow=", "endFill="}) {
        size_t at = start.find(lpszFrom);
        if (at != std::string::npos) start.replace(at, 3, "start");
    }
    return start + ";endArrow=none;";
}

// Cells are written in the order of chart.shapes and named by their index, "s1" for index 0. Edges
// name their source and target by the same rule from iGlue, so both places must number alike. An
// edge may refer to a shape that is written after it.
std::string DrawioXml(const EditChart& chart) {
    std::string cells;
    for (size_t i = 0; i < chart.shapes.size(); i++) {
        const EditShape& s = chart.shapes[i];
        const std::string id = "s" + std::to_string(i + 1);
        if (s.lpMap->kind == EK_LINE) {
            std::string style = "edgeStyle=none;rounded=0;html=0;" + ArrowStyle(s) + PenStyle(s);
            std::string ends;
            for (int e = 0; e < 2; e++) {
                if (s.iGlue[e] < 0) continue;
                const EditShape& t = chart.shapes[(size_t)s.iGlue[e]];
                // The touching point as a fraction of the target's box: an end at x = 180 on a
                // shape with x = 100 and w = 80 gives 1, the right side. A box without width or
                // height would divide by zero and takes the middle, 0.5.
                double fx = t.w > 0 ? (s.pt[e].x - t.x) / t.w : 0.5, fy = t.h > 0 ? (s.pt[e].y - t.y) / t.h : 0.5;
                const char* lpszWhich = e == 0 ? "exit" : "entry";
                // Perimeter=0 keeps the end at exactly this fraction; otherwise draw.io would move
                // it onto the shape's perimeter.
                style += std::string(lpszWhich) + "X=" + Number(fx) + ";" + lpszWhich + "Y=" + Number(fy) + ";" +
                         lpszWhich + "Dx=0;" + lpszWhich + "Dy=0;" + lpszWhich + "Perimeter=0;";
                ends += std::string(e == 0 ? " source" : " target") + "=\"s" + std::to_string(s.iGlue[e] + 1) + "\"";
            }
            // Both end points are written even for a glued line; a free end has nothing else to
            // place it.
            cells += "<mxCell id=\"" + id + "\" value=\"\" style=\"" + XmlEscape(style) + "\" edge=\"1\" parent=\"1\"" +
                     ends + "><mxGeometry relative=\"1\" as=\"geometry\"><mxPoint x=\"" + Number(s.pt[0].x) +
                     "\" y=\"" + Number(s.pt[0].y) + "\" as=\"sourcePoint\"/><mxPoint x=\"" + Number(s.pt[1].x) +
                     "\" y=\"" + Number(s.pt[1].y) + "\" as=\"targetPoint\"/></mxGeometry></mxCell>\n";
            continue;
        }
        double x = s.x, y = s.y, w = s.w, h = s.h;
        std::string style;
        switch (s.lpMap->kind) {
            case EK_RECT: style = "rounded=0;fillColor=none;"; break;
            case EK_ROUNDRECT: style = "rounded=1;arcSize=12;fillColor=none;"; break;
            case EK_ELLIPSE: style = "ellipse;fillColor=none;"; break;
            case EK_DOT: style = "ellipse;fillColor=" + HexColor(s.crPen) + ";"; break;
            case EK_DIAMOND: style = "rhombus;fillColor=none;"; break;
            case EK_PARALLELOGRAM:
                style =
                    "shape=parallelogram;perimeter=parallelogramPerimeter;fixedSize=1;size=" + Number(2 * chart.dCell) +
                    ";fillColor=none;";
                break;
            case EK_HEXAGON:
                style = "shape=hexagon;perimeter=hexagonPerimeter2;fixedSize=1;size=" + Number(std::floor(w / 4)) +
                        ";fillColor=none;";
                break;
            case EK_PATH:
                // Base64 has no ';', the separator of style entries, so the stencil can stand in
                // the style as it is.
                style = "shape=stencil(" + CompressStencil(StencilXml(s, x, y, w, h)) + ");fillColor=none;";
                break;
            default: style = "text;strokeColor=none;fillColor=none;"; break;
        }
        // Text keeps the strokeColor=none it was given above; the pen's entries would add a second
        // strokeColor.
        if (s.lpMap->kind != EK_TEXT) style += PenStyle(s);
        style += std::string("whiteSpace=nowrap;html=0;fontFamily=Liberation Sans;fontColor=#000000;fontSize=") +
                 Number(s.dFontPoints) + ";verticalAlign=middle;align=" + (s.bLeft ? "left" : "center") + ";";
        if (s.bLeft) style += "spacingLeft=" + Number(chart.dCell) + ";";
        cells += "<mxCell id=\"" + id + "\" value=\"" + XmlEscape(s.text) + "\" style=\"" + XmlEscape(style) +
                 "\" vertex=\"1\" parent=\"1\"><mxGeometry x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" +
                 Number(w) + "\" height=\"" + Number(h) + "\" as=\"geometry\"/></mxCell>\n";
    }
    // Cell 0 is the root of the model and cell 1 the layer that the shapes and edges name as their
    // parent. The page is as large as the whole grid of printed pages, so a chart of 2 by 3 pages
    // lies on one page twice as wide and three times as high.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mxfile host=\"Orvane\" type=\"device\">\n"
           "<diagram id=\"chart\" name=\"Chart\">\n<mxGraphModel grid=\"0\" gridSize=\"10\" guides=\"1\" "
           "connect=\"1\" arrows=\"1\" page=\"1\" pageScale=\"1\" pageWidth=\"" +
           Number(chart.dPageWidth * chart.nAcross) + "\" pageHeight=\"" + Number(chart.dPageHeight * chart.nDown) +
           "\" math=\"0\" shadow=\"0\">\n<root>\n<mxCell id=\"0\"/>\n<mxCell id=\"1\" parent=\"0\"/>\n" + cells +
           "</root>\n</mxGraphModel>\n</diagram>\n</mxfile>\n";
}
