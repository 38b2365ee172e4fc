// Reading a dialog's controls from a test: the entries of a list box and
// the text of an item, whole.
#pragma once

#include "platform/win16.h"

#include <string>
#include <vector>

namespace testsupport {

std::vector<std::string> ListEntries(HWND hDlg, int listId);
std::string ItemText(HWND hDlg, int id);

}  // namespace testsupport
