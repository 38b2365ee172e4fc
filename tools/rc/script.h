// The resources of a script, as parsed, before they are written out.
#pragma once

#include "tools/rc/source.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rc {

struct ResourceName {
    bool isInt = false;
    uint16_t id = 0;
    std::string text;

    bool SameAs(const ResourceName& other) const;
    std::string Describe() const;
};

struct MenuItem {
    std::string text;
    uint16_t id = 0;
    uint16_t flags = 0;
    uint8_t level = 0;
};

struct Menu {
    ResourceName name;
    std::vector<MenuItem> items;
};

struct Accelerator {
    uint16_t key = 0;
    uint16_t cmd = 0;
    uint8_t flags = 0;
};

struct AcceleratorTable {
    ResourceName name;
    std::vector<Accelerator> entries;
};

struct StringEntry {
    uint16_t id = 0;
    std::string text;
};

struct Control {
    std::string className;
    std::string text;
    int id = 0;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
    ResourceName name;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::optional<std::string> caption;
    std::optional<std::string> fontName;
    int16_t fontSize = 0;
    std::optional<std::string> className;
    std::vector<Control> controls;
};

struct RawResource {
    ResourceName name;
    std::string type;  // upper case: "ICON", "RCDATA", "TEXT", or "#n" for a numeric type
    std::vector<uint8_t> data;
};

struct Script {
    std::vector<Menu> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<StringEntry> strings;
    std::vector<Dialog> dialogs;
    std::vector<RawResource> raws;
};

// Parses preprocessed tokens. Files named by the script (icons, RCDATA and
// custom resources) are read relative to `scriptDir`.
Script ParseScript(const std::vector<Token>& tokens, const std::string& scriptDir);

// The C++ source defining platform::res::kProgramResources.
std::string EmitBundle(const Script& script);

}  // namespace rc
