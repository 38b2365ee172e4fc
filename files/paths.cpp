// Path texts of the file commands: splitting a full path, wildcards, the
// extension rule, and bounded copies.
#include "files/files.h"

BOOL IsPathSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

void CopyText(LPSTR lpszDest, LPCSTR lpszSource, int nDestSize) {
    int n = 0;
    while (n < nDestSize - 1 && lpszSource[n] != '\0') {
        lpszDest[n] = lpszSource[n];
        n++;
    }
    lpszDest[n] = '\0';
}

// A destination already full, or whose text leaves no room within nDestSize, stays as it is.
// Otherwise CopyText gets only the space left, so the total never exceeds nDestSize.
void AppendText(LPSTR lpszDest, LPCSTR lpszSource, int nDestSize) {
    int n = lstrlen(lpszDest);
    if (n < nDestSize) CopyText(lpszDest + n, lpszSource, nDestSize - n);
}

// "C:\CHARTS\PLAN.FLO" gives "C:\CHARTS\" and "PLAN.FLO"; a path ending in a separator gives an
// empty name.
void SplitPath(LPCSTR lpszPath, LPSTR lpszDir, int nDirSize, LPSTR lpszName, int nNameSize) {
    LPCSTR lpStart = lpszPath;
    LPCSTR lpChar = lpszPath + lstrlen(lpszPath);
    // Backwards by whole characters of the character set.
    while (lpChar > lpStart) {
        // In a double-byte character set a trail byte can equal a backslash, so stepping back by
        // single bytes could split inside a character.
        LPCSTR lpPrev = AnsiPrev(lpStart, lpChar);
        if (IsPathSeparator(*lpPrev)) break;
        lpChar = lpPrev;
    }
    if (lpChar == lpStart) {
        lpszDir[0] = '\0';
        CopyText(lpszName, lpszPath, nNameSize);
        return;
    }
    CopyText(lpszName, lpChar, nNameSize);
    int nDir = (int)(lpChar - lpStart);
    if (nDir > nDirSize - 1) nDir = nDirSize - 1;
    for (int i = 0; i < nDir; i++) lpszDir[i] = lpszPath[i];
    lpszDir[nDir] = '\0';
}

BOOL HasWildcard(LPCSTR lpszText) {
    for (; *lpszText; lpszText++)
        if (*lpszText == '*' || *lpszText == '?') return TRUE;
    return FALSE;
}

// The last dot decides: "A.B.TXT" sets ".TXT" and "*.TXT". Without a dot, a trailing "*" lists
// everything and clears the extension; a plain name such as "PLAN" leaves both unchanged.
void ApplyExtensionRule(LPCSTR lpszName) {
    LPCSTR lpLastDot = NULL;
    int n = lstrlen(lpszName);
    for (int i = 0; i < n; i++)
        if (lpszName[i] == '.') lpLastDot = lpszName + i;
    if (lpLastDot != NULL) {
        CopyText(szWorkExt, lpLastDot, sizeof(szWorkExt));
        CopyText(szWorkSpec, "*", sizeof(szWorkSpec));
        AppendText(szWorkSpec, szWorkExt, sizeof(szWorkSpec));
    } else if (n > 0 && lpszName[n - 1] == '*') {
        CopyText(szWorkSpec, "*", sizeof(szWorkSpec));
        szWorkExt[0] = '\0';
    }
}
