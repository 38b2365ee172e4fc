/*
 * Turns a resource script into a flat token list, loading macros from headers along the way.
 * ProcessFile strips comments, joins continued lines and sends each logical line either to
 * Directive or, through Tokenize and Emit, to the output. Directive changes the macro table and
 * the stack of open conditions, which decide what later lines mean, and calls ProcessFile again
 * for #include. Expand rewrites tokens in place and serves both ordinary lines and #if
 * expressions. LoadDefinitions belongs before Run, so that the script sees the header macros.
 * Failures leave as CompileError carrying a file and line.
 */
#include "tools/rc/source.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace rc {
namespace {

// The starting file has depth 0, so 32 nested includes are accepted and the 33rd throws. This is
// what ends a header that includes itself without a guard.
constexpr int kMaxIncludeDepth = 32;

// The cast matters because the <cctype> functions are undefined for negative values, which bytes
// above 127 have where char is signed.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// `from` is the place that asked for the file, so a failed open is reported at the #include line
// rather than inside the absent file. Binary mode leaves the bytes untouched, so a CRLF file keeps
// its '\r', which ProcessFile and Trim allow for.
std::string ReadFile(const std::string& path, const Location& from) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CompileError(from, "cannot open file \"" + path + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces comments by blanks, keeping line breaks so line numbers hold.
std::string StripComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    enum { Code, String, Char, Line, Block } state = Code;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '/' && next == '/') {
                    state = Line;
                    out += ' ';
                    ++i;
                    continue;
                }
                if (c == '/' && next == '*') {
                    state = Block;
                    out += ' ';
                    ++i;
                    continue;
                }
                if (c == '"') state = String;
                if (c == '\'') state = Char;
                out += c;
                break;
            case String:
            case Char:
                out += c;
                // An escaped character is copied together with its backslash, so the quote in \"
                // does not end the literal. A newline is left out of the pair because it must
                // reach the test below.
                if (c == '\\' && next != '\n' && next != '\0') {
                    out += next;
                    ++i;
                    continue;
                }
                // A line break also ends a literal, so a lone apostrophe in ordinary text hides
                // comments no further than the end of its line.
                if ((state == String && c == '"') || (state == Char && c == '\'') || c == '\n') state = Code;
                break;
            case Line:
                if (c == '\n') {
                    state = Code;
                    out += c;
                }
                break;
            case Block:
                if (c == '*' && next == '/') {
                    state = Code;
                    ++i;
                } else if (c == '\n')
                    out += c;
                break;
        }
    }
    return out;
}

// Returns -1 for anything that is not a hexadecimal digit; the loops that read digits use that as
// their stop test.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A string literal starting at line[i] == '"'; returns the decoded bytes and
// moves i past the closing quote. "" inside a string stands for one quote.
std::string ReadString(const std::string& line, size_t& i, const Location& where) {
    // The caller must have checked that line[i] is the opening quote, since it is skipped unseen.
    // On failure i is left somewhere inside the literal, which does no harm because the exception
    // abandons the line.
    std::string bytes;
    ++i;
    for (;;) {
        if (i >= line.size()) throw CompileError(where, "unterminated string");
        char c = line[i++];
        if (c == '"') {
            // In "a""b" the quote after a is followed by another, so one quote is added and
            // reading goes on, giving a"b.
            if (i < line.size() && line[i] == '"') {
                bytes += '"';
                ++i;
                continue;
            }
            return bytes;
        }
        if (c != '\\') {
            bytes += c;
            continue;
        }
        if (i >= line.size()) throw CompileError(where, "unterminated string");
        char e = line[i++];
        switch (e) {
            case 'n': bytes += '\n'; break;
            case 't': bytes += '\t'; break;
            case 'r': bytes += '\r'; break;
            case 'a': bytes += '\a'; break;
            case 'b': bytes += '\b'; break;
            case 'f': bytes += '\f'; break;
            case 'v': bytes += '\v'; break;
            case '\\': bytes += '\\'; break;
            case '"': bytes += '"'; break;
            case '\'': bytes += '\''; break;
            case '?': bytes += '?'; break;
            case 'x': {
                int value = 0, digits = 0;
                // At most two digits are taken, so the value always fits a byte: \x414 is the byte
                // 0x41 followed by the character 4.
                while (digits < 2 && i < line.size() && HexDigit(line[i]) >= 0)
                    value = value * 16 + HexDigit(line[i++]), ++digits;
                if (digits == 0) throw CompileError(where, "\\x needs hexadecimal digits");
                bytes += static_cast<char>(value);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int value = e - '0', digits = 1;
                    // Up to three digits including the one already read. \101 gives 1, 8, 65, the
                    // letter A; \777 would be 511 and is refused below, since it does not fit a
                    // byte.
                    while (digits < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7')
                        value = value * 8 + (line[i++] - '0'), ++digits;
                    if (value > 0xFF) throw CompileError(where, "octal escape out of range");
                    bytes += static_cast<char>(value);
                } else {
                    throw CompileError(where, std::string("unknown escape \\") + e);
                }
        }
    }
}

std::string Trim(const std::string& s) {
    // Blank input has no first character to keep and gives an empty string. '\n' is missing from
    // the set because std::getline has already removed it from the lines.
    size_t b = s.find_first_not_of(" \t\r\f\v");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\f\v");
    return s.substr(b, e - b + 1);
}

}  // namespace

