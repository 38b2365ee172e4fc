// scripts/fuzz seeds its fuzzers with the inputs the tests are made of: when
// ORVANE_FUZZ_SEEDS names a folder, a fixture that makes an input (a chart
// file, a WIN.INI, a resource script, clipboard blocks) drops a copy there,
// named by the test and the input's hash.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace testsupport {

inline void SaveFuzzSeed(const std::string& bytes) {
    const char* seeds = std::getenv("ORVANE_FUZZ_SEEDS");
    if (!seeds || !*seeds) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = (test ? std::string(test->name()) : std::string("seed")) + "-" +
                       std::to_string(std::hash<std::string>{}(bytes));
    // A parameterised test's name has its parameter after a '/'.
    for (char& c : name)
        if (c == '/') c = '_';
    std::ofstream seed(std::filesystem::path(seeds) / name, std::ios::binary);
    seed.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
