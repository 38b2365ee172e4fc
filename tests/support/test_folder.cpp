/*
 * Gives a test its own folder as current directory and home, then restores the directory and
 * deletes the folder. Enter must succeed before the other methods have a folder to work on.
 */
#include "tests/support/test_folder.h"

#include <stdlib.h>
#include <fstream>

namespace testsupport {

bool TestFolder::Enter(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    // mkdtemp writes the real name over the X's in place.
    if (!mkdtemp(pattern.data())) return false;
    m_dir = pattern;
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    setenv("HOME", m_dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_dir / ".config").c_str(), 1);
    unsetenv("ORVANE_WININI");
    return true;
}

void TestFolder::Leave() {
    // Empty means Enter made no folder, so there is nothing to remove.
    if (m_dir.empty()) return;
    std::error_code ec;
    // Errors go to ec, so cleanup does not throw.
    std::filesystem::current_path(m_previous, ec);
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_dir, ec);
}

std::filesystem::path TestFolder::MakeSettingsDir() const {
    std::filesystem::path settings = m_dir / ".config/orvane";
    std::filesystem::create_directories(settings);
    return settings;
}

void TestFolder::WriteWinIni(const std::string& text) const {
    std::ofstream(MakeSettingsDir() / "win.ini", std::ios::binary) << text;
}

}  // namespace testsupport
