// Runs the whole program in-process for the clipboard tests, inside a fresh
// folder that is also the settings folder (its win.ini names a PDF printer,
// the output device of the metafile), with every message box and dialog
// answered from a script.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"
#include "tests/support/scripted_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace cliptest {

class ClipTest : public testsupport::ScriptedTest {
protected:
    ClipTest() : ScriptedTest("orvclip") {}
    void SetUp() override;

public:
    static HWND Main() { return harness::ProgramRun::MainWindow(); }
    // A menu command as the menu sends it, and what it posts.
    static void Command(WORD id);
    // A key typed into the main window (the accelerators take it there).
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Adds a shape to the chart (grid units; pt1 the centre); returns its slot.
    static INT16 AddShape(int left, int top, int right, int bottom, const char* text = "", BYTE byClass = RECTANGLE,
                          BYTE byStyle = TEXT_CENTER, BYTE byTextMag = 1, BYTE byType = 10);
    static INT16 AddLine(int x1, int y1, int x2, int y2);
    // Wrap mode and a drag with the real mouse from corner to corner.
    static void DrawWrap(int left, int top, int right, int bottom);
    static POINT ClientPointOfGrid(int x, int y);
    // Opens the Edit menu with a click on the bar, reads whether each
    // clipboard item is enabled, as the drop-down shows it, and closes it.
    static std::map<WORD, bool> EditMenu();
    // The bytes of a clipboard format ("" when absent).
    static std::string ClipBlock(UINT uFormat);
    // Puts blocks with the given bytes on the clipboard, replacing all.
    static void PutClipBlocks(const std::map<UINT, std::string>& blocks);
    static std::string ChartText(int iSlot);
    static OBJECT ChartObject(int iSlot);
};

}  // namespace cliptest
