// Reading the resource script: preprocessing (#include, #define, #if...)
// and splitting into tokens with their file and line.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

struct Location {
    std::string file;
    int line = 0;
};

// A failure of the script, reported as "file:line: message".
class CompileError : public std::runtime_error {
public:
    CompileError(const Location& where, const std::string& message)
        : std::runtime_error(where.file + ":" + std::to_string(where.line) + ": " + message) {}
};

struct Token {
    enum Kind { Name, Number, String, Punct, End };
    Kind kind = End;
    std::string text;     // name, punctuation, or the decoded bytes of a string
    uint32_t value = 0;   // for numbers
    bool isLong = false;  // a number written with an L suffix
    Location where;

    bool Is(Kind k, const char* t) const { return kind == k && text == t; }
    bool IsPunct(const char* t) const { return Is(Punct, t); }
    // Keywords compare without regard to case, as the classic compiler does.
    bool IsKeyword(const char* word) const;
};

struct Macro {
    bool functionLike = false;
    std::vector<std::string> params;
    std::vector<Token> body;
};

// The defined macros: those loaded from headers, shared by every copy of a
// preprocessor made after loading, and those a script defines or undefines,
// kept apart so that copying a preprocessor does not copy the headers.
class MacroTable {
public:
    const Macro* Find(const std::string& name) const;
    void Define(const std::string& name, Macro macro);
    void Undefine(const std::string& name);
    // Makes everything defined so far part of the shared table.
    void Freeze();

private:
    std::shared_ptr<const std::map<std::string, Macro>> m_shared = std::make_shared<std::map<std::string, Macro>>();
    std::map<std::string, Macro> m_own;
    std::set<std::string> m_undefined;  // names of the shared table a script undefined
};

class Preprocessor {
public:
    // `includeDirs` are searched after the including file's own folder.
    explicit Preprocessor(std::vector<std::string> includeDirs);

    // Reads a header for its #defines only (as the classic compiler does
    // for .h files), e.g. the platform's constants.
    void LoadDefinitions(const std::string& path);
    // Preprocesses a script; the result ends with an End token.
    std::vector<Token> Run(const std::string& path);

private:
    void ProcessFile(const std::string& path, bool definitionsOnly, const Location& includedFrom, int depth);
    void Directive(const std::string& text, const Location& where, const std::string& dir, bool definitionsOnly,
                   int depth);
    bool Active() const;
    bool EvaluateCondition(const std::string& text, const Location& where, const std::string& dir);
    std::string Resolve(const std::string& name, const std::string& dir) const;
    void Expand(std::vector<Token>& tokens, size_t begin, int depth);
    void Emit(std::vector<Token> tokens);

    std::vector<std::string> m_includeDirs;
    MacroTable m_macros;
    std::set<std::string> m_expanding;  // macros not expanded again inside themselves
    struct Condition {
        bool active;    // this branch is taken
        bool anyTaken;  // some branch of this #if was taken
        bool parentActive;
    };
    std::vector<Condition> m_conditions;
    std::vector<Token> m_output;
};

// Splits one logical line into tokens (comments already removed).
std::vector<Token> Tokenize(const std::string& line, const Location& where);

}  // namespace rc
