// Basic types, handles, and the records every area of the interface shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>

// ---------------------------------------------------------------------------
// Basic types. Handles are 16-bit, as on Windows 3.0, so that they
// fit the WORD halves of message parameters (WM_COMMAND, WM_HSCROLL, ...).
// ---------------------------------------------------------------------------
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef int16_t INT16;
typedef WORD WPARAM;
typedef LONG LPARAM;
typedef LONG LRESULT;
typedef DWORD COLORREF;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef char* PSTR;
typedef char* NPSTR;
typedef BYTE* LPBYTE;
typedef int* LPINT;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;

typedef WORD HANDLE;
typedef HANDLE HWND;
typedef HANDLE HDC;
typedef HANDLE HMENU;
typedef HANDLE HINSTANCE;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HBRUSH;
typedef HANDLE HPEN;
typedef HANDLE HFONT;
typedef HANDLE HBITMAP;
typedef HANDLE HRGN;
typedef HANDLE HGDIOBJ;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE HACCEL;
typedef HANDLE HRSRC;
typedef HANDLE HMETAFILE;
typedef HANDLE GLOBALHANDLE;
typedef HANDLE LOCALHANDLE;
typedef HANDLE* LPHANDLE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
// Handles are small integers, so NULL is the plain 0 it is in Windows'
// headers; it still compares with pointers. (The C headers above are included
// first so that they do not define it again.)
#undef NULL
#define NULL 0

#define FAR
#define NEAR
#define PASCAL
#define CALLBACK
#define WINAPI
#define EXPORT

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);
typedef void (*LINEDDAPROC)(int, int, LPSTR);
typedef void (*FARPROC)(void);

#define LOWORD(l) ((WORD)((DWORD)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w)&0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKELPARAM(lo, hi) MAKELONG(lo, hi)
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))

// ---------------------------------------------------------------------------
// Records shared by every area
// ---------------------------------------------------------------------------
#pragma pack(push, 1)
typedef struct tagPOINT {
    INT16 x;
    INT16 y;
} POINT, *LPPOINT, *PPOINT, *NPPOINT;

typedef struct tagRECT {
    INT16 left;
    INT16 top;
    INT16 right;
    INT16 bottom;
} RECT, *LPRECT, *PRECT, *NPRECT;
#pragma pack(pop)

inline POINT MAKEPOINT(LONG l) {
    POINT pt;
    pt.x = (INT16)LOWORD(l);
    pt.y = (INT16)HIWORD(l);
    return pt;
}
