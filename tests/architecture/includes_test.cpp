// The layers: every #include of the program and the platform must follow
// the allowed table, and docs/ARCHITECTURE.md must show the same table.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// tests/architecture/includes_test.cpp -> the root of the source tree.
fs::path SourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// Who may include whom. A row names a unit (a program folder, a platform
// unit as platform/<unit>) or one file; an entry names a unit or one header.
// A file may include its own unit, what its unit's row allows and what its
// own row allows. The same rows stand in docs/ARCHITECTURE.md.
using Table = std::map<std::string, std::set<std::string>>;

const Table& AllowedTable() {
    static const Table table = {
        {"model", {"platform/win16.h"}},
        {"view", {"model", "resources/ids.h", "platform/win16.h"}},
        {"render", {"model", "view", "platform/win16.h"}},
        {"edit", {"help/help.h", "model", "view", "render", "resources/ids.h", "platform/win16.h"}},
        {"files", {"help/help.h", "model", "view", "render", "edit", "resources/ids.h", "platform/win16.h"}},
        {"output", {"help/help.h", "model", "view", "render", "edit", "resources/ids.h", "platform/win16.h"}},
        {"clipboard", {"model", "view", "render", "edit", "resources/ids.h", "platform/win16.h"}},
        {"help", {"model", "view", "resources/ids.h", "platform/win16.h"}},
        {"shell",
         {"model", "view", "render", "edit", "files", "output", "clipboard", "help", "resources/ids.h",
          "platform/win16.h"}},
        {"resources", {}},
        {"platform/win16.h", {"platform/win16"}},
        {"platform/win16", {}},
        {"platform/core", {"platform/win16.h"}},
        {"platform/kernel", {"platform/win16.h", "platform/core"}},
        {"platform/resource", {"platform/win16.h", "platform/core"}},
        {"platform/gdi", {"platform/win16.h", "platform/core"}},
        {"platform/window",
         {"platform/win16.h", "platform/core", "platform/resource", "platform/gdi", "platform/menu"}},
        {"platform/menu",
         {"platform/win16.h", "platform/core", "platform/resource", "platform/gdi", "platform/window"}},
        {"platform/dialog",
         {"platform/win16.h", "platform/core", "platform/kernel", "platform/resource", "platform/window"}},
        {"platform/clipboard", {"platform/win16.h", "platform/core", "platform/gdi", "platform/window"}},
        {"platform/print",
         {"platform/win16.h", "platform/core", "platform/kernel", "platform/gdi", "platform/window",
          "platform/dialog"}},
        {"platform/main.cpp",
         {"platform/win16.h", "platform/core", "platform/kernel", "platform/window", "platform/dialog"}},
        {"platform/thumbnailer_main.cpp", {"platform/win16.h", "platform/core", "platform/kernel", "platform/dialog"}},
    };
    return table;
}

const std::vector<std::string> kProgramFolders = {"model",  "view",      "render", "edit",  "files",
                                                  "output", "clipboard", "help",   "shell", "resources"};

