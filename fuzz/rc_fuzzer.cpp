// Resource scripts through the resource compiler, as the build runs it on
// resources/orvane.rc: the platform's constants loaded, the script
// preprocessed, parsed and emitted. A fault in the script must end in a
// CompileError (or another exception the tool reports), never in a crash.
// The script is written into a folder of its own, with the program's icon
// beside it (scripts name their icons relative to themselves); the source
// tree is the include folder, as for the tool.
#include "tools/rc/script.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

fs::path g_script;
std::unique_ptr<rc::Preprocessor> g_loaded;  // the platform's constants read once

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char shm[] = "/dev/shm/orvane-rc-fuzz-XXXXXX";
    char tmp[] = "/tmp/orvane-rc-fuzz-XXXXXX";
    char* pattern = mkdtemp(shm) ? shm : mkdtemp(tmp);
    if (!pattern) std::abort();
    fs::path folder = pattern;
    fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "resources" / "wficon.ico", folder / "wficon.ico");
    g_script = folder / "input.rc";
    g_loaded = std::make_unique<rc::Preprocessor>(std::vector<std::string>{ORVANE_SOURCE_DIR});
    g_loaded->LoadDefinitions(std::string(ORVANE_SOURCE_DIR) + "/platform/win16.h");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(g_script, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    rc::Preprocessor preprocessor = *g_loaded;
    try {
        std::vector<rc::Token> tokens = preprocessor.Run(g_script.string());
        rc::Script script = rc::ParseScript(tokens, g_script.parent_path().string());
        rc::EmitBundle(script);
    } catch (const rc::CompileError&) {
    } catch (const std::exception&) {}
    return 0;
}
