// Parsing the classic resource statements into a Script.
#include "tools/rc/script.h"

#include "platform/win16.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

#ifndef CBS_SIMPLE
// Fallback used when the platform header leaves the name undefined. The COMBOBOX row of
// kControlKinds needs the value.
#define CBS_SIMPLE 0x0001L
#endif
#ifndef SBS_HORZ
#define SBS_HORZ 0x0000L
#endif

namespace rc {

// A numeric name never equals a textual one, so 1 and "1" count as two resources. The
// four-iterator std::equal returns false for texts of different length, and the casts to unsigned
// char keep toupper defined for characters above 127.
bool ResourceName::SameAs(const ResourceName& other) const {
    if (isInt != other.isInt) return false;
    if (isInt) return id == other.id;
    return std::equal(text.begin(), text.end(), other.text.begin(), other.text.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

std::string ResourceName::Describe() const { return isInt ? std::to_string(id) : text; }

namespace {

// Numbers are held as unsigned 32-bit values, so arithmetic wraps; a negative number is its two's
// complement pattern. isLong does not affect the arithmetic. It only decides whether a number in a
// raw data block takes four bytes or two.
struct Value {
    uint32_t value = 0;
    bool isLong = false;
};

// How a control keyword expands: its class, its default style (WS_CHILD and
// WS_VISIBLE are added to all), and the shape of its parameters.
struct ControlKind {
    const char* keyword;
    const char* className;
    uint32_t style;
    // WithText and Icon read a text before the id, while NoText starts at the id. Icon also lets
    // the width and height be left out.
    enum Shape { WithText, NoText, Icon } shape;
};

// ControlStatement scans this table and ORs the style of the matching row with WS_CHILD and
// WS_VISIBLE. LTEXT thus starts as a STATIC with WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP,
// before the script's own style terms are applied.
const ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", SS_LEFT | WS_GROUP, ControlKind::WithText},
    {"CTEXT", "STATIC", SS_CENTER | WS_GROUP, ControlKind::WithText},
    {"RTEXT", "STATIC", SS_RIGHT | WS_GROUP, ControlKind::WithText},
    {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, ControlKind::WithText},
    {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, ControlKind::WithText},
    {"CHECKBOX", "BUTTON", BS_CHECKBOX | WS_TABSTOP, ControlKind::WithText},
    {"AUTOCHECKBOX", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, ControlKind::WithText},
    {"STATE3", "BUTTON", BS_3STATE | WS_TABSTOP, ControlKind::WithText},
    {"AUTO3STATE", "BUTTON", BS_AUTO3STATE | WS_TABSTOP, ControlKind::WithText},
    {"RADIOBUTTON", "BUTTON", BS_RADIOBUTTON | WS_TABSTOP, ControlKind::WithText},
    {"AUTORADIOBUTTON", "BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, ControlKind::WithText},
    {"GROUPBOX", "BUTTON", BS_GROUPBOX, ControlKind::WithText},
    {"EDITTEXT", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, ControlKind::NoText},
    {"LISTBOX", "LISTBOX", LBS_NOTIFY | WS_BORDER, ControlKind::NoText},
    {"COMBOBOX", "COMBOBOX", CBS_SIMPLE | WS_TABSTOP, ControlKind::NoText},
    {"SCROLLBAR", "SCROLLBAR", SBS_HORZ, ControlKind::NoText},
    {"ICON", "STATIC", SS_ICON, ControlKind::Icon},
};

// Memory options that may stand before a resource's body. SkipLoadOptions reads past them and
// records nothing.
const char* const kLoadOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                    "PURE",    "IMPURE",     "SHARED", "NONSHARED"};

// A CONTROL statement may write these classes in any letter case; the parser stores the upper-case
// spelling. Other class names keep the case of the script.
const char* const kStandardClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

std::string UpperCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Recursive-descent parser: each method consumes the tokens of its construct from m_pos on and
// leaves m_pos at the first token after it. Results collect in m_script. The first error throws,
// so a caller never receives a partly filled Script. An instance serves for one Parse call, which
// moves the result out.
class Parser {
public:
    Parser(const std::vector<Token>& tokens, std::string scriptDir) : m_tokens(tokens), m_dir(std::move(scriptDir)) {}

    // The token list must be non-empty and finish with an End token: that token stops this loop,
    // and Peek repeats the last token for any position beyond it.
    Script Parse() {
        while (Peek().kind != Token::End) Statement();
        // m_script is a member, so a plain return would copy it; the move leaves the parser empty.
        return std::move(m_script);
    }

private:
    // --- tokens ---------------------------------------------------------
    const Token& Peek(size_t ahead = 0) const { return m_tokens[std::min(m_pos + ahead, m_tokens.size() - 1)]; }
    // Returns the token it consumes. The last token is never passed, so reading on at the end of
    // the input keeps yielding it instead of running off the vector. References stay valid while
    // the parser works because the token vector is not changed.
    const Token& Next() {
        const Token& t = Peek();
        if (m_pos < m_tokens.size() - 1) ++m_pos;
        return t;
    }
    // The noreturn mark lets methods such as Unary and ControlText finish with a call to Fail
    // without a return statement after it.
    [[noreturn]] void Fail(const Token& at, const std::string& message) const { throw CompileError(at.where, message); }
    std::string Describe(const Token& t) const {
        switch (t.kind) {
            case Token::End: return "end of file";
            case Token::String: return "string \"" + t.text + "\"";
            default: return "\"" + t.text + "\"";
        }
    }
    void ExpectPunct(const char* p) {
        if (!Peek().IsPunct(p)) Fail(Peek(), std::string("expected '") + p + "' but found " + Describe(Peek()));
        Next();
    }
    // The Accept methods consume the token only on a match. On false the position is unchanged, so
    // callers can try alternatives one after another.
    bool AcceptPunct(const char* p) {
        if (!Peek().IsPunct(p)) return false;
        Next();
        return true;
    }
    bool AcceptKeyword(const char* k) {
        if (!Peek().IsKeyword(k)) return false;
        Next();
        return true;
    }
    void Comma() { ExpectPunct(","); }
    std::string ExpectString(const char* what) {
        if (Peek().kind != Token::String)
            Fail(Peek(), std::string("expected ") + what + " (a quoted string) but found " + Describe(Peek()));
        return Next().text;
    }
    // The opening form is not remembered, so a block opened with { may be closed with END and the
    // reverse.
    void OpenBlock() {
        if (AcceptKeyword("BEGIN") || AcceptPunct("{")) return;
        Fail(Peek(), "expected BEGIN or { but found " + Describe(Peek()));
    }
    bool AcceptClose() { return AcceptKeyword("END") || AcceptPunct("}"); }
    // Each block loop calls this after AcceptClose has failed, so that an unclosed block is
    // reported as a missing END and not as a fault in some item.
    void CheckNotEnd() {
        if (Peek().kind == Token::End) Fail(Peek(), "unexpected end of file: missing END");
    }
    // Passes over the list repeat until one accepts nothing, so options may come in any order and
    // number. For MOVEABLE PRELOAD the first pass takes MOVEABLE, the second PRELOAD, and the
    // third ends the loop.
    void SkipLoadOptions() {
        for (bool again = true; again;) {
            again = false;
            for (const char* o : kLoadOptions) {
                if (AcceptKeyword(o)) again = true;
            }
        }
    }

    // --- expressions ----------------------------------------------------
    // Levels: 0 |, 1 ^, 2 &, 3 << >>, 4 + -, 5 * / %.
    Value Expression(int level = 0) {
        // Precedence climbing: every level reads its operands one level higher, so tighter
        // operators are computed first, and past level 5 only a unary term is left. In 1 | 2 + 3 *
        // 4 the product 12 is formed first, then the sum 14, then 15. Reading the right operand at
        // level + 1 also groups to the left: 10 - 3 - 2 is 5.
        if (level > 5) return Unary();
        Value v = Expression(level + 1);
        static const std::vector<std::vector<std::string>> ops = {{"|"},        {"^"},      {"&"},
                                                                  {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"}};
        for (;;) {
            const Token& t = Peek();
            if (t.kind != Token::Punct) return v;
            const auto& mine = ops[level];
            if (std::find(mine.begin(), mine.end(), t.text) == mine.end()) return v;
            std::string op = Next().text;
            Value r = Expression(level + 1);
            // One long operand makes the whole result long, whichever side it stands on.
            v.isLong = v.isLong || r.isLong;
            if (op == "|")
                v.value |= r.value;
            else if (op == "^")
                v.value ^= r.value;
            else if (op == "&")
                v.value &= r.value;
            else if (op == "<<" || op == ">>") {
                // Values are 32 bits wide: a longer shift has no meaning.
                if (r.value >= 32) Fail(t, "shift by " + std::to_string(r.value) + " is out of range");
                v.value = op == "<<" ? v.value << r.value : v.value >> r.value;
            } else if (op == "+")
                v.value += r.value;
            else if (op == "-")
                v.value -= r.value;
            else if (op == "*")
                v.value *= r.value;
            else {
                // Checked before either / or % runs, since both are undefined for a zero divisor
                // in C++ and would otherwise bring the tool down.
                if (r.value == 0) Fail(t, "division by zero");
                v.value = op == "/" ? v.value / r.value : v.value % r.value;
            }
        }
    }

    // Operators and parentheses nest at most this deep: enough for any
    // header, and a deeper script fails instead of running out of stack.
    static constexpr int kMaxNesting = 256;

    Value Unary() {
        const Token& t = Peek();
        // The count covers the unary terms currently open. In a + b the first term is closed
        // before the second is read, so a long sum does not add up; only nesting does. One
        // parenthesis costs eight calls, Expression at levels 0 to 6 and then Unary, which is why
        // depth is limited here.
        if (++m_nesting > kMaxNesting) Fail(t, "expression nested too deeply");
        // Lowers the count on each way out of Unary, whether by one of its returns or by an
        // exception.
        struct Leave {
            int& nesting;
            ~Leave() { --nesting; }
        } leave{m_nesting};
        if (AcceptPunct("-")) {
            Value v = Unary();
            // Subtracting from an unsigned zero wraps by definition: -1 becomes 0xFFFFFFFF, which
            // Word later narrows to 0xFFFF and Coordinate reads as -1.
            v.value = 0u - v.value;
            return v;
        }
        if (AcceptPunct("+")) return Unary();
        if (AcceptPunct("~")) {
            Value v = Unary();
            v.value = ~v.value;
            return v;
        }
        if (AcceptPunct("!")) {
            Value v = Unary();
            v.value = !v.value;
            return v;
        }
        if (t.IsPunct("(")) {
            // A cast such as (int) or (LPCSTR)(uintptr_t) in a header's
            // definition changes nothing here.
            if (Peek(1).kind == Token::Name && Peek(2).IsPunct(")")) {
                // Skips the parenthesis, the name and the closing parenthesis. A name in
                // parentheses cannot be a value, because a bare name is an error below. For
                // (LPCSTR)(uintptr_t)5 two nested calls skip three tokens each and the third reads
                // 5.
                m_pos += 3;
                return Unary();
            }
            Next();
            Value v = Expression();
            ExpectPunct(")");
            return v;
        }
        if (t.kind == Token::Number) {
            Next();
            return {t.value, t.isLong};
        }
        // The parser keeps no symbol table. A constant must already have been replaced by its
        // number in the token list, so a name found here has no value.
        if (t.kind == Token::Name) Fail(t, "undefined symbol \"" + t.text + "\"");
        Fail(t, "expected a number but found " + Describe(t));
    }

    // Accepts 0 to 65535 and also -32768 to -1, whose 32-bit patterns start at 0xFFFF8000. The
    // cast keeps the low 16 bits, so -1 gives 0xFFFF, while 70000 is refused instead of being cut.
    uint16_t Word(const char* what) {
        const Token& at = Peek();
        Value v = Expression();
        if (v.value > 0xFFFF && v.value < 0xFFFF8000u) Fail(at, std::string(what) + " does not fit 16 bits");
        return static_cast<uint16_t>(v.value);
    }
    // Unlike Word, this reads the value as signed, so 65535 is refused here although Word takes
    // it. Font sizes go through it as well.
    int16_t Coordinate() {
        const Token& at = Peek();
        auto v = static_cast<int32_t>(Expression().value);
        if (v < -32768 || v > 32767) Fail(at, "coordinate out of range");
        return static_cast<int16_t>(v);
    }

    // A style: terms joined by |, each ORed in, or removed when written NOT x.
    uint32_t Style(uint32_t base) {
        // Terms are read from level 1 up, which leaves each | to this loop so that NOT can apply
        // to a single term. Terms act from left to right: with base WS_CHILD | WS_VISIBLE, the
        // text NOT WS_VISIBLE | WS_BORDER yields WS_CHILD | WS_BORDER. A parenthesised group after
        // NOT is removed as a whole.
        uint32_t style = base;
        do {
            bool remove = AcceptKeyword("NOT");
            uint32_t v = Expression(1).value;
            style = remove ? style & ~v : style | v;
        } while (AcceptPunct("|"));
        return style;
    }

    // A quoted and an unquoted name give the same result, and the letter case is kept for
    // messages. Anything else is read as a numeric expression, so an id may be computed, as in 100
    // + 1.
    ResourceName Name() {
        const Token& t = Peek();
        ResourceName name;
        if (t.kind == Token::Name || t.kind == Token::String) {
            Next();
            name.text = t.text;
            if (name.text.empty()) Fail(t, "empty resource name");
        } else {
            name.isInt = true;
            name.id = Word("resource id");
        }
        return name;
    }

    // --- statements -----------------------------------------------------
    void Statement() {
        // Tested before a name is read, because a string table has none; otherwise the keyword
        // would be taken for the name of a resource.
        if (AcceptKeyword("STRINGTABLE")) return StringTable();
        const Token& start = Peek();
        if (start.kind == Token::Punct) Fail(start, "expected a resource statement but found " + Describe(start));
        ResourceName name = Name();
        // Kept as a reference to the type token so that the statement methods can report
        // duplicates at this place after the position has moved on.
        const Token& type = Peek();
        if (type.kind == Token::End) Fail(type, "expected a resource type after \"" + name.Describe() + "\"");
        if (AcceptKeyword("MENU")) return MenuStatement(name, type);
        if (AcceptKeyword("ACCELERATORS")) return AcceleratorsStatement(name, type);
        if (AcceptKeyword("DIALOG")) return DialogStatement(name, type);
        if (type.kind == Token::String || type.kind == Token::Punct)
            Fail(type, "expected a resource type after \"" + name.Describe() + "\" but found " + Describe(type));
        std::string typeName;
        if (type.kind == Token::Name) {
            typeName = UpperCase(Next().text);
        } else {
            // A numeric type becomes text, for example 256 becomes "#256", so named and numeric
            // types share one string field and can be compared alike in RawStatement.
            typeName = "#" + std::to_string(Word("resource type"));
        }
        RawStatement(name, typeName, type);
    }

    // Works on any list whose elements have a name. Each kind is checked against its own list, so
    // a menu and a dialog may share a name. Callers run it before reading the body.
    template <typename List>
    void CheckUnique(const List& list, const ResourceName& name, const Token& at, const char* kind) {
        for (const auto& r : list) {
            if (r.name.SameAs(name)) Fail(at, std::string("duplicate ") + kind + " \"" + name.Describe() + "\"");
        }
    }

    void StringTable() {
        SkipLoadOptions();
        OpenBlock();
        while (!AcceptClose()) {
            CheckNotEnd();
            const Token& at = Peek();
            StringEntry entry;
            entry.id = Word("string id");
            AcceptPunct(",");
            entry.text = ExpectString("the string");
            // All string tables of a script feed one list, so an id must be unique across the
            // tables and not just within its own.
            for (const auto& s : m_script.strings) {
                if (s.id == entry.id) Fail(at, "duplicate string id " + std::to_string(entry.id));
            }
            m_script.strings.push_back(std::move(entry));
        }
    }

    void MenuStatement(const ResourceName& name, const Token& at) {
        CheckUnique(m_script.menus, name, at, "menu");
        SkipLoadOptions();
        Menu menu{name, {}};
        MenuItems(menu, 0);
        m_script.menus.push_back(std::move(menu));
    }

    // Options may be separated by commas or by nothing but space. A comma promises another option,
    // so one followed by an unknown word is an error; without a comma the first unknown word ends
    // the list and is left for the caller.
    uint16_t MenuOptions() {
        static const std::pair<const char*, uint16_t> options[] = {
            {"CHECKED", MF_CHECKED},           {"GRAYED", MF_GRAYED},       {"INACTIVE", MF_DISABLED},
            {"MENUBARBREAK", MF_MENUBARBREAK}, {"MENUBREAK", MF_MENUBREAK}, {"HELP", MF_HELP}};
        uint16_t flags = 0;
        for (;;) {
            bool comma = AcceptPunct(",");
            bool found = false;
            for (const auto& [word, flag] : options) {
                if (AcceptKeyword(word)) {
                    flags |= flag;
                    found = true;
                    break;
                }
            }
            if (!found) {
                if (comma) Fail(Peek(), "unknown menu option " + Describe(Peek()));
                return flags;
            }
        }
    }

    // Builds a flat list in script order in which level carries the nesting. A popup File with the
    // item Open, followed by a top-level Help, is stored as File at 0, Open at 1, Help at 0. A
    // popup must therefore be pushed before the call that reads its children.
    void MenuItems(Menu& menu, uint8_t level) {
        OpenBlock();
        bool any = false;
        while (!AcceptClose()) {
            CheckNotEnd();
            any = true;
            if (AcceptKeyword("MENUITEM")) {
                if (AcceptKeyword("SEPARATOR")) {
                    menu.items.push_back({"", 0, MF_SEPARATOR, level});
                    continue;
                }
                MenuItem item;
                item.level = level;
                item.text = ExpectString("the item text");
                Comma();
                item.id = Word("menu item id");
                item.flags = MenuOptions();
                menu.items.push_back(std::move(item));
            } else if (AcceptKeyword("POPUP")) {
                MenuItem item;
                item.level = level;
                item.text = ExpectString("the popup text");
                item.flags = MF_POPUP | MenuOptions();
                menu.items.push_back(std::move(item));
                MenuItems(menu, static_cast<uint8_t>(level + 1));
            } else {
                Fail(Peek(), "expected MENUITEM, POPUP or END but found " + Describe(Peek()));
            }
        }
        // Only the top level has to contain something; a popup without items is accepted.
        if (!any && level == 0) Fail(Peek(), "empty menu");
    }

    void AcceleratorsStatement(const ResourceName& name, const Token& at) {
        CheckUnique(m_script.accelerators, name, at, "accelerator table");
        SkipLoadOptions();
        AcceleratorTable table{name, {}};
        OpenBlock();
        while (!AcceptClose()) {
            CheckNotEnd();
            const Token& event = Peek();
            std::string text;
            uint16_t key = 0;
            // The character is converted only after the options are read, since VIRTKEY, which
            // comes later in the line, changes how it is stored.
            bool isString = event.kind == Token::String;
            if (isString) {
                text = Next().text;
            } else {
                key = Word("accelerator key");
            }
            Comma();
            Accelerator accel;
            accel.cmd = Word("accelerator command");
            bool ascii = false;
            while (AcceptPunct(",")) {
                if (AcceptKeyword("VIRTKEY"))
                    accel.flags |= FVIRTKEY;
                else if (AcceptKeyword("ASCII"))
                    ascii = true;
                else if (AcceptKeyword("SHIFT"))
                    accel.flags |= FSHIFT;
                else if (AcceptKeyword("CONTROL"))
                    accel.flags |= FCONTROL;
                else if (AcceptKeyword("ALT"))
                    accel.flags |= FALT;
                else if (AcceptKeyword("NOINVERT"))
                    accel.flags |= FNOINVERT;
                else
                    Fail(Peek(), "unknown accelerator option " + Describe(Peek()));
            }
            // ASCII sets no flag of its own. It is remembered only to catch this contradiction, in
            // whichever order the two words appear.
            if (ascii && (accel.flags & FVIRTKEY)) Fail(event, "accelerator cannot be both ASCII and VIRTKEY");
            if (isString) {
                // Caret notation for control characters: "^C" gives 'C' - '@', that is 67 - 64 =
                // 3. The permitted range from '@' to '_' maps to 0 through 31, and lower-case
                // letters are raised first.
                if (text.size() == 2 && text[0] == '^') {
                    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
                    if (c < '@' || c > '_') Fail(event, "bad control character \"" + text + "\"");
                    key = static_cast<uint16_t>(c - '@');
                } else if (text.size() == 1) {
                    auto c = static_cast<unsigned char>(text[0]);
                    // With VIRTKEY a letter is stored in upper case, as virtual-key codes for
                    // letters equal the capitals: "a" gives 65. Without it the case counts and "a"
                    // stays 97.
                    key = (accel.flags & FVIRTKEY) ? static_cast<uint16_t>(std::toupper(c)) : c;
                } else {
                    Fail(event, "accelerator key must be one character or ^ and a letter");
                }
            }
            accel.key = key;
            table.entries.push_back(accel);
        }
        m_script.accelerators.push_back(std::move(table));
    }

    void DialogStatement(const ResourceName& name, const Token& at) {
        CheckUnique(m_script.dialogs, name, at, "dialog");
        SkipLoadOptions();
        Dialog dialog;
        dialog.name = name;
        dialog.x = Coordinate();
        Comma();
        dialog.y = Coordinate();
        Comma();
        dialog.cx = Coordinate();
        Comma();
        dialog.cy = Coordinate();
        // Applies when the script has no STYLE. A STYLE line replaces it entirely, since Style is
        // then started from 0.
        uint32_t style = WS_POPUP | WS_BORDER | WS_SYSMENU;
        bool captioned = false, font = false;
        for (;;) {
            if (AcceptKeyword("STYLE")) {
                style = Style(0);
            } else if (AcceptKeyword("CAPTION")) {
                dialog.caption = ExpectString("the caption");
                captioned = true;
            } else if (AcceptKeyword("FONT")) {
                dialog.fontSize = Coordinate();
                Comma();
                dialog.fontName = ExpectString("the font face");
                font = true;
            } else if (AcceptKeyword("CLASS")) {
                const Token& t = Next();
                if (t.kind != Token::String && t.kind != Token::Name) Fail(t, "expected a class name");
                dialog.className = t.text;
            } else if (AcceptKeyword("MENU")) {
                Name();  // dialogs with menus are not supported by the platform; the name is checked only
            } else if (AcceptKeyword("EXSTYLE")) {
                Expression();
            } else {
                break;
            }
        }
        // Added after the loop so that the order of the lines does not matter. Set at once, these
        // bits would be lost when STYLE followed CAPTION or FONT.
        if (captioned) style |= WS_CAPTION;
        if (font) style |= DS_SETFONT;
        dialog.style = style;
        OpenBlock();
        while (!AcceptClose()) {
            CheckNotEnd();
            dialog.controls.push_back(ControlStatement());
        }
        m_script.dialogs.push_back(std::move(dialog));
    }

    // A number is turned into its decimal text, so an ICON control naming resource 12 carries the
    // text "12".
    std::string ControlText() {
        const Token& t = Peek();
        if (t.kind == Token::String || t.kind == Token::Name) return Next().text;
        if (t.kind == Token::Number) return std::to_string(Word("control text"));
        Fail(t, "expected the control text but found " + Describe(t));
    }

    // With sizeOptional, a missing comma after y ends the rectangle and leaves cx and cy at the
    // defaults of Control. Once that comma is there, both width and height are required.
    void Rectangle(Control& c, bool sizeOptional) {
        c.x = Coordinate();
        Comma();
        c.y = Coordinate();
        if (sizeOptional && !AcceptPunct(",")) return;
        if (!sizeOptional) Comma();
        c.cx = Coordinate();
        Comma();
        c.cy = Coordinate();
    }

    // Control ids are 16-bit; -1 (and other negative values) stay negative.
    int ControlId() {
        const Token& at = Peek();
        auto v = static_cast<int32_t>(Expression().value);
        if (v < -32768 || v > 0xFFFF) Fail(at, "control id does not fit 16 bits");
        return v;
    }

    // Reads one of two forms. CONTROL spells out text, id, class, style and then the rectangle;
    // the short keywords take class and default style from kControlKinds and put optional style
    // terms after the rectangle. Extended styles are parsed in both forms but not stored.
    Control ControlStatement() {
        Control c;
        const uint32_t base = WS_CHILD | WS_VISIBLE;
        if (AcceptKeyword("CONTROL")) {
            c.text = ControlText();
            Comma();
            c.id = ControlId();
            Comma();
            const Token& cls = Next();
            if (cls.kind != Token::String && cls.kind != Token::Name)
                Fail(cls, "expected the control class but found " + Describe(cls));
            c.className = cls.text;
            std::string upper = UpperCase(c.className);
            if (std::find(std::begin(kStandardClasses), std::end(kStandardClasses), upper) !=
                std::end(kStandardClasses))
                c.className = upper;
            Comma();
            // Starting from the base bits gives a control WS_CHILD and WS_VISIBLE unless the
            // script removes them with NOT.
            c.style = Style(base);
            Comma();
            Rectangle(c, false);
            if (AcceptPunct(",")) Expression();  // extended style
            return c;
        }
        for (const ControlKind& kind : kControlKinds) {
            if (!AcceptKeyword(kind.keyword)) continue;
            c.className = kind.className;
            if (kind.shape != ControlKind::NoText) {
                c.text = ControlText();
                Comma();
            }
            c.id = ControlId();
            Comma();
            Rectangle(c, kind.shape == ControlKind::Icon);
            c.style = base | kind.style;
            // The default style is the starting point, so a script can add to it or drop part of
            // it, as with NOT WS_TABSTOP on a PUSHBUTTON.
            if (AcceptPunct(",")) c.style = Style(c.style);
            if (AcceptPunct(",")) Expression();  // extended style
            return c;
        }
        Fail(Peek(), "expected a control statement or END but found " + Describe(Peek()));
    }

    std::vector<uint8_t> ReadResourceFile(const Token& at, const std::string& file) {
        // Relative names are resolved against the script's folder, not the working directory, so
        // the result does not depend on where the tool is started. Binary mode below keeps the
        // bytes free of newline translation.
        fs::path path = fs::path(file).is_absolute() ? fs::path(file) : fs::path(m_dir) / file;
        std::ifstream in(path, std::ios::binary);
        if (!in) Fail(at, "cannot open file \"" + file + "\"");
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void RawStatement(const ResourceName& name, const std::string& type, const Token& at) {
        // Raw resources of every type share one list, so a duplicate needs both the same type and
        // the same name.
        for (const auto& r : m_script.raws) {
            if (r.type == type && r.name.SameAs(name))
                Fail(at, "duplicate " + type + " resource \"" + name.Describe() + "\"");
        }
        SkipLoadOptions();
        RawResource raw{name, type, {}};
        const Token& source = Peek();
        if (source.kind == Token::String) {
            Next();
            raw.data = ReadResourceFile(source, source.text);
            // An icon file starts with the bytes 0, 0, 1, 0 and then a 16-bit count of images,
            // which must not be zero. The size test comes first so that the indexing stays inside
            // the data.
            if (type == "ICON" && (raw.data.size() < 6 || raw.data[0] || raw.data[1] || raw.data[2] != 1 ||
                                   raw.data[3] || (raw.data[4] == 0 && raw.data[5] == 0)))
                Fail(source, "\"" + source.text + "\" is not an icon file");
        } else if (type == "ICON" || type == "CURSOR" || type == "BITMAP") {
            // These three types are accepted only from a file; other types may also be written
            // inline as a block.
            Fail(source, "expected the file name of the " + type + " (a quoted string)");
        } else {
            OpenBlock();
            while (!AcceptClose()) {
                CheckNotEnd();
                if (Peek().kind == Token::String) {
                    const std::string& bytes = Next().text;
                    // Strings contribute exactly their characters: no terminating zero is added,
                    // so a script that needs one must write it.
                    raw.data.insert(raw.data.end(), bytes.begin(), bytes.end());
                } else {
                    Value v = Expression();
                    int width = v.isLong ? 4 : 2;
                    // Low byte first: 0x1234 is stored as 34 12, and as a long value as 34 12 00
                    // 00.
                    for (int i = 0; i < width; ++i) raw.data.push_back(static_cast<uint8_t>(v.value >> (8 * i)));
                }
                AcceptPunct(",");
            }
        }
        m_script.raws.push_back(std::move(raw));
    }

    // Held by reference, so the token vector must outlive the parser.
    const std::vector<Token>& m_tokens;
    size_t m_pos = 0;
    int m_nesting = 0;  // unary operators and parentheses being read
    std::string m_dir;
    Script m_script;
};

}  // namespace

// The parser exists only for this call, which satisfies its need for living tokens. scriptDir is
// the base for relative file names in the script; faults leave as CompileError with the position
// of the offending token.
Script ParseScript(const std::vector<Token>& tokens, const std::string& scriptDir) {
    return Parser(tokens, scriptDir).Parse();
}

}  // namespace rc