bool IsSource(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

// The unit a path of the tree belongs to: "edit", "platform/gdi",
// "platform/win16.h" (the program's one platform header), ...
std::string UnitOf(const std::string& path) {
    if (path == "platform/win16.h") return path;
    auto slash = path.find('/');
    // A path without a folder is a unit of its own.
    if (slash == std::string::npos) return path;
    std::string top = path.substr(0, slash);
    if (top != "platform") return top;
    // The search starts behind the first slash: in "platform/window/record.h" the slashes are at 8
    // and 15, and the first 15 characters give "platform/window".
    auto next = path.find('/', slash + 1);
    if (next == std::string::npos) return path;  // platform/main.cpp and other top files
    return path.substr(0, next);
}

// One quoted include. Both paths are relative to the root with forward slashes, the form UnitOf
// and the table use; line counts from 1.
struct Include {
    std::string file;
    int line;
    std::string target;
};

// The quoted includes of one file; system headers (<...>) are not checked
// here beyond Qt, which only the platform may use.
std::vector<Include> ReadIncludes(const fs::path& root, const std::string& rel, std::vector<std::string>& qtUses) {
    std::vector<Include> out;
    std::ifstream in(root / rel);
    std::string text;
    // Only blanks may stand before the #, so an include commented out with // does not count.
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    static const std::regex angled(R"re(^\s*#\s*include\s*<(Q\w*|qt\w*/[^>]*)>)re");
    int line = 0;
    while (std::getline(in, text)) {
        // Counted before the line is looked at, so that blank and other lines keep the reported
        // number true.
        ++line;
        std::smatch m;
        if (std::regex_search(text, m, quoted)) {
            std::string target = m[1];
            // A name without a folder is next to the including file.
            if (target.find('/') == std::string::npos) target = fs::path(rel).parent_path().string() + "/" + target;
            // By now a bare "chart.h" read in model/store.cpp has become "model/chart.h".
            out.push_back({rel, line, target});
        } else if (std::regex_search(text, m, angled)) {
            qtUses.push_back(rel + ":" + std::to_string(line) + ": <" + m[1].str() + ">");
        }
    }
    return out;
}

// The allowance an include uses: the row of the file's unit, else the row of
// the file itself, and the entry of that row; empty for an include within the
// file's own unit or one no row allows.
struct Allowance {
    std::string row;
    std::string entry;
    bool operator<(const Allowance& o) const { return std::tie(row, entry) < std::tie(o.row, o.entry); }
};

bool Allows(const Table& table, const std::string& from, const std::string& target, Allowance* used) {
    std::string fromUnit = UnitOf(from);
    std::string targetUnit = UnitOf(target);
    if (targetUnit == fromUnit) return true;
    for (const std::string& row : {fromUnit, from}) {
        auto it = table.find(row);
        if (it == table.end()) continue;
        for (const std::string& entry : {targetUnit, target}) {
            if (!it->second.count(entry)) continue;
            *used = {row, entry};
            return true;
        }
    }
    return false;
}

// The files the check reads: the program's folders and the platform without
// its test harness.
std::vector<std::string> CheckedFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& folder : kProgramFolders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.is_regular_file() && IsSource(e.path())) files.push_back(fs::relative(e.path(), root).string());
    }
    for (const auto& e : fs::recursive_directory_iterator(root / "platform")) {
        std::string rel = fs::relative(e.path(), root).string();
        if (e.is_regular_file() && IsSource(e.path()) && rel.rfind("platform/harness/", 0) != 0) files.push_back(rel);
    }
    return files;
}

struct Findings {
    std::vector<std::string> violations;  // includes no row allows
    std::vector<std::string> qtUses;      // Qt headers outside the platform
    std::vector<std::string> unused;      // allowances no include uses: "row: entry"
};

Findings Check(const fs::path& root, const Table& table) {
    Findings out;
    std::set<Allowance> used;
    for (const auto& file : CheckedFiles(root)) {
        std::vector<std::string> qt;
        for (const auto& inc : ReadIncludes(root, file, qt)) {
            if (!fs::exists(root / inc.target)) continue;  // generated or outside the tree
            Allowance allowance;
            if (!Allows(table, file, inc.target, &allowance))
                out.violations.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + UnitOf(file) +
                                         " may not include " + inc.target);
            else if (!allowance.row.empty())
                used.insert(allowance);
        }
        if (file.rfind("platform/", 0) != 0) out.qtUses.insert(out.qtUses.end(), qt.begin(), qt.end());
    }
    for (const auto& [row, entries] : table)
        for (const auto& entry : entries)
            if (!used.count({row, entry})) out.unused.push_back(row + ": " + entry);
    return out;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The rows of the table under "## Allowed includes" in the architecture
