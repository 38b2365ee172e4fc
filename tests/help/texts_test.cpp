// The 46 topics as the program carries them: the format the reader expects,
// the titles of the string table, and only names of menu items, dialog
// texts, keys and messages that the program really has.
#include "help/help.h"
#include "platform/resource/resource_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks every help topic twice, once for its form and once for its wording. The index k ties
// three things together: the string-table id of the title, the raw resource HELP_FIRSTTEXT + k
// with the body, and the entry here, so this order has to follow the resources. The first test
// splits the body into lines and compares title, frame and line widths. The second gathers menu,
// dialog and source strings, joins the lines of each body again and looks up every quotation and
// key combination in what was gathered.
const char* const kTitles[HELP_TOPICCOUNT] = {"Using the Help Facility",
                                              "Running Orvane",
                                              "General Information",
                                              "Drawing Rectangles, Circles, and Decision Objects",
                                              "Entering Titles and Text Outside of Objects",
                                              "Drawing Lines",
                                              "Wrapping and Unwrapping Objects",
                                              "Moving Objects",
                                              "Copying Objects",
                                              "Altering or Modifying an Object",
                                              "Stretching a Line",
                                              "Zooming In and Out",
                                              "Scrolling the Screen",
                                              "Erasing or Deleting an Object",
                                              "Undoing a Command",
                                              "Files: Making a New File",
                                              "Files: Opening an Existing File",
                                              "Files: Saving an Existing File",
                                              "Files: Saving a New File",
                                              "Printing: Overview",
                                              "Printing: 1. Selecting New Printing Parameters",
                                              "Printing: 2. Selecting the Output Device",
                                              "Printing: 3. Displaying the Printer's Dialog Box",
                                              "Printing: 4. Selecting a 1X Typeface",
                                              "Printing: 5. Selecting the 1X Font",
                                              "Printing: 6. Selecting the 2X, 4X, and 6X Typeface",
                                              "Printing: 7. Selecting Features for Titles",
                                              "Printing: 8. The Large Font Size Results",
                                              "Printing: 9. Positioning and Printing the Flowchart",
                                              "Edit: Clipboard Copy, Cut, Paste, and Undo",
                                              "Edit: Copy Screen to Clipboard (Bitmap)",
                                              "Edit: Copy Wrap to Clipboard (Metafile)",
                                              "Special: Automatic Arrows",
                                              "Special: Freezing the Selections",
                                              "Special: Displaying the Grid",
                                              "Special: Drawing Guidelines",
                                              "Special: Redrawing the Screen",
                                              "Special: More Objects",
                                              "Special: Error Messages",
                                              "Special: Displaying Available Memory",
                                              "Special: Showing the Center of the Paper",
                                              "Special: Copying the Screen to the Clipboard",
                                              "Special: Displaying Page Boundaries",
                                              "Special: Centering Objects on a Page",
                                              "Flowchart Drawing Hints",
                                              "Bugs"};

// The text of a topic up to its Ctrl-Z or NUL.
std::string TopicText(int k) {
    // A missing resource comes back as an empty string, not as a failure here; the format test
    // then stops on its check for an empty text.
    const platform::res::RawDef* raw = platform::res::FindRaw(MAKEINTRESOURCE(HELP_FIRSTTEXT + k), "TEXT");
    if (!raw) return {};
    std::string text(reinterpret_cast<const char*>(raw->data), raw->size);
    // The length 2 is needed: without it the string constructor would stop at the NUL and only
    // Ctrl-Z would be searched for. With neither character present, find_first_of gives npos and
    // the whole text is returned.
    return text.substr(0, text.find_first_of(std::string("\x1a\0", 2)));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Only the pair CR LF splits, so a lone CR or LF stays inside its line, where the format test
    // finds it as an unprintable character.
    for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    // The rest after the last break is added even when empty, so the result has at least one
    // entry. "a\r\nb\r\n" gives "a", "b" and "", and the format test relies on that last empty
    // entry.
    lines.push_back(text.substr(start));
    return lines;
}

std::string Upper(std::string s) {
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF, which a signed char above 127 would give.
    for (char& c : s) c = (char)std::toupper((unsigned char)c);
    return s;
}

// A menu item or control text as the user reads it: no mnemonic marks, no
// key label after the tab, no trailing colon or mnemonic in brackets.
std::string Shown(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    text.erase(std::remove(text.begin(), text.end(), '\b'), text.end());
    text = text.substr(0, text.find('\t'));
    // This runs after the tab is cut off, so that the end of the label is the end of the string:
    // "&Open(O)\tCtrl+O" becomes "Open(O)" and then "Open". Blanks are trimmed last, which turns
    // "Name :" into "Name".
    text = std::regex_replace(text, std::regex(R"(\(\w\)$|:$)"), "");
    size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Names the user meets: menu items, dialog captions and control texts, the
// topic titles.
std::set<std::string> ResourceNames() {
    const auto& bundle = platform::res::kProgramResources;
    std::set<std::string> names;
    for (size_t m = 0; m < bundle.menuCount; ++m)
        for (size_t i = 0; i < bundle.menus[m].count; ++i) names.insert(Shown(bundle.menus[m].items[i].text));
    for (size_t d = 0; d < bundle.dialogCount; ++d) {
        const auto& dialog = bundle.dialogs[d];
        // A dialog may have no caption, and building a std::string from a null pointer is
        // undefined.
        if (dialog.caption) names.insert(Shown(dialog.caption));
        for (size_t i = 0; i < dialog.count; ++i) names.insert(Shown(dialog.controls[i].text));
    }
    for (const char* title : kTitles) names.insert(title);
    // Items and controls whose text shrinks to nothing all end up as one empty entry, which is no
    // name.
    names.erase("");
    return names;
}

// The string literals of the program and of the layer it runs on (message
// texts, the names of the built-in devices).
std::vector<std::string> SourceLiterals() {
    std::vector<std::string> literals;
    // The delimiter "re" is needed because the pattern itself contains a bracket followed by a
    // quote. A backslash takes the next character with it, so an escaped quote does not end the
    // literal. The capture keeps the spelling of the source: a line break stays as backslash and
    // n, and adjacent literals become separate entries.
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    for (const char* dir :
         {"shell", "model", "view", "render", "edit", "files", "output", "clipboard", "help", "platform"}) {
        std::filesystem::path root = std::filesystem::path(ORVANE_SOURCE_DIR) / dir;
        // Iterating over a directory that does not exist would throw, so such a name is passed
        // over.
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            // The extra brackets around the first argument keep this from being parsed as a
            // function declaration.
            std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
                literals.push_back((*it)[1]);
        }
    }
    return literals;
}

