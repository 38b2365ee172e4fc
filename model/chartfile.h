// The chart file: the header, the printing parameters and view settings,
// the object records and the text data area, in this order.
#pragma once

#include "model/chart.h"
#include "model/savedparms.h"
#include "platform/win16.h"

#pragma pack(push, 1)
// Printing parameters and the per-class parameters (versions 2 and 3).
typedef struct tagINIPARMS {
    char szDevice[81];
    char szPort[31];
    char szDriver[81];
    LOGFONT lf1XFont;
    LOGFONT lfTitleFont;
    INT16 n1XWidth;   // 0 stands for 6
    INT16 n1XHeight;  // 0 stands for 12
    SAVEDPARMS ClassParms[NUMSAVEDPARMS];
} INIPARMS, *LPINIPARMS;

// Page layout and the Special-menu settings (version 3).
typedef struct tagINIPARM3 {
    POINT ptPageSize;
    INT16 xPrintCell;
    INT16 nPageBoundary;
    INT16 bAutoArrows;
    INT16 bFreeze;
    INT16 bShowGrid;
    INT16 bGuidelines;
    INT16 bErrorMessages;
    INT16 bShowMemory;  // written, ignored when read
    INT16 bShowCenter;
    BYTE reserved[16];
} INIPARM3, *LPINIPARM3;
#pragma pack(pop)

static_assert(sizeof(LOGFONT) == 50, "LOGFONT is 50 bytes");
static_assert(sizeof(INIPARMS) == 346, "INIPARMS is 346 bytes");
static_assert(sizeof(INIPARM3) == 38, "INIPARM3 is 38 bytes");

#define CHARTID1 "CHRT1"
#define CHARTID2 "CHRT2"
#define CHARTID3 "CHRT3"

// The size of the pieces the data area is read and written in.
#define FILEBUFSIZE 4096

#define FILENAMESIZE 128
// The current chart file's name without its directory; empty: untitled.
extern char szFileName[FILENAMESIZE];

BOOL ReadObjects(HWND hWnd, int iFileHandle, LPSTR lpszFileName);
BOOL ReadData(HWND hWnd, int iFileHandle, LPSTR lpszFileName);
// Before a save: TRUE when the chart in memory is one that ReadObjects and
// ReadData accept (counts within the limits, blocks as large as the header
// says); otherwise the diagnostic and the limit message, and FALSE.
BOOL ChartReadsBack(HWND hWnd);
BOOL WriteObjects(HWND hWnd, int iFileHandle);
BOOL WriteData(HWND hWnd, int iFileHandle);

// The user messages of file operations.
void ShowReadError(HWND hWnd, LPCSTR lpszFileName);
void ShowWriteError(HWND hWnd, LPCSTR lpszFileName);
void ShowFileNoMemory(HWND hWnd);