// document: | `from` | `to`, `to`, ... |
Table DocumentedTable() {
    std::ifstream in(SourceRoot() / "docs" / "ARCHITECTURE.md");
    Table table;
    std::string line;
    bool inSection = false;
    static const std::regex code("`([^`]+)`");
    while (std::getline(in, line)) {
        // A deeper heading such as "### Notes" does not start with "## " and so does not end the
        // section. The wanted heading must match the whole line, trailing blanks included.
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Allowed includes";
            continue;
        }
        // The table's title and separator rows have no backquote after the first bar and drop out
        // here.
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        // Starting at 1 skips the leading bar. In "| `help` | `model` |" the next one is at 9, so
        // the first cell is characters 1 to 8 and the rest begins at 10.
        auto bar = line.find('|', 1);
        std::string fromCell = line.substr(1, bar - 1);
        std::string toCell = line.substr(bar + 1);
        std::smatch m;
        std::vector<std::string> froms;
        // A first cell may name several units; each then gets the same set. Words outside
        // backquotes are ignored in both cells.
        for (auto it = std::sregex_iterator(fromCell.begin(), fromCell.end(), code); it != std::sregex_iterator(); ++it)
            froms.push_back((*it)[1]);
        std::set<std::string> tos;
        for (auto it = std::sregex_iterator(toCell.begin(), toCell.end(), code); it != std::sregex_iterator(); ++it)
            tos.insert((*it)[1]);
        for (auto from : froms) {
            // The document may write a folder as `model/`; without its slash it equals the key
            // "model".
            if (from.size() > 1 && from.back() == '/') from.pop_back();
            std::set<std::string> cleaned;
            for (auto to : tos) {
                if (to.size() > 1 && to.back() == '/') to.pop_back();
                cleaned.insert(to);
            }
            // A later row for the same name replaces the earlier one. A second cell without names
            // gives an empty set, which matches rows like "resources".
            table[from] = cleaned;
        }
    }
    return table;
}

TEST(IncludesTest, EveryIncludeFollowsTheAllowedTable) {
    Findings found = Check(SourceRoot(), AllowedTable());
    EXPECT_TRUE(found.violations.empty()) << Join(found.violations);
    EXPECT_TRUE(found.qtUses.empty()) << "Qt outside platform/:\n" << Join(found.qtUses);
}

// An allowance that no include uses is a layer the table claims and the code
// does not have: it is taken out of the table.
TEST(IncludesTest, EveryAllowanceIsUsed) {
    Findings found = Check(SourceRoot(), AllowedTable());
    EXPECT_TRUE(found.unused.empty()) << "allowed but not included:\n" << Join(found.unused);
}

TEST(IncludesTest, TheDocumentShowsTheSameTable) {
    Table documented = DocumentedTable();
    // Stops here with a clear message when the heading or the rows were not found, instead of
    // printing a difference of the whole table.
    ASSERT_FALSE(documented.empty()) << "no table under \"## Allowed includes\" in docs/ARCHITECTURE.md";
    // Equality works both ways: a row or entry found on one side only fails. Order does not
    // matter, since maps and sets are sorted.
    EXPECT_EQ(documented, AllowedTable());
}

// The checker itself: an edge the table forbids is found, with file and
// line, an edge it allows is not, and an allowance no include uses is named.
TEST(IncludesTest, TheCheckerFindsForbiddenEdgesAndUnusedAllowances) {
    fs::path root = fs::temp_directory_path() / ("orvane_includes_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* dir : {"model", "edit", "platform/core", "platform/window"}) fs::create_directories(root / dir);
    auto write = [&](const char* rel, const char* text) { std::ofstream(root / rel) << text; };
    write("platform/win16.h", "");
    write("platform/window/record.h", "");
    write("platform/core/handles.cpp", "#include \"platform/win16.h\"\n#include \"platform/window/record.h\"\n");
    write("edit/edit.h", "#include \"model/chart.h\"\n");
    write("model/chart.h", "#include \"platform/win16.h\"\n");
    write("model/store.cpp", "#include \"model/chart.h\"\n\n#include \"edit/edit.h\"\n#include <QString>\n");
    const Table table = {
        {"model", {"platform/win16.h"}},
        {"edit", {"model", "help/help.h"}},
        {"edit/edit.h", {"model/chart.h"}},  // the unit's row already allows it
        {"platform/core", {"platform/win16.h", "platform/win16"}},
    };
    Findings found = Check(root, table);
    fs::remove_all(root);
    std::sort(found.violations.begin(), found.violations.end());
    EXPECT_EQ(found.violations,
              (std::vector<std::string>{
                  "model/store.cpp:3: model may not include edit/edit.h",
                  "platform/core/handles.cpp:2: platform/core may not include platform/window/record.h",
              }));
    EXPECT_EQ(found.qtUses, (std::vector<std::string>{"model/store.cpp:4: <QString>"}));
    EXPECT_EQ(found.unused, (std::vector<std::string>{"edit: help/help.h", "edit/edit.h: model/chart.h",
                                                      "platform/core: platform/win16"}));
}

}  // namespace