TEST(HelpTexts, FollowTheFormatWithTheirTitles) {
    for (int k = 0; k < HELP_TOPICCOUNT; ++k) {
        SCOPED_TRACE("topic " + std::to_string(k));
        char sz[HELP_TITLESIZE] = "";
        // ASSERT ends the whole test at the first topic without a title, since the later checks
        // would have nothing to compare.
        ASSERT_GT(LoadString(0, k, sz, sizeof(sz)), 0);
        EXPECT_STREQ(sz, kTitles[k]);

        const std::string text = TopicText(k);
        ASSERT_FALSE(text.empty());
        // Equal counts alone would accept one stray CR together with one stray LF; the checks on
        // the single lines below catch that pair.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'))
            << "every line ends with CR LF";
        std::vector<std::string> lines = Lines(text);
        // Title, blank line, one line of body, END and the empty rest make five. The check also
        // guards the fixed indexes that follow.
        ASSERT_GE(lines.size(), 5u);
        // Topic 1 has to start with " ***  RUNNING ORVANE  ***".
        EXPECT_EQ(lines[0], " ***  " + Upper(kTitles[k]) + "  ***");
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[lines.size() - 2], " ***  END  ***");
        EXPECT_EQ(lines.back(), "") << "the closing line ends with its line break";
        // Starts after the title and the blank line and leaves out the empty rest, but includes
        // the END line.
        for (size_t i = 2; i + 1 < lines.size(); ++i) {
            const std::string& line = lines[i];
            EXPECT_LE(line.size(), 58u) << line;
            if (!line.empty()) { EXPECT_EQ(line[0], ' ') << line; }
            EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; })) << line;
        }
    }
}

TEST(HelpTexts, NameOnlyWhatTheProgramHas) {
    const std::set<std::string> names = ResourceNames();
    const std::vector<std::string> literals = SourceLiterals();
    // Keys the program answers beyond its menu labels: the scroll keys.
    std::set<std::string> keys = {"Ctrl+Page Up", "Ctrl+Page Down"};
    const auto& bundle = platform::res::kProgramResources;
    for (size_t m = 0; m < bundle.menuCount; ++m)
        for (size_t i = 0; i < bundle.menus[m].count; ++i) {
            std::string text = bundle.menus[m].items[i].text;
            // Takes what follows the tab: an item "Copy\tCtrl+C" adds "Ctrl+C".
            if (text.find('\t') != std::string::npos) keys.insert(text.substr(text.find('\t') + 1));
        }

    const std::regex quoted("\"([^\"]+)\"");
    // The optional ending lets "Ctrl+Page Up" match as a whole instead of stopping at "Ctrl+Page".
    // Keys without a modifier do not match and are not looked up.
    const std::regex key(R"((Ctrl|Shift|Alt)\+[A-Za-z]+( Up| Down)?)");
    int iQuotes = 0;
    for (int k = 0; k < HELP_TOPICCOUNT; ++k) {
        SCOPED_TRACE("topic " + std::to_string(k));
        // A quotation may run over a line break.
        std::string text;
        // Each line gives up its leading blank and gets one at its end, so a name broken after
        // "Copy" reads "Copy Screen" again. Empty lines become a line break.
        for (const std::string& line : Lines(TopicText(k))) text += (line.empty() ? "\n" : line.substr(1) + " ");
        for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
            std::string q = std::regex_replace((*it)[1].str(), std::regex(" +"), " ");
            // A closing quote at the start of a line leaves a blank before it, which would spoil
            // the exact comparison.
            q = std::regex_replace(q, std::regex(" $"), "");
            ++iQuotes;
            // Names must match exactly, while a literal need only contain the quotation, since a
            // topic may quote part of a message. Shown covers literals written with mnemonic
            // marks.
            bool found = names.count(q) > 0 || std::any_of(literals.begin(), literals.end(), [&](const std::string& l) {
                             return l.find(q) != std::string::npos || Shown(l) == q;
                         });
            EXPECT_TRUE(found) << "\"" << q << "\" is no menu item, dialog text, title or message of the program";
        }
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
            EXPECT_TRUE(keys.count((*it)[0].str())) << (*it)[0].str() << " is no key of the program";
    }
    // Without any quotation the loop above would pass without having checked a thing.
    EXPECT_GT(iQuotes, 0);
}

}  // namespace
