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

// Built on the first call and then shared. A unit without a row may include only itself; rows with
// an empty set are still written out, because the comparison with the document also compares the
// keys.
const Table& AllowedTable() {
    static const Table table = {
        {"model", {"platform/win16.h"}},
        {"render", {"model", "platform/win16.h"}},
        {"render/paint.cpp", {"edit/edit.h", "edit/undolist.h", "output/output.h", "shell/shell.h"}},
        {"render/draw.cpp", {"output/output.h"}},
        {"render/text.cpp", {"output/printparms.h"}},
        {"files/filecmds.cpp", {"output/output.h"}},
        {"output/print.cpp", {"files/files.h"}},
        {"render/coords.cpp", {"shell/view.h"}},
        {"edit", {"help/help.h", "model", "render", "shell", "resources/ids.h", "platform/win16.h"}},
        {"files", {"help/help.h", "model", "render", "edit", "shell", "resources/ids.h", "platform/win16.h"}},
        {"output", {"help/help.h", "model", "render", "edit", "shell", "resources/ids.h", "platform/win16.h"}},
        {"clipboard", {"help/help.h", "model", "render", "edit", "shell", "resources/ids.h", "platform/win16.h"}},
        {"help", {"model", "render", "edit", "shell", "resources/ids.h", "platform/win16.h"}},
        {"shell",
         {"model", "render", "edit", "files", "output", "clipboard", "help", "resources/ids.h", "platform/win16.h"}},
        {"resources", {}},
        {"platform/win16.h", {"platform/win16"}},
        {"platform/win16", {}},
        {"platform/core", {"platform/win16.h", "platform/win16"}},
        {"platform/kernel", {"platform/win16.h", "platform/win16", "platform/core"}},
        {"platform/resource", {"platform/win16.h", "platform/win16", "platform/core"}},
        {"platform/gdi", {"platform/win16.h", "platform/win16", "platform/core"}},
        {"platform/window",
         {"platform/win16.h", "platform/win16", "platform/core", "platform/kernel", "platform/resource", "platform/gdi",
          "platform/menu"}},
        {"platform/menu",
         {"platform/win16.h", "platform/win16", "platform/core", "platform/kernel", "platform/resource", "platform/gdi",
          "platform/window"}},
        {"platform/dialog",
         {"platform/win16.h", "platform/win16", "platform/core", "platform/kernel", "platform/resource", "platform/gdi",
          "platform/window", "platform/menu"}},
        {"platform/print",
         {"platform/win16.h", "platform/win16", "platform/core", "platform/kernel", "platform/gdi", "platform/window",
          "platform/dialog"}},
        {"platform/clipboard",
         {"platform/win16.h", "platform/win16", "platform/core", "platform/kernel", "platform/gdi", "platform/window"}},
        {"platform/main.cpp", {"platform/win16.h", "platform/core", "platform/window"}},
    };
    return table;
}

// The folders Violations scans besides platform/. A new program folder must be added here, or its
// files are not checked.
const std::vector<std::string> kProgramFolders = {"model",  "shell",     "render", "edit",     "files",
                                                  "output", "clipboard", "help",   "resources"};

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

// Looks first at the row of the unit, then at the row of the file itself, and takes an entry that
// names either the target's unit or the very header. For render/paint.cpp and edit/edit.h the
// "render" row has no match, but the file's own row lists the header; render/draw.cpp finds it in
// neither row and is refused.
bool Allows(const std::string& from, const std::string& target) {
    const Table& table = AllowedTable();
    std::string fromUnit = UnitOf(from);
    std::string targetUnit = UnitOf(target);
    if (targetUnit == fromUnit) return true;
    // For a file that is its own unit, such as platform/main.cpp, both lookups hit the same row.
    for (const std::string& row : {fromUnit, from}) {
        auto it = table.find(row);
        if (it == table.end()) continue;
        if (it->second.count(targetUnit) || it->second.count(target)) return true;
    }
    return false;
}

