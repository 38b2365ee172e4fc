// Runs the whole program in-process in a fresh folder, with its dialogs and
// message boxes answered from a script, and chooses menu items the way a
// user does: clicks on the menu bar and on the items of its drop-downs.
#pragma once

#include "platform/win16.h"
#include "tests/support/dialog_items.h"
#include "tests/support/scripted_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace helptest {

class HelpTest : public testsupport::ScriptedTest {
protected:
    HelpTest() : ScriptedTest("orvhelp") {}
};

HWND Main();
// A click on the menu-bar item at `position`.
void ClickBar(int position);
// A click on the menu-bar popup at `position`, then on its item `text` (as
// written in the resources, with its & and tab).
void ChooseItem(int position, const char* text);
// Alt and the title's mnemonic, then the item's mnemonic in the drop-down.
void ChooseByKeys(Qt::Key title, Qt::Key item);
using testsupport::ListEntries;
int Selected(HWND hDlg, int listId);
std::string Caption(HWND hDlg);
// The title of topic k from the string table.
std::string Title(int k);

}  // namespace helptest
