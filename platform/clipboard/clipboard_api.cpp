// The clipboard functions. Not yet connected to the system clipboard: every
// call fails cleanly, so callers take their failure paths.
#include "platform/win16.h"

BOOL OpenClipboard(HWND) { return FALSE; }
BOOL CloseClipboard(void) { return FALSE; }
BOOL EmptyClipboard(void) { return FALSE; }
HANDLE SetClipboardData(UINT, HANDLE) { return 0; }
HANDLE GetClipboardData(UINT) { return 0; }
BOOL IsClipboardFormatAvailable(UINT) { return FALSE; }
UINT EnumClipboardFormats(UINT) { return 0; }
int CountClipboardFormats(void) { return 0; }
UINT RegisterClipboardFormat(LPCSTR) { return 0; }
int GetClipboardFormatName(UINT, LPSTR lpszFormatName, int cchMaxCount) {
    if (lpszFormatName && cchMaxCount > 0) lpszFormatName[0] = '\0';
    return 0;
}
HWND GetClipboardOwner(void) { return 0; }
HWND GetOpenClipboardWindow(void) { return 0; }