// Returns one message for each forbidden include and adds Qt uses outside platform/ to qtUses. The
// root is a parameter so that the checker can also run over a small made-up tree. Messages come in
// the order of the directory walk, which is unspecified, so a caller comparing lists must sort
// them.
std::vector<std::string> Violations(const fs::path& root, std::vector<std::string>& qtUses) {
    std::vector<std::string> bad;
    std::vector<std::string> files;
    for (const auto& folder : kProgramFolders) {
        // The made-up tree of the last test has only some of the folders.
        if (!fs::exists(root / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.is_regular_file() && IsSource(e.path())) files.push_back(fs::relative(e.path(), root).string());
    }
    std::vector<std::string> programFiles = files;
    // Unlike the program folders, platform/ must exist: the iterator throws when it is missing.
    for (const auto& e : fs::recursive_directory_iterator(root / "platform")) {
        std::string rel = fs::relative(e.path(), root).string();
        // rfind with position 0 tests for a prefix. Files of the harness are left out altogether,
        // so their own includes need no row.
        if (e.is_regular_file() && IsSource(e.path()) && rel.rfind("platform/harness/", 0) != 0) files.push_back(rel);
    }
    for (const auto& file : files) {
        // Collected for each file separately, since the uses are passed on only when the file lies
        // outside platform/.
        std::vector<std::string> qt;
        for (const auto& inc : ReadIncludes(root, file, qt)) {
            if (!fs::exists(root / inc.target)) continue;  // generated or outside the tree
            if (!Allows(file, inc.target))
                bad.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + UnitOf(file) + " may not include " +
                              inc.target);
        }
        if (file.rfind("platform/", 0) != 0) qtUses.insert(qtUses.end(), qt.begin(), qt.end());
    }
    return bad;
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

// Runs over the real tree. Its root comes from __FILE__, so the sources must still be reachable by
// the path they were compiled under.
TEST(IncludesTest, EveryIncludeFollowsTheAllowedTable) {
    std::vector<std::string> qtUses;
    std::vector<std::string> bad = Violations(SourceRoot(), qtUses);
    EXPECT_TRUE(bad.empty()) << Join(bad);
    EXPECT_TRUE(qtUses.empty()) << "Qt outside platform/:\n" << Join(qtUses);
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
// line, and an edge it allows is not.
TEST(IncludesTest, AForbiddenEdgeIsReportedWithFileAndLine) {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("orvane_includes_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* dir : {"model", "edit", "platform/core", "platform/window"}) fs::create_directories(root / dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // checker reads it.
    auto write = [&](const char* rel, const char* text) { std::ofstream(root / rel) << text; };
    // Includes whose target does not exist are skipped, so even an empty header must be there for
    // its edge to be judged.
    write("platform/win16.h", "");
    write("platform/window/record.h", "");
    write("platform/core/handles.cpp", "#include \"platform/win16.h\"\n#include \"platform/window/record.h\"\n");
    write("edit/edit.h", "#include \"model/chart.h\"\n");
    write("model/chart.h", "#include \"platform/win16.h\"\n");
    write("model/store.cpp", "#include \"model/chart.h\"\n\n#include \"edit/edit.h\"\n#include <QString>\n");
    std::vector<std::string> qtUses;
    std::vector<std::string> bad = Violations(root, qtUses);
    fs::remove_all(root);
    // Puts "model/..." before "platform/..." whatever order the directory walk gave.
    std::sort(bad.begin(), bad.end());
    EXPECT_EQ(bad, (std::vector<std::string>{
                       "model/store.cpp:3: model may not include edit/edit.h",
                       "platform/core/handles.cpp:2: platform/core may not include platform/window/record.h",
                   }));
    EXPECT_EQ(qtUses, (std::vector<std::string>{"model/store.cpp:4: <QString>"}));
}

}  // namespace
