/*
 * Reads list box entries and control texts through dialog messages, sizing each buffer from the
 * reported length and cutting it at the terminator.
 */
#include "tests/support/dialog_items.h"

namespace testsupport {

std::vector<std::string> ListEntries(HWND hDlg, int listId) {
    std::vector<std::string> entries;
    // An error count is negative, so the list comes back empty.
    int n = (int)SendDlgItemMessage(hDlg, listId, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        LONG lLength = SendDlgItemMessage(hDlg, listId, LB_GETTEXTLEN, (WPARAM)i, 0);
        // The extra byte holds the terminator, so the find below always succeeds.
        std::string entry(lLength > 0 ? (size_t)lLength + 1 : 1, '\0');
        if (lLength > 0) SendDlgItemMessage(hDlg, listId, LB_GETTEXT, (WPARAM)i, PointerToLParam(entry.data()));
        entry.resize(entry.find('\0'));
        entries.push_back(entry);
    }
    return entries;
}

std::string ItemText(HWND hDlg, int id) {
    int nLength = GetWindowTextLength(GetDlgItem(hDlg, id));
    std::string text((size_t)(nLength > 0 ? nLength : 0) + 1, '\0');
    GetDlgItemText(hDlg, id, text.data(), (int)text.size());
    text.resize(text.find('\0'));
    return text;
}

}  // namespace testsupport
