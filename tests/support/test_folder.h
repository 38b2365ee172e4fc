// A fresh folder under /tmp for one test: while the test runs it is the
// current directory and the user's home, so that the program finds its
// settings (win.ini, printers.ini) in the folder's .config/orvane, and
// ORVANE_WININI is cleared so that nothing outside points elsewhere.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class TestFolder {
public:
    // Makes /tmp/<prefix>-XXXXXX and enters it; false when it cannot be made.
    bool Enter(const char* prefix);
    // Back to the directory of before, and the folder removed (made writable
    // first, for the tests that take its permissions away).
    void Leave();

    const std::filesystem::path& Path() const { return m_dir; }
    // The user's settings folder inside it, made if it is not there yet.
    std::filesystem::path MakeSettingsDir() const;
    // Writes the settings folder's win.ini.
    void WriteWinIni(const std::string& text) const;

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_previous;
};

}  // namespace testsupport
