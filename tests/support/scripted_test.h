// The fixture of the suites that answer the program from scripts: the whole
// program run in-process inside a TestFolder, every message box answered by
// `boxes` and every dialog by `dialogs`; a box or dialog the script expects
// and the program never shows fails the test.
#pragma once

#include "platform/harness/dialog_script.h"
#include "platform/harness/message_box_script.h"
#include "platform/harness/program.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace testsupport {

class ScriptedTest : public ::testing::Test {
protected:
    // `prefix` names the test's folder under /tmp.
    explicit ScriptedTest(const char* prefix) : m_prefix(prefix) {}
    void SetUp() override;
    void TearDown() override;

public:
    std::filesystem::path dir;
    harness::ProgramRun run;
    harness::MessageBoxScript boxes;
    harness::DialogScript dialogs;

protected:
    TestFolder folder;

private:
    const char* m_prefix;
};

}  // namespace testsupport