// Only the token's text is converted, so `word` must be passed in upper case or it can never
// match.
bool Token::IsKeyword(const char* word) const { return kind == Name && Upper(text) == word; }

std::vector<Token> Tokenize(const std::string& line, const Location& where) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token t;
        t.where = where;
        // This has to come before the name test, which would otherwise turn the prefix into a Name
        // token. Only the letter is skipped; the next pass starts at the quote and reads an
        // ordinary string.
        if ((c == 'L' || c == 'l') && i + 1 < line.size() && line[i + 1] == '"') {
            ++i;  // a wide literal: the same text here
            continue;
        }
        if (IsNameStart(c)) {
            size_t b = i;
            while (i < line.size() && IsNameChar(line[i])) ++i;
            t.kind = Token::Name;
            t.text = line.substr(b, i - b);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t b = i;
            uint64_t value = 0;
            // Only 0x selects another base. A leading zero does not mean octal here: 010 is read
            // as ten.
            if (c == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
                i += 2;
                if (i >= line.size() || HexDigit(line[i]) < 0) throw CompileError(where, "bad hexadecimal number");
                while (i < line.size() && HexDigit(line[i]) >= 0) value = value * 16 + HexDigit(line[i++]);
            } else {
                while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
                    value = value * 10 + (line[i++] - '0');
            }
            // strchr also matches the terminating zero of its list, so a zero byte in the line
            // must be excluded separately.
            while (i < line.size() && std::strchr("lLuU", line[i]) && line[i] != '\0') {
                if (line[i] == 'l' || line[i] == 'L') t.isLong = true;
                ++i;
            }
            // A number running straight into a name is an error, not two tokens: 12ab reports
            // "12a", the digits plus the first character that does not belong.
            if (i < line.size() && IsNameChar(line[i]))
                throw CompileError(where, "bad number \"" + line.substr(b, i - b + 1) + "\"");
            if (value > 0xFFFFFFFFull) throw CompileError(where, "number too large");
            t.kind = Token::Number;
            t.value = static_cast<uint32_t>(value);
            t.text = line.substr(b, i - b);
        } else if (c == '"') {
            t.kind = Token::String;
            t.text = ReadString(line, i, where);
        } else if (c == '\'') {
            // A character constant, as headers may use.
            size_t end = line.find('\'', i + 1);
            if (end == std::string::npos || end == i + 1) throw CompileError(where, "bad character constant");
            // The contents are wrapped in double quotes so that ReadString can decode the escapes:
            // '\n' becomes the number 10 and 'A' becomes 65. The result must be exactly one byte.
            std::string inner = "\"" + line.substr(i + 1, end - i - 1) + "\"";
            size_t j = 0;
            std::string bytes = ReadString(inner, j, where);
            if (bytes.size() != 1) throw CompileError(where, "bad character constant");
            t.kind = Token::Number;
            t.value = static_cast<unsigned char>(bytes[0]);
            t.text = line.substr(i, end - i + 1);
            i = end + 1;
        } else {
            static const char* twoChar[] = {"<<", ">>", "&&", "||", "==", "!="};
            t.kind = Token::Punct;
            t.text = std::string(1, c);
            // Both characters must match, otherwise the token stays a single character; <= is not
            // listed and therefore becomes < and =. At the end of the line compare sees just one
            // character and cannot match. The text is never empty, so i always advances.
            for (const char* op : twoChar) {
                if (line.compare(i, 2, op) == 0) t.text = op;
            }
            i += t.text.size();
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// The order gives a script's own definition priority over the shared one, and lets an #undef hide
// a shared macro without touching the table other copies use. The pointer refers into a map, so it
// must not be kept across an Undefine or Freeze.
const Macro* MacroTable::Find(const std::string& name) const {
    if (auto own = m_own.find(name); own != m_own.end()) return &own->second;
    if (m_undefined.count(name)) return nullptr;
    auto shared = m_shared->find(name);
    return shared == m_shared->end() ? nullptr : &shared->second;
}

void MacroTable::Define(const std::string& name, Macro macro) {
    m_own[name] = std::move(macro);
    // Together with Undefine this keeps a name from being in m_own and m_undefined at once.
    m_undefined.erase(name);
}

void MacroTable::Undefine(const std::string& name) {
    m_own.erase(name);
    // A name that was only in m_own is gone after the erase; a mark is needed just for names that
    // Find would still see in the shared table.
    if (m_shared->count(name)) m_undefined.insert(name);
}

void MacroTable::Freeze() {
    if (m_own.empty() && m_undefined.empty()) return;
    // The shared map is never modified in place. A merged copy replaces it, so other MacroTable
    // copies holding the old pointer keep what they had. With nothing to merge, the early return
    // above avoids copying the whole map.
    auto merged = std::make_shared<std::map<std::string, Macro>>(*m_shared);
    for (const std::string& name : m_undefined) merged->erase(name);
    for (auto& [name, macro] : m_own) (*merged)[name] = std::move(macro);
    m_shared = std::move(merged);
    m_own.clear();
    m_undefined.clear();
}

Preprocessor::Preprocessor(std::vector<std::string> includeDirs) : m_includeDirs(std::move(includeDirs)) {
    Macro rcInvoked;
    // The body is the number 1, so that #ifdef RC_INVOKED and #if RC_INVOKED both succeed.
    rcInvoked.body.push_back(Token{Token::Number, "1", 1, false, {}});
    m_macros.Define("RC_INVOKED", std::move(rcInvoked));
}

// Looking at the innermost condition is enough: its `active` was already combined with the state
// of those around it when it was set.
bool Preprocessor::Active() const { return m_conditions.empty() || m_conditions.back().active; }

// An empty result means not found. The including file's folder `dir` is tried first, then
// m_includeDirs in order, and the first existing path wins; an absolute name skips the search
// altogether.
std::string Preprocessor::Resolve(const std::string& name, const std::string& dir) const {
    fs::path given(name);
    if (given.is_absolute()) return fs::exists(given) ? given.string() : "";
    std::vector<std::string> dirs{dir};
    dirs.insert(dirs.end(), m_includeDirs.begin(), m_includeDirs.end());
    for (const auto& d : dirs) {
        fs::path candidate = fs::path(d) / given;
        if (fs::exists(candidate)) return candidate.lexically_normal().string();
    }
    return "";
}

void Preprocessor::LoadDefinitions(const std::string& path) {
    ProcessFile(path, true, Location{path, 0}, 0);
    m_macros.Freeze();
}

std::vector<Token> Preprocessor::Run(const std::string& path) {
    // Only the output is reset. Macros defined by an earlier load or run stay in the table.
    m_output.clear();
    ProcessFile(path, false, Location{path, 0}, 0);
    if (!m_conditions.empty()) throw CompileError(Location{path, 0}, "missing #endif");
    Token end;
    end.kind = Token::End;
    end.where = m_output.empty() ? Location{path, 1} : m_output.back().where;
    m_output.push_back(end);
    return std::move(m_output);
}

void Preprocessor::ProcessFile(const std::string& path, bool definitionsOnly, const Location& includedFrom, int depth) {
    if (depth > kMaxIncludeDepth) throw CompileError(includedFrom, "#include nested too deeply");
    std::string text = StripComments(ReadFile(path, includedFrom));
    std::string dir = fs::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    // Conditions still open in the including files are already on the stack, so the end of this
    // file is compared with this height rather than with zero.
    size_t conditionsAtStart = m_conditions.size();

    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Taken before lines are joined, so the tokens of a continued line all carry the number of
        // its first physical line.
        Location where{path, lineNumber};
        // Backslash-newline joins lines.
        while (!line.empty() &&
               (line.back() == '\\' || (line.back() == '\r' && line.size() > 1 && line[line.size() - 2] == '\\'))) {
            // Erasing from the last backslash also removes a '\r' behind it. The loop then tests
            // the joined line again, so a run of continued lines collapses into one.
            line.erase(line.find_last_of('\\'));
            std::string more;
            if (!std::getline(lines, more)) break;
            ++lineNumber;
            line += more;
        }
        std::string trimmed = Trim(line);
        // Directives are passed on even where the text is inactive, because nested #if and #endif
        // lines must still be counted to find the matching end.
        if (!trimmed.empty() && trimmed[0] == '#') {
            Directive(Trim(trimmed.substr(1)), where, dir, definitionsOnly, depth);
            continue;
        }
        if (definitionsOnly || !Active() || trimmed.empty()) continue;
        Emit(Tokenize(line, where));
    }
    if (m_conditions.size() != conditionsAtStart) throw CompileError(Location{path, lineNumber}, "missing #endif");
}

