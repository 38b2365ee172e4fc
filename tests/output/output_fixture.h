// Runs the whole program in-process inside a fresh temporary folder that is
// also the user's settings folder (its win.ini names the devices), with
// every message box and dialog answered from a script.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"
#include "tests/support/dialog_items.h"
#include "tests/support/printer_profile.h"
#include "tests/support/scripted_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace outtest {

using testsupport::DeviceAvailable;

class OutputTest : public testsupport::ScriptedTest {
protected:
    OutputTest() : ScriptedTest("orvout") {}
    void SetUp() override;

    // Writes $XDG_CONFIG_HOME/orvane/win.ini.
    void WriteWinIni(const std::string& text) const { folder.WriteWinIni(text); }
};

// With win.ini naming the platform's PDF printer (writing to out.pdf in the
// folder) and a pen plotter; skipped where the platform has no PDF printer.
class DeviceTest : public OutputTest {
protected:
    void SetUp() override;
    // The full selection of new parameters on the device: the first
    // typeface at 12 x 6, the first title typeface as it is.
    void ScriptNewParameters(const char* device);
    // The cancel box while the pages go out, left alone.
    void ExpectCancelBox();

    std::string pdf, plot;
};

HWND Main();
// Sends a menu command and lets what it posted run.
void Command(WORD wCommand);
// Adds a rectangle (grid units: centre and half sizes) with text, as an
// editing command would.
void AddBox(int x, int y, int halfWidth, int halfHeight, const std::string& text = "");
using testsupport::ItemText;
using testsupport::ListEntries;
// The texts of the message boxes seen, in order.
std::vector<std::string> Texts(const harness::MessageBoxScript& boxes);

}  // namespace outtest
