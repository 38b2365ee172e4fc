/*
 * Enters a fresh folder before each test; afterwards leaves it and fails the test if scripted
 * answers remain unused.
 */
#include "tests/support/scripted_test.h"

namespace testsupport {

void ScriptedTest::SetUp() {
    ASSERT_TRUE(folder.Enter(m_prefix)) << "no folder for the test";
    dir = folder.Path();
}

void ScriptedTest::TearDown() {
    folder.Leave();
    EXPECT_EQ(boxes.Pending(), 0u) << "message boxes expected but not shown";
    EXPECT_EQ(dialogs.Pending(), 0u) << "dialogs expected but not opened";
}

}  // namespace testsupport
