// The compiled form of the resource script. The resource compiler
// (tools/rc) turns resources/orvane.rc into a C++ source that defines one
// ResourceBundle; the loaders (LoadMenu, DialogBox, LoadString, ...) read it.
#pragma once

#include "platform/win16.h"

#include <cstddef>

namespace platform::res {

// Menu items in pre-order: a POPUP item is followed by its children at
// level + 1. `flags` holds MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED,
// MF_DISABLED, MF_HELP, MF_MENUBARBREAK, MF_MENUBREAK.
struct MenuItemDef {
    const char* text;  // code page 1252; "" for a separator
    WORD id;           // 0 for popups and separators
    WORD flags;
    BYTE level;  // 0 for the bar itself
};

struct MenuDef {
    const char* name;  // as written in the script (compared case-insensitively)
    WORD intId;        // numeric name, or 0
    const MenuItemDef* items;
    size_t count;
};

struct AccelDef {
    WORD key;  // virtual key when FVIRTKEY is set, else the character
    WORD cmd;
    BYTE flags;  // FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
};

struct AccelTableDef {
    const char* name;
    WORD intId;
    const AccelDef* entries;
    size_t count;
};

struct StringDef {
    WORD id;
    const char* text;
};

// A control of a dialog template, with the statement keyword already
// expanded to its class and style (PUSHBUTTON -> "BUTTON", BS_PUSHBUTTON |
// WS_TABSTOP | WS_CHILD | WS_VISIBLE, ...). Coordinates are dialog units.
struct ControlDef {
    const char* className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" or a program class
    const char* text;       // for ICON statements: the icon's name
    int id;
    DWORD style;
    INT16 x, y, cx, cy;
};

struct DialogDef {
    const char* name;
    WORD intId;
    DWORD style;
    INT16 x, y, cx, cy;
    const char* caption;   // nullptr when none
    const char* fontName;  // nullptr when none
    INT16 fontSize;
    const char* className;  // nullptr for the standard dialog class
    const ControlDef* controls;
    size_t count;
};

// ICON resources and custom resources (RCDATA, "TEXT", ...) are raw bytes.
struct RawDef {
    const char* name;
    WORD intId;
    const char* type;  // "ICON", "RCDATA", "TEXT", ...
    const unsigned char* data;
    size_t size;
};

struct ResourceBundle {
    const MenuDef* menus;
    size_t menuCount;
    const AccelTableDef* accelerators;
    size_t acceleratorCount;
    const StringDef* strings;
    size_t stringCount;
    const DialogDef* dialogs;
    size_t dialogCount;
    const RawDef* raws;
    size_t rawCount;
};

// Defined by the generated source of the program's resource script.
extern const ResourceBundle kProgramResources;

// Lookups by name or by MAKEINTRESOURCE id; nullptr when absent.
const MenuDef* FindMenu(LPCSTR name);
const AccelTableDef* FindAccelerators(LPCSTR name);
const DialogDef* FindDialog(LPCSTR name);
const RawDef* FindRaw(LPCSTR name, LPCSTR type);
const char* FindString(WORD id);

// Tests may put another bundle in place (nullptr restores the program's).
void UseResourceBundle(const ResourceBundle* bundle);

}  // namespace platform::res
