// Chart files for the tests, put together byte by byte from the layout of
// docs/file-format.md: a 12-byte header, the 346 bytes of printing and class
// parameters (versions 2 and 3), the 38 bytes of page layout and toggles
// (version 3), the 28-byte object records and the text data area. Every field's default
// is the program's start-up value, so an untouched Chart is what an empty
// chart saves as.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace filetest {

struct Font {
    int16_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0, clipPrecision = 0, quality = 0,
            pitchAndFamily = 0;
    std::string face;  // up to 31 characters; the field is 32 bytes
};

// One saved class record: type, style, magnification, pen style, pen
// width, pen colour, fill pen width.
using ClassRecord = std::array<uint8_t, 7>;

struct Parms {
    std::string device, port, driver;
    Font font1X{12, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""};
    Font titleFont;
    int16_t width1X = 6, height1X = 12;
    std::array<ClassRecord, 7> classes{{{10, 16, 1, 0, 0, 20, 0},
                                        {70, 16, 1, 0, 0, 20, 0},
                                        {40, 16, 1, 0, 0, 20, 0},
                                        {100, 16, 1, 0, 0, 20, 0},
                                        {130, 16, 1, 0, 0, 20, 0},
                                        {160, 16, 1, 0, 0, 20, 0},
                                        {160, 16, 1, 0, 0, 20, 0}}};
};

struct Parm3 {
    int16_t pageX = 0, pageY = 0, printCell = 0, pageBoundary = 0;
    int16_t autoArrows = 1, freeze = 0, grid = 0, guidelines = 0, errorMessages = 1, memory = 0, center = 1;
    std::array<uint8_t, 16> reserved{};
};

struct Obj {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    uint8_t type = 0, cls = 0, style = 0;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t textOffset = 0;
    uint8_t mag = 1, penStyle = 0, penWidth = 0, penColor = 20, fillPenWidth = 0;
};

struct Chart {
    int version = 3;  // 1, 2 or 3: which blocks follow the header
    std::string id;   // empty: "CHRTn" of the version
    Parms parms;
    Parm3 parm3;
    std::vector<Obj> objects;  // slot 1 onwards; slot 0 is added as zeros
    std::string data = std::string(1, '\0');
    std::optional<int16_t> countField;      // overrides NumberOfObjects
    std::optional<uint32_t> dataSizeField;  // overrides dwDataSize

    // Appends a shape whose text goes to the end of the data area.
    Chart& Add(Obj object, const std::string& text);
    // Appends a line (no text).
    Chart& AddLine(Obj object);
    std::string Build() const;
};

// The sizes of the parts of a file.
constexpr size_t kHeaderSize = 12;
constexpr size_t kParmsSize = 346;
constexpr size_t kParm3Size = 38;
constexpr size_t kObjectSize = 28;

// A shape record of the given class at a position, with its text offset
// left for Chart::Add to fill.
Obj Shape(uint8_t cls, uint8_t type, int16_t x, int16_t y);
Obj Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t style);

}  // namespace filetest
