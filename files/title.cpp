// The window title names the current chart file.
#include "files/files.h"

#include "shell/shell.h"

char szFileName[128] = "";

void SetTitle(HWND hWnd, LPCSTR lpszName) {
    char szTitle[160];
    wsprintf(szTitle, "%s - %Fs", szAppName, (lpszName && lpszName[0]) ? lpszName : "(untitled)");
    SetWindowText(hWnd, szTitle);
}
