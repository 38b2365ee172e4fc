/*
 * Turns a Chart into the bytes of a chart file, little-endian and without padding. Add and AddLine
 * gather records and texts in the Chart; Build then passes them through a growing byte buffer in
 * file order, choosing the blocks by version. The order of the writes is the file layout, so
 * swapping two of them changes the format the tests compare against.
 */
#include "tests/files/chart_bytes.h"

namespace filetest {
namespace {

class Bytes {
public:
    void U8(uint8_t v) { m_s.push_back(static_cast<char>(v)); }
    void I16(int16_t v) {
        U8(static_cast<uint8_t>(v & 0xFF));
        U8(static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
    }
    // A string field: the text, then zeros to the field's width.
    void Field(const std::string& text, size_t width) {
        // Longer text is cut, and text that fills the width gets no closing zero. "CHRT3" in 6
        // bytes gets one.
        std::string f = text.substr(0, width);
        f.resize(width, '\0');
        m_s += f;
    }
    void Raw(const std::string& s) { m_s += s; }
    const std::string& str() const { return m_s; }

private:
    std::string m_s;
};

void PutFont(Bytes& b, const Font& f) {
    b.I16(f.height);
    b.I16(f.width);
    b.I16(f.escapement);
    b.I16(f.orientation);
    b.I16(f.weight);
    for (uint8_t v :
         {f.italic, f.underline, f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily})
        b.U8(v);
    b.Field(f.face, 32);
}

void PutObject(Bytes& b, const Obj& o) {
    for (int16_t v : {o.left, o.top, o.right, o.bottom}) b.I16(v);
    b.U8(o.type);
    b.U8(o.cls);
    b.U8(o.style);
    for (int16_t v : {o.x1, o.y1, o.x2, o.y2}) b.I16(v);
    b.U32(o.textOffset);
    for (uint8_t v : {o.mag, o.penStyle, o.penWidth, o.penColor, o.fillPenWidth}) b.U8(v);
}

}  // namespace

Chart& Chart::Add(Obj object, const std::string& text) {
    // The offset has to be taken before the text goes in. By default data starts with one zero, so
    // a first text "Start" sits at 1 and the next one at 7.
    object.textOffset = static_cast<uint32_t>(data.size());
    data += text;
    data.push_back('\0');
    objects.push_back(object);
    return *this;
}

Chart& Chart::AddLine(Obj object) {
    // Offset 0 is the first byte of the data area, a zero by default, so a line's text reads as
    // empty.
    object.textOffset = 0;
    objects.push_back(object);
    return *this;
}

std::string Chart::Build() const {
    Bytes b;
    std::string ident = id.empty() ? "CHRT" + std::to_string(version) : id;
    b.Field(ident, 6);
    b.U32(dataSizeField.value_or(static_cast<uint32_t>(data.size())));
    // The extra one counts slot 0, which is written below but is not in objects.
    b.I16(countField.value_or(static_cast<int16_t>(objects.size() + 1)));
    if (version >= 2) {
        b.Field(parms.device, 81);
        b.Field(parms.port, 31);
        b.Field(parms.driver, 81);
        PutFont(b, parms.font1X);
        PutFont(b, parms.titleFont);
        b.I16(parms.width1X);
        b.I16(parms.height1X);
        for (const ClassRecord& r : parms.classes)
            for (uint8_t v : r) b.U8(v);
    }
    if (version >= 3) {
        for (int16_t v : {parm3.pageX, parm3.pageY, parm3.printCell, parm3.pageBoundary, parm3.autoArrows, parm3.freeze,
                          parm3.grid, parm3.guidelines, parm3.errorMessages, parm3.memory, parm3.center})
            b.I16(v);
        for (uint8_t v : parm3.reserved) b.U8(v);
    }
    // Each field is spelled out as zero because a default Obj has mag 1 and penColor 20.
    PutObject(b, Obj{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (const Obj& o : objects) PutObject(b, o);
    b.Raw(data);
    return b.str();
}

Obj Shape(uint8_t cls, uint8_t type, int16_t x, int16_t y) {
    Obj o;
    o.cls = cls;
    o.type = type;
    o.style = 16;
    // y grows upwards: a shape at (20, -10) gets left 16, right 24, top -8 and bottom -12.
    o.left = static_cast<int16_t>(x - 4);
    o.right = static_cast<int16_t>(x + 4);
    o.top = static_cast<int16_t>(y + 2);
    o.bottom = static_cast<int16_t>(y - 2);
    o.x1 = x;
    o.y1 = y;
    return o;
}

Obj Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t style) {
    Obj o;
    o.cls = 13;
    o.type = 100;
    o.style = style;
    // The frame is sorted while the end points keep their direction: a line from (0, -2) to (0,
    // -8) has top -2 and bottom -8.
    o.left = x1 < x2 ? x1 : x2;
    o.right = x1 < x2 ? x2 : x1;
    o.top = y1 > y2 ? y1 : y2;
    o.bottom = y1 > y2 ? y2 : y1;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    return o;
}

}  // namespace filetest
