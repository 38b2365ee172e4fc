// The object record, the chart header and the in-memory chart store.
#pragma once

#include "platform/win16.h"

#pragma pack(push, 1)
// One shape of a chart: 28 bytes, the same bytes in memory, in chart files
// and on the clipboard. Positions are in grid units.
typedef struct tagOBJECT {
    RECT rcBound;         // left, top, right, bottom; top >= bottom when normalised
    BYTE byType;          // the shape within its family
    BYTE byClass;         // the family
    BYTE byStyle;         // lines: direction/arrow; text: alignment
    POINT pt1;            // centre of a shape; first end of a line
    POINT pt2;            // second end of a line
    DWORD dwTextOffset;   // offset of the text in the data area; 0 for lines
    BYTE byTextMag;       // 1, 2, 4, 5 (.5X) or 6
    BYTE byPenStyle;      // PS_SOLID .. PS_NULL
    BYTE byPenWidth;      // hundredths of an inch
    BYTE byPenColor;      // colour code 20..30
    BYTE byFillPenWidth;  // 0, 1, 2 (3: the shape's own pen fills)
} OBJECT, *LPOBJECT;

// Describes a pair of object and data blocks: 12 bytes.
typedef struct tagHEADER {
    char szId[6];           // "CHRT3" in memory
    DWORD dwDataSize;       // bytes in use in the data area, the leading NUL included
    INT16 NumberOfObjects;  // slots in use, slot 0 included
} HEADER, *LPHEADER;
#pragma pack(pop)

static_assert(sizeof(OBJECT) == 28, "OBJECT is 28 bytes");
static_assert(sizeof(HEADER) == 12, "HEADER is 12 bytes");

// byClass
#define EMPTYSLOT 0
#define RECTANGLE 10
#define DECISION 11
#define CIRCLE 12
#define LINE 13
#define TEXT 14
#define NOOBJECT 15
#define MOREOBJECTS1 16
#define MOREOBJECTS2 17

// byStyle of lines
#define ARROWUP 10
#define ARROWDOWN 11
#define ARROWLEFT 12
#define ARROWRIGHT 13
#define NOARROW 14
// byStyle of text
#define TEXT_LEFT 15
#define TEXT_CENTER 16

#define MAXMEMORY 65500
#define MAXOBJECTSLOTS 2339
#define MAXPOSITION 16000
// The longest text of one object, without its NUL.
#define MAXOBJECTTEXT 1024

// The chart store.
extern HANDLE hObjects;
extern HANDLE hData;
extern HEADER CurHeader;
extern HEADER TempHeader;
extern OBJECT NewObject;
// The chart differs from its file: set by every change, cleared by New, Open
// and Save.
extern INT16 bChartChanged;

BOOL InitListMemory(HWND hWnd);
BOOL ClearOurFileData(HWND hWnd);
BOOL AddObject(HWND hWnd, LPHANDLE lphInputObject, LPHANDLE lphInputData, LPOBJECT lpObject, LPSTR lpText,
               LPHEADER lpHeader, INT16* lpiNewIndex);
BOOL AddObjectToBigAndOldList(HWND hWnd, LPOBJECT lpObject, LPSTR lpText);
BOOL AddOldListToBigList(HWND hWnd);
BOOL DeleteGraphicsObject(HWND hWnd, int iObject);
BOOL RepackDataEntries(HWND hWnd);
BOOL AddOffsetToObjects(HWND hWnd, HANDLE hList, LPHEADER lpHeader, int dx, int dy);
void OffsetObject(LPOBJECT lpObject, int dx, int dy);
void InitHeader(LPHEADER lpHeader);

// The limits of the store, checked before a change that adds to it: TRUE
// when a chart of dwDataSize text bytes and dwObjects slots (slot 0
// included) fits; otherwise the diagnostic, naming lpszModule, and the limit
// message, and FALSE.
BOOL ChartFits(HWND hWnd, DWORD dwDataSize, DWORD dwObjects, LPCSTR lpszModule);
// The size of the chart's data area after a repack once the listed slots
// have left the chart (shared texts stay shared, see RepackDataEntries).
DWORD RepackedDataSize(const INT16* lpiLeaving, int nLeaving);
// The text bytes AddOldListToBigList adds: every old-list shape's text with
// its NUL.
DWORD OldListTextSize(void);

// The text of an object, never outside the data area: an offset at or past
// dwDataSize reads as the empty string at offset 0.
LPSTR ObjectText(LPSTR lpData, DWORD dwDataSize, const OBJECT* lpObject);