void Preprocessor::Emit(std::vector<Token> tokens) {
    // Expansion sees one logical line at a time, so the arguments of a macro call must close on
    // the line where they start, counting lines joined by backslashes.
    Expand(tokens, 0, 0);
    for (auto& t : tokens) m_output.push_back(std::move(t));
}

// Replaces macro names from `begin` on by their bodies (function-like ones
// with their arguments substituted), rescanning the result.
void Preprocessor::Expand(std::vector<Token>& tokens, size_t begin, int depth) {
    // m_expanding already stops a macro inside itself; this limits long chains of different
    // macros, each naming the next.
    if (depth > 64) throw CompileError(tokens.empty() ? Location{} : tokens.front().where, "macro expansion too deep");
    for (size_t i = begin; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Name) continue;
        const std::string& name = tokens[i].text;  // tokens change only after its last use
        const Macro* found = m_macros.Find(name);
        // A name that is currently being expanded is left as it is, so with #define A A + 1 the
        // text A becomes A + 1 and stops there.
        if (!found || m_expanding.count(name)) continue;
        const Macro& macro = *found;  // no #define or #undef runs while a line expands
        Location where = tokens[i].where;
        std::vector<Token> replacement;
        size_t end = i + 1;
        if (macro.functionLike) {
            // A function-like macro named without a parenthesis is not a call and stays an
            // ordinary name.
            if (end >= tokens.size() || !tokens[end].IsPunct("(")) continue;
            std::vector<std::vector<Token>> args(1);
            int nesting = 0;
            ++end;
            for (;; ++end) {
                if (end >= tokens.size()) throw CompileError(where, "unterminated call of macro " + name);
                const Token& t = tokens[end];
                if (t.IsPunct("(")) ++nesting;
                // Only the parenthesis that matches the opening one ends the call, and only commas
                // outside inner parentheses separate arguments. F(a,(b,c)) therefore has two
                // arguments: a and (b,c).
                if (t.IsPunct(")") && nesting-- == 0) break;
                if (t.IsPunct(",") && nesting == 0) {
                    args.emplace_back();
                    continue;
                }
                args.back().push_back(t);
            }
            ++end;
            // Collecting starts with one empty argument, so F() looks like one. For a macro
            // without parameters that means none; for a macro with one parameter it remains a
            // single empty argument.
            if (macro.params.empty() && args.size() == 1 && args[0].empty()) args.clear();
            if (args.size() != macro.params.size())
                throw CompileError(where, "wrong number of arguments to macro " + name);
            for (const Token& b : macro.body) {
                auto p = std::find(macro.params.begin(), macro.params.end(), b.text);
                // The kind is checked too, so a string whose contents happen to equal a
                // parameter's name is not replaced.
                if (b.kind == Token::Name && p != macro.params.end()) {
                    const auto& arg = args[p - macro.params.begin()];
                    replacement.insert(replacement.end(), arg.begin(), arg.end());
                } else {
                    replacement.push_back(b);
                }
            }
        } else {
            replacement = macro.body;
        }
        // Tokens from the body carry the place of the #define. Giving them the place of the call
        // makes later errors point at the line that used the macro.
        for (auto& t : replacement) t.where = where;
        // Expand the replacement on its own so a macro cannot recurse into itself forever.
        m_expanding.insert(name);
        // m_expanding is a member and outlives the exception; without the erase the name would
        // stay blocked from expansion afterwards.
        try {
            Expand(replacement, 0, depth + 1);
        } catch (...) {
            m_expanding.erase(name);
            throw;
        }
        m_expanding.erase(name);
        tokens.erase(tokens.begin() + static_cast<long>(i), tokens.begin() + static_cast<long>(end));
        tokens.insert(tokens.begin() + static_cast<long>(i), replacement.begin(), replacement.end());
        // Steps over the replacement, which is already fully expanded: two tokens put at index 3
        // make i 4, and the loop goes on at 5. With an empty replacement at index 0 the decrement
        // wraps around and the loop's increment brings it back to 0, which is well defined for
        // size_t.
        i += replacement.size();
        --i;
    }
}

