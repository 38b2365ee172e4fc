// The current file's identity, the dialogs' working copies of it, and the
// window title that names it.
#include "files/files.h"

#include "model/chartfile.h"
#include "model/diagnostic.h"

char szFileDir[FILENAMESIZE] = "";
OFSTRUCT ofCurrent;
char szDefExt[FILEEXTSIZE] = ".FLO";
char szFileSpec[FILESPECSIZE] = "*.FLO";

char szWorkDir[FILENAMESIZE] = "";
char szWorkName[FILENAMESIZE] = "";
OFSTRUCT ofWork;
char szWorkExt[FILEEXTSIZE] = "";
char szWorkSpec[FILESPECSIZE] = "";

void SetTitle(HWND hWnd, LPCSTR lpszName) {
    char szTitle[MAXMESSAGESIZE];
    wsprintf(szTitle, "%s - %Fs", szAppName, (lpszName && lpszName[0]) ? lpszName : "(untitled)");
    SetWindowText(hWnd, szTitle);
}
