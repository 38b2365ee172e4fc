// The names every subsystem needs, and the failure reports they make: a
// diagnostic names the failing expression, the call and the routine on three
// lines; the memory messages tell the user what it means.
#pragma once

#include "platform/win16.h"

// The program's instance and its name (the window class and every caption).
extern HINSTANCE hInst;
extern const char szAppName[];
extern char szDiagnostic[180];

// The most wsprintf writes, its NUL included: a message with a name or path
// in it is formatted into a buffer of this size, which holds it whatever
// the name's length (a longer message is cut at the end).
#define MAXMESSAGESIZE 1024

// Beeps and shows szDiagnostic in a box captioned with the program's name.
void ShowDiagnostic(HWND hWnd);
// Copies the text into szDiagnostic and shows it.
void ReportDiagnostic(HWND hWnd, LPCSTR lpszText);
void ShowNoMemory(HWND hWnd);
void ShowMemoryLimit(HWND hWnd);
