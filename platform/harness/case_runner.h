// Test support: every selected test case in a fresh process of its own.
// The emulated system and the program keep their state in process-wide
// tables (classes registered, windows, the chart), so a second case in the
// same process would start from what the first one left. When more than one
// case is selected, the test executable runs itself once per case with
// --gtest_filter naming that case, forwards each child's output, and prints
// a summary. One selected case, a listing (--gtest_list_tests), or
// ORVANE_TEST_IN_PROCESS=1 in the environment run in this process, so a
// debugger sees the test itself.
#pragma once

namespace harness {

// True when the command line (gtest flags already parsed) selects the
// in-process run.
bool RunsInProcess();

// Runs each selected case as a child of `argv[0]` with the original
// arguments; returns 0 when every child passed, 1 otherwise.
int RunCasesInChildren(int argc, char** argv);

}  // namespace harness
