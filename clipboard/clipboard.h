// Clipboard exchange: the wrapped objects cut, copied and pasted through
// three formats of our own, Clipboard Undo, and the window as a bitmap.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"

// The formats, registered at start-up (0 when registration failed).
extern UINT wHeaderFormat;
extern UINT wDataFormat;
extern UINT wObjectsFormat;
// Which clipboard command Clipboard Undo toggles: IDM_CLIPCUT or IDM_CLIPPASTE.
extern INT16 UndoClipboardProcess;
// The last MoveClipboardToList refused data that did not match its header
// (and told the user so).
extern INT16 bClipDataRefused;

void InitClipboard(HWND hWnd);
void InitEditMenu(HMENU hMenu, int iIndex);
void DoClipCopy(HWND hWnd, WORD wCommand);
void DoClipCut(HWND hWnd, WORD wCommand);
void DoClipPaste(HWND hWnd, WORD wCommand);
void DoClipUndo(HWND hWnd, WORD wCommand);
BOOL MoveOldListToClipboard(HWND hWnd);
// The old list as a picture and as text for other programs, beside the
// formats of our own: made (FALSE: no memory; a handle stays 0 when there
// is nothing to offer), put on the open clipboard (which then owns them), or
// freed.
typedef struct tagWRAPOFFERS {
    HGLOBAL hPicture;  // METAFILEPICT
    HMETAFILE hMF;     // the picture's metafile
    HGLOBAL hText;     // CF_TEXT
} WRAPOFFERS, *LPWRAPOFFERS;
BOOL MakeWrapOffers(HWND hWnd, LPWRAPOFFERS lpOffers);
void PutWrapOffers(HWND hWnd, LPWRAPOFFERS lpOffers);
void FreeWrapOffers(LPWRAPOFFERS lpOffers);
BOOL MoveClipboardToList(HWND hWnd, LPHANDLE lphInputList, LPHANDLE lphInputData, LPHEADER lpHeader);
BOOL FindBorder(HWND hWnd, HANDLE hList, LPHEADER lpHeader, LPRECT lpRect);
void ScreenToClipboard(HWND hWnd);
