// Runs the whole program in-process inside a fresh temporary folder (the
// current directory, and the home of the user's settings), with every
// message box and dialog answered from a script.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"
#include "tests/files/chart_bytes.h"
#include "tests/support/dialog_items.h"
#include "tests/support/scripted_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace filetest {

class FilesTest : public testsupport::ScriptedTest {
protected:
    FilesTest() : ScriptedTest("orvfiles") {}

    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // Names in the folder, sorted.
    std::vector<std::string> Listing() const;
};

HWND Main();
std::string Title();
// The chart as the store holds it (slot 0 included), and its data area.
std::vector<OBJECT> Objects();
std::string Data();
std::string TextOf(int iObject);
// The block sizes behind the chart.
DWORD ObjectBlockSize();
DWORD DataBlockSize();
// The chart is empty and its blocks hold exactly what the header says.
void ExpectEmptyChart();
// Sends a menu command and lets what it posted run.
void Command(WORD wCommand);
// Adds a shape with text to the chart as an editing command would, and
// marks the chart changed.
void AddShape(uint8_t byClass, int x, int y, const std::string& text);
using testsupport::ItemText;
using testsupport::ListEntries;

}  // namespace filetest
