// The resource compiler: orvane_rc [-I dir]... input.rc output.cpp
//
// Reads a resource script in the classic syntax and writes a C++ source
// that defines platform::res::kProgramResources. The platform's constants
// (WS_*, BS_*, VK_* ...) are known from platform/win16.h, found through the
// include folders, of which the source tree this tool was built from is the
// last. A fault in the script prints "file:line: message" and fails.
#include "tools/rc/script.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// tools/rc/rc.cpp -> the root of the source tree.
std::string SourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path().string(); }

int Usage() {
    std::cerr << "usage: orvane_rc [-I dir]... input.rc output.cpp\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> includeDirs;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-I" && i + 1 < argc)
            includeDirs.push_back(argv[++i]);
        else if (arg.rfind("-I", 0) == 0 && arg.size() > 2)
            includeDirs.push_back(arg.substr(2));
        else
            files.push_back(arg);
    }
    if (files.size() != 2) return Usage();
    includeDirs.push_back(SourceRoot());
    const std::string& input = files[0];
    const std::string& output = files[1];

    std::string code;
    try {
        rc::Preprocessor preprocessor(includeDirs);
        std::string platformHeader;
        for (const auto& dir : includeDirs) {
            fs::path candidate = fs::path(dir) / "platform" / "win16.h";
            if (fs::exists(candidate)) {
                platformHeader = candidate.string();
                break;
            }
        }
        if (platformHeader.empty()) {
            std::cerr << "orvane_rc: cannot find platform/win16.h in the include folders\n";
            return 1;
        }
        preprocessor.LoadDefinitions(platformHeader);
        std::vector<rc::Token> tokens = preprocessor.Run(input);
        std::string dir = fs::path(input).parent_path().string();
        rc::Script script = rc::ParseScript(tokens, dir.empty() ? "." : dir);
        code = rc::EmitBundle(script);
    } catch (const rc::CompileError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << input << ": " << error.what() << "\n";
        return 1;
    }

    // Written next to the target and renamed, so a failed run leaves no half file.
    std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << code;
        if (!out) {
            std::cerr << "orvane_rc: cannot write " << output << "\n";
            return 1;
        }
    }
    std::error_code ec;
    fs::rename(temporary, output, ec);
    if (ec) {
        std::cerr << "orvane_rc: cannot write " << output << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
