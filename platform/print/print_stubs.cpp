// Printing calls that fail cleanly until the printer devices are in place.
#include "platform/win16.h"

HDC CreateDC(LPCSTR, LPCSTR, LPCSTR, const DEVMODE*) { return 0; }
HDC CreateIC(LPCSTR, LPCSTR, LPCSTR, const DEVMODE*) { return 0; }
int Escape(HDC, int, int, LPCSTR, LPVOID) { return SP_ERROR; }
int EnumFonts(HDC, LPCSTR, FARPROC, LPSTR) { return 0; }
HINSTANCE LoadLibrary(LPCSTR) { return 2; }  // file not found
void FreeLibrary(HINSTANCE) {}
FARPROC GetProcAddress(HINSTANCE, LPCSTR) { return nullptr; }
