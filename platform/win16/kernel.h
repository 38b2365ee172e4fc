// Kernel: the entry point and modules, memory, resources, strings, files and
// profile strings.
#pragma once

#include "platform/win16/types.h"

// ---------------------------------------------------------------------------
// The entry point and modules
// ---------------------------------------------------------------------------
// The program's entry point, called by the platform's main().
int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);

// The result must stay alive as long as anything may still call through it; only then does it go
// to FreeProcInstance.
FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance);
void FreeProcInstance(FARPROC lpProc);
HINSTANCE GetModuleHandle(LPCSTR lpszModuleName);
DWORD GetVersion(void);

// ---------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
// Shares its value with GMEM_NOTIFY without conflict: that one is passed when allocating, while
// this one is read from the result of GlobalFlags, as is the GMEM_LOCKCOUNT mask.
#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// Global and local memory
HGLOBAL GlobalAlloc(UINT uFlags, DWORD dwBytes);
// Size comes before flags here, the reverse of GlobalAlloc. On failure it returns 0 and the old
// block remains valid, so assigning the result straight to the only handle would lose it.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD dwBytes, UINT uFlags);
// Locks are counted: each successful one needs its own GlobalUnlock, and the pointer of a moveable
// block is not to be used after the last.
LPVOID GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
// Returns 0 on success and the handle itself on failure, the opposite of most calls here.
HGLOBAL GlobalFree(HGLOBAL hMem);
// May exceed the size asked for, so the real length of the data has to be kept separately.
DWORD GlobalSize(HGLOBAL hMem);
UINT GlobalFlags(HGLOBAL hMem);
DWORD GlobalCompact(DWORD dwMinFree);
HLOCAL LocalAlloc(UINT uFlags, UINT uBytes);
HLOCAL LocalReAlloc(HLOCAL hMem, UINT uBytes, UINT uFlags);
PSTR LocalLock(HLOCAL hMem);
BOOL LocalUnlock(HLOCAL hMem);
HLOCAL LocalFree(HLOCAL hMem);
UINT LocalSize(HLOCAL hMem);

// ---------------------------------------------------------------------------
// Resources
// ---------------------------------------------------------------------------
// Resource types
#define RT_CURSOR MAKEINTRESOURCE(1)
// These carry a small number in a string pointer's place; they may be passed as a type but never
// read as text.
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)

// First step of a chain: the result goes to LoadResource, whose handle goes to LockResource for
// the pointer. The name comes before the type.
HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType);
HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo);
LPSTR LockResource(HGLOBAL hResData);
BOOL FreeResource(HGLOBAL hResData);
DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo);

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------
LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2);
LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2);
int lstrlen(LPCSTR lpString);
int lstrcmp(LPCSTR lpString1, LPCSTR lpString2);
int lstrcmpi(LPCSTR lpString1, LPCSTR lpString2);
LPSTR AnsiUpper(LPSTR lpString);
LPSTR AnsiLower(LPSTR lpString);
LPSTR AnsiNext(LPCSTR lpCurrentChar);
LPSTR AnsiPrev(LPCSTR lpStart, LPCSTR lpCurrentChar);
void AnsiToOem(LPCSTR lpAnsiStr, LPSTR lpOemStr);
void OemToAnsi(LPCSTR lpOemStr, LPSTR lpAnsiStr);
int wsprintf(LPSTR lpOutput, LPCSTR lpFormat, ...);

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------
#pragma pack(push, 1)

#define OFS_MAXPATHNAME 128
// Packed to 136 bytes: 8 before the path and 128 for it, which leaves 127 characters and a
// terminator.
typedef struct tagOFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT;
#pragma pack(pop)

// The access modes are numbers in the low two bits, not flags: OF_READ is 0 and cannot be tested
// with &.
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
// Tests for a file by opening and closing it, so the returned handle is not usable afterwards.
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000

int OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle);
int _lopen(LPCSTR lpPathName, int iReadWrite);
int _lcreat(LPCSTR lpPathName, int iAttribute);
int _lclose(int hFile);
// The count is unsigned, so a failure shows as (UINT)HFILE_ERROR and a test for less than 0 never
// holds. 0 means the end of the file.
UINT _lread(int hFile, LPVOID lpBuffer, UINT uBytes);
// A count smaller than uBytes means that not everything was written, as on a full disk, so compare
// the two.
UINT _lwrite(int hFile, const void* lpBuffer, UINT uBytes);
LONG _llseek(int hFile, LONG lOffset, int iOrigin);
#define HFILE_ERROR (-1)

// ---------------------------------------------------------------------------
// Profile strings (WIN.INI)
// ---------------------------------------------------------------------------
int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, int nSize);
int GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault);