bool Preprocessor::EvaluateCondition(const std::string& text, const Location& where, const std::string& dir) {
    // The order of the three passes matters: __has_include and defined ask about names as written,
    // so they must be answered before Expand replaces those names by their bodies.
    std::vector<Token> tokens = Tokenize(text, where);
    // __has_include("file") and __has_include(<file>) become 1 or 0, found as
    // #include would find the file.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].Is(Token::Name, "__has_include")) continue;
        size_t j = i + 1;
        if (j >= tokens.size() || !tokens[j].IsPunct("(")) throw CompileError(where, "__has_include needs (file)");
        std::string file;
        bool angled = ++j < tokens.size() && tokens[j].IsPunct("<");
        if (angled) {
            // The tokenizer has cut the path into pieces, so <sub/a.h> is put together again from
            // sub, /, a, . and h. Blanks between the pieces are lost.
            for (++j; j < tokens.size() && !tokens[j].IsPunct(">"); ++j) file += tokens[j].text;
        } else if (j < tokens.size() && tokens[j].kind == Token::String) {
            file = tokens[j].text;
        }
        ++j;
        if (file.empty() || j >= tokens.size() || !tokens[j].IsPunct(")"))
            throw CompileError(where, "__has_include needs (\"file\") or (<file>)");
        bool found = !Resolve(file, dir).empty();
        // Removes everything after the name up to and including the closing parenthesis, then
        // turns the name itself into the number, so the loop's index stays valid.
        tokens.erase(tokens.begin() + static_cast<long>(i) + 1, tokens.begin() + static_cast<long>(j) + 1);
        tokens[i] = Token{Token::Number, found ? "1" : "0", found ? 1u : 0u, false, where};
    }
    // defined(X) and defined X become 1 or 0 before expansion.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].Is(Token::Name, "defined")) continue;
        size_t j = i + 1;
        bool paren = j < tokens.size() && tokens[j].IsPunct("(");
        if (paren) ++j;
        if (j >= tokens.size() || tokens[j].kind != Token::Name) throw CompileError(where, "defined needs a name");
        bool isDefined = m_macros.Find(tokens[j].text) != nullptr;
        // The last token that belongs to the operator: in defined(X) at index 0 it is the
        // parenthesis at 3, in defined X the name at 1.
        size_t last = paren ? j + 1 : j;
        if (paren && (last >= tokens.size() || !tokens[last].IsPunct(")")))
            throw CompileError(where, "missing ) after defined");
        tokens.erase(tokens.begin() + static_cast<long>(i) + 1, tokens.begin() + static_cast<long>(last) + 1);
        tokens[i] = Token{Token::Number, isDefined ? "1" : "0", isDefined ? 1u : 0u, false, where};
    }
    Expand(tokens, 0, 0);
    // A small evaluator for the conditions headers use: numbers, names
    // (undefined ones are 0), ! && || == != and parentheses.
    size_t pos = 0;
    // Each level calls the next tighter one: || over &&, over == and !=, over the prefix
    // operators. std::function variables are declared first because unary needs orExpr for
    // parentheses before that lambda is assigned.
    std::function<long()> orExpr, andExpr, eqExpr, unary;
    int nesting = 0;  // as in the script's own expressions, bounded so the stack is
    unary = [&]() -> long {
        if (pos >= tokens.size()) throw CompileError(where, "incomplete #if expression");
        if (++nesting > 256) throw CompileError(where, "#if expression nested too deeply");
        // The destructor lowers the counter on each way out of unary, so it measures the current
        // depth and not the number of operands seen.
        struct Leave {
            int& nesting;
            ~Leave() { --nesting; }
        } leave{nesting};
        const Token& t = tokens[pos++];
        if (t.IsPunct("!")) return !unary();
        if (t.IsPunct("-")) return -unary();
        if (t.IsPunct("(")) {
            long v = orExpr();
            if (pos >= tokens.size() || !tokens[pos++].IsPunct(")")) throw CompileError(where, "missing ) in #if");
            return v;
        }
        if (t.kind == Token::Number) return static_cast<long>(t.value);
        // Macros with a value were replaced by Expand, so a name that remains counts as 0.
        if (t.kind == Token::Name) return 0;
        throw CompileError(where, "bad #if expression");
    };
    eqExpr = [&]() -> long {
        long v = unary();
        while (pos < tokens.size() && (tokens[pos].IsPunct("==") || tokens[pos].IsPunct("!="))) {
            bool eq = tokens[pos++].IsPunct("==");
            long r = unary();
            v = eq ? v == r : v != r;
        }
        return v;
    };
    andExpr = [&]() -> long {
        long v = eqExpr();
        while (pos < tokens.size() && tokens[pos].IsPunct("&&")) {
            ++pos;
            // The right side is parsed before it is combined, even when v is already 0. Calling
            // eqExpr inside the && would skip its tokens, and 0 && 1 would then fail the check for
            // leftovers at the end. The || loop does the same.
            long r = eqExpr();
            v = v && r;
        }
        return v;
    };
    orExpr = [&]() -> long {
        long v = andExpr();
        while (pos < tokens.size() && tokens[pos].IsPunct("||")) {
            ++pos;
            long r = andExpr();
            v = v || r;
        }
        return v;
    };
    long v = orExpr();
    // Tokens left over mean an operator this grammar does not have; 1 < 2 stops at the < and is
    // refused.
    if (pos != tokens.size()) throw CompileError(where, "bad #if expression");
    return v != 0;
}

