// The clipboard: standard and registered formats, the metafile picture
// record, opening, emptying, putting and taking data.
//
// A handle given to SetClipboardData belongs to the clipboard from then on;
// a handle from GetClipboardData stays the clipboard's too: the caller
// copies what it needs while the clipboard is open and never frees it.
#pragma once

#include "platform/win16/types.h"

// Standard formats
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_OWNERDISPLAY 0x0080
#define CF_DSPTEXT 0x0081
#define CF_DSPBITMAP 0x0082
#define CF_DSPMETAFILEPICT 0x0083
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

// The picture a CF_METAFILEPICT block holds: the metafile and how to map
// it (xExt and yExt in the mapping mode's units, or HIMETRIC for
// MM_ISOTROPIC and MM_ANISOTROPIC).
#pragma pack(push, 1)
typedef struct tagMETAFILEPICT {
    INT16 mm;
    INT16 xExt;
    INT16 yExt;
    HMETAFILE hMF;
} METAFILEPICT, *LPMETAFILEPICT;
#pragma pack(pop)

BOOL OpenClipboard(HWND hWnd);
BOOL CloseClipboard(void);
BOOL EmptyClipboard(void);
HANDLE SetClipboardData(UINT wFormat, HANDLE hMem);
HANDLE GetClipboardData(UINT wFormat);
BOOL IsClipboardFormatAvailable(UINT wFormat);
UINT EnumClipboardFormats(UINT wFormat);
int CountClipboardFormats(void);
UINT RegisterClipboardFormat(LPCSTR lpszFormat);
int GetClipboardFormatName(UINT wFormat, LPSTR lpszFormatName, int cchMaxCount);
HWND GetClipboardOwner(void);
HWND GetOpenClipboardWindow(void);
