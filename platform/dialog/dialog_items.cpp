// Calls that address a dialog's controls by id, and the directory listing
// of file dialogs.
#include "platform/dialog/control_common.h"
#include "platform/dialog/dialog_state.h"
#include "platform/dialog/dir_listing.h"
#include "platform/window/pointer_params.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

using namespace platform;

namespace {

// Windows reads a number with optional blanks around it and, when signed,
// an optional minus sign; anything else, or a value out of range, fails.
bool ParseDialogInt(const std::string& text, bool isSigned, long& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    const size_t digits = i;
    long v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        v = v * 10 + (text[i] - '0');
        // Tested after each digit so that a long string cannot overflow v: "99999" is given up at
        // its fifth digit.
        if (v > 65535) return false;
        ++i;
    }
    // Blanks or a minus sign without a digit are not a number.
    if (i == digits) return false;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i != text.size()) return false;
    if (negative) v = -v;
    // "40000" fails as signed but passes as unsigned. "-5" never gets this far when unsigned,
    // because the minus sign is not taken as a digit. The caller's value is written only on
    // success.
    if (isSigned ? (v < -32768 || v > 32767) : v > 65535) return false;
    value = v;
    return true;
}

std::string ControlText(HWND hCtl) {
    const int length = GetWindowTextLength(hCtl);
    // The extra byte is for the NUL that GetWindowText writes; the resize below cuts the string to
    // the characters actually received.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int got = GetWindowText(hCtl, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(0, got)));
    return text;
}

}  // namespace

LONG SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
    // A missing control also gives 0, which the caller cannot tell from a control that answered 0.
    return hCtl ? SendMessage(hCtl, message, wParam, lParam) : 0;
}

void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    if (HWND hCtl = GetDlgItem(hDlg, nIDDlgItem)) SetWindowText(hCtl, lpString ? lpString : "");
}

int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount) {
    HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
    if (!hCtl) {
        // Leaves an empty string, so the caller does not read old buffer contents as the control's
        // text.
        if (lpString && nMaxCount > 0) lpString[0] = '\0';
        return 0;
    }
    return GetWindowText(hCtl, lpString, nMaxCount);
}

void SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
    // Room for the longest 32-bit value, "-2147483648", and its NUL.
    char text[16];
    if (bSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(uValue));
    else
        std::snprintf(text, sizeof text, "%u", uValue);
    SetDlgItemText(hDlg, nIDDlgItem, text);
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
    // Cleared first so that both early returns report failure. The returned 0 alone is ambiguous,
    // since a control containing "0" gives the same number.
    if (lpTranslated) *lpTranslated = FALSE;
    HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
    if (!hCtl) return 0;
    long value = 0;
    if (!ParseDialogInt(ControlText(hCtl), bSigned != FALSE, value)) return 0;
    if (lpTranslated) *lpTranslated = TRUE;
    // A negative number is returned in unsigned form; a caller that asked for a signed value casts
    // it back to int to get -5 from "-5".
    return static_cast<UINT>(value);
}

void CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    SendDlgItemMessage(hDlg, nIDButton, BM_SETCHECK, static_cast<WPARAM>(uCheck), 0);
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    return static_cast<UINT>(SendDlgItemMessage(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    for (HWND hCtl : DialogChildren(hDlg)) {
        const int id = GetDlgCtrlID(hCtl);
        // Works by id range, not by WS_GROUP. With 101 to 103 and 102 to check, 101 and 103 are
        // cleared; a check id outside the range clears the whole range.
        if (id >= nIDFirstButton && id <= nIDLastButton)
            SendMessage(hCtl, BM_SETCHECK, id == nIDCheckButton ? 1 : 0, 0);
    }
}

int DlgDirList(HWND hDlg, LPSTR lpPathSpec, int nIDListBox, int nIDStaticPath, UINT uFileType) {
    namespace fs = std::filesystem;
    const PathSpec parts = SplitPathSpec(lpPathSpec ? lpPathSpec : "");
    std::error_code ec;
    if (!parts.directory.empty()) {
        const fs::path directory = ResolveDirectory(parts.directory);
        if (!fs::is_directory(directory, ec)) return FALSE;
        // This changes the current directory of the whole process, so relative paths used
        // elsewhere in the program resolve against it afterwards. The pattern below is then listed
        // without its directory part.
        fs::current_path(directory, ec);
        if (ec) return FALSE;
    }
    // The caller's string is cut down to the pattern only after the directory change has
    // succeeded; on failure it keeps the full specification.
    if (lpPathSpec) std::strcpy(lpPathSpec, parts.pattern.c_str());

    if (nIDListBox) {
        const HWND list = GetDlgItem(hDlg, nIDListBox);
        if (!list) return FALSE;
        // Emptied before the listing is read, so when no listing can be made the box stays empty
        // and the call still returns TRUE.
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        if (auto entries = ListDirectoryEntries(parts.pattern, uFileType)) {
            for (const std::string& entry : *entries) SendMessage(list, LB_ADDSTRING, 0, PointerToParam(entry.c_str()));
        }
    }
    if (nIDStaticPath) {
        const std::string current = fs::current_path(ec).string();
        SetDlgItemText(hDlg, nIDStaticPath, current.c_str());
    }
    return TRUE;
}

// Turns the selected entry back into something that can be put in front of a pattern: "[-c-]"
// gives "c:" and "[docs]" gives "docs/", both with TRUE. A plain file name is copied as it is with
// FALSE. FALSE also means that nothing was selected, and then lpString is not written.
BOOL DlgDirSelect(HWND hDlg, LPSTR lpString, int nIDListBox) {
    const HWND list = GetDlgItem(hDlg, nIDListBox);
    if (!list || !lpString) return FALSE;
    const LRESULT selection = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (selection == LB_ERR) return FALSE;
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(selection), 0);
    std::string entry(static_cast<size_t>(std::max<LRESULT>(0, length)) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(selection), PointerToParam(entry.data()));
    // Drops the NUL and any unused bytes, so that back() below sees the entry's real last
    // character.
    entry.resize(std::strlen(entry.c_str()));

    if (entry.size() >= 2 && entry.front() == '[' && entry.back() == ']') {
        std::string inner = entry.substr(1, entry.size() - 2);
        if (inner.size() == 3 && inner.front() == '-' && inner.back() == '-')
            std::strcpy(lpString, (std::string(1, inner[1]) + ":").c_str());  // a drive
        else
            std::strcpy(lpString, (inner + "/").c_str());
        return TRUE;
    }
    std::strcpy(lpString, entry.c_str());
    return FALSE;
}