void Preprocessor::Directive(const std::string& text, const Location& where, const std::string& dir,
                             bool definitionsOnly, int depth) {
    size_t nameEnd = 0;
    while (nameEnd < text.size() && IsNameChar(text[nameEnd])) ++nameEnd;
    std::string name = text.substr(0, nameEnd);
    std::string rest = Trim(text.substr(nameEnd));

    if (name == "ifdef" || name == "ifndef" || name == "if") {
        bool parent = Active();
        bool taken = false;
        // Inside an inactive part the expression is not evaluated, so it cannot raise an error
        // there, but the condition is still pushed for its #endif to pop.
        if (parent) {
            if (name == "if")
                taken = EvaluateCondition(rest, where, dir);
            else
                taken = (m_macros.Find(Trim(rest)) != nullptr) == (name == "ifdef");
        }
        m_conditions.push_back({parent && taken, taken, parent});
        return;
    }
    if (name == "elif" || name == "else") {
        if (m_conditions.empty()) throw CompileError(where, "#" + name + " without #if");
        Condition& c = m_conditions.back();
        // At most one branch is taken: after #if 1, anyTaken is set and later branches stay off.
        // The tests run left to right, so an #elif expression is evaluated only when its branch
        // could still be chosen.
        bool taken = !c.anyTaken && c.parentActive && (name == "else" || EvaluateCondition(rest, where, dir));
        c.active = taken;
        c.anyTaken = c.anyTaken || taken;
        return;
    }
    if (name == "endif") {
        if (m_conditions.empty()) throw CompileError(where, "#endif without #if");
        m_conditions.pop_back();
        return;
    }
    // The conditional directives must be handled before this exit, otherwise an inactive part
    // could never end.
    if (!Active()) return;

    if (name == "define") {
        size_t i = 0;
        while (i < rest.size() && IsNameChar(rest[i])) ++i;
        if (i == 0 || !IsNameStart(rest[0])) throw CompileError(where, "#define needs a name");
        Macro macro;
        std::string macroName = rest.substr(0, i);
        // The parenthesis must touch the name. #define F(x) x takes a parameter, while #define F
        // (x) is a plain macro whose body is the three tokens (x).
        if (i < rest.size() && rest[i] == '(') {
            size_t close = rest.find(')', i);
            if (close == std::string::npos) throw CompileError(where, "bad macro parameters");
            macro.functionLike = true;
            std::stringstream params(rest.substr(i + 1, close - i - 1));
            std::string p;
            while (std::getline(params, p, ',')) {
                p = Trim(p);
                if (!p.empty()) macro.params.push_back(p);
            }
            i = close + 1;
        }
        // The body is stored as tokens without expansion; names in it are looked up when the macro
        // is used, so they may be defined later.
        macro.body = Tokenize(rest.substr(i), where);
        m_macros.Define(macroName, std::move(macro));
    } else if (name == "undef") {
        m_macros.Undefine(Trim(rest));
    } else if (name == "include") {
        bool angled = !rest.empty() && rest[0] == '<';
        char close = angled ? '>' : '"';
        size_t end = rest.find(close, 1);
        if (rest.empty() || (rest[0] != '"' && !angled) || end == std::string::npos)
            throw CompileError(where, "#include needs \"file\" or <file>");
        std::string file = rest.substr(1, end - 1);
        std::string path = Resolve(file, dir);
        if (path.empty()) {
            // System headers (<windows.h> and the like) are not needed: the
            // platform's constants are always known.
            if (angled) return;
            throw CompileError(where, "cannot find include file \"" + file + "\"");
        }
        std::string ext = fs::path(path).extension().string();
        // Lower case makes RESOURCE.H count as a header too.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool header = ext == ".h" || ext == ".hpp" || ext == ".c" || ext == ".cpp";
        // Definitions mode is inherited: whatever a header includes yields macros only, whatever
        // its extension.
        ProcessFile(path, definitionsOnly || header, where, depth + 1);
    } else if (name == "error") {
        // An #error met while collecting definitions is ignored, as are unknown directives below,
        // so headers meant for a C++ compiler can still be read for their macros.
        if (!definitionsOnly) throw CompileError(where, "#error " + rest);
    } else if (name == "pragma" || name == "line" || name.empty()) {
        // nothing to do
    } else if (!definitionsOnly) {
        throw CompileError(where, "unknown directive #" + name);
    }
}

}  // namespace rc
