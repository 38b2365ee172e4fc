// The program's instance and name; failure reporting: the diagnostic box and
// the standard memory messages.
#include "model/diagnostic.h"

#include "model/toggles.h"

#include <cstdio>

// Holds the names the whole program shares and shows its failure messages in message boxes.
// ReportDiagnostic leaves its text in the one szDiagnostic buffer that ShowDiagnostic displays, so
// each report replaces the one before; the two memory messages are fixed texts that bypass the
// buffer.
HINSTANCE hInst = 0;
const char szAppName[] = "Orvane";
char szDiagnostic[180] = "";

// With Special > Error Messages unchecked, a diagnostic is written as one
// line on stderr, where the layer's trace goes too, and not shown.
void ShowDiagnostic(HWND hWnd) {
    if (!bErrorMessages) {
        // Each line break becomes "; ", so the line may be twice as long.
        char szLine[2 * sizeof(szDiagnostic)];
        int n = 0;
        for (int i = 0; szDiagnostic[i] && i < (int)sizeof(szDiagnostic); i++) {
            if (szDiagnostic[i] == '\n') {
                szLine[n++] = ';';
                szLine[n++] = ' ';
            } else
                szLine[n++] = szDiagnostic[i];
        }
        szLine[n] = '\0';
        fprintf(stderr, "%s: diagnostic: %s\n", szAppName, szLine);
        return;
    }
    MessageBeep(0);
    MessageBox(hWnd, szDiagnostic, szAppName, MB_OK);
}

void ReportDiagnostic(HWND hWnd, LPCSTR lpszText) {
    int n = 0;
    // The bound keeps the last of the 180 bytes for the NUL: a text of 200 characters is cut to
    // its first 179.
    while (lpszText[n] && n < (int)sizeof(szDiagnostic) - 1) {
        szDiagnostic[n] = lpszText[n];
        n++;
    }
    szDiagnostic[n] = '\0';
    ShowDiagnostic(hWnd);
}

void ShowNoMemory(HWND hWnd) {
    MessageBox(hWnd,
               "There is not enough memory (RAM) to continue this operation. Try freeing up more memory by "
               "closing applications you are not using.",
               szAppName, MB_OK | MB_ICONEXCLAMATION);
}

void ShowMemoryLimit(HWND hWnd) {
    MessageBox(hWnd,
               "This program can use 64K bytes of memory for objects and 64K bytes for text. One of these "
               "limits has been exceeded. You can continue only if you delete some objects. The error "
               "messages about not having enough memory are incorrect. This is a design limit of 64000 "
               "characters of text or about 2000 objects.",
               szAppName, MB_OK | MB_ICONHAND);
}
