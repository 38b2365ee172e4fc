// Metafiles: a device context that records the drawing calls made on it as
// Windows metafile records, in memory or in a file, and playing them back on
// any device context.
#pragma once

#include "platform/win16/types.h"

// Record functions (the rdFunction word of each record)
#define META_SETBKCOLOR 0x0201
#define META_SETBKMODE 0x0102
#define META_SETMAPMODE 0x0103
#define META_SETROP2 0x0104
#define META_SETRELABS 0x0105
#define META_SETPOLYFILLMODE 0x0106
#define META_SETSTRETCHBLTMODE 0x0107
#define META_SETTEXTCHAREXTRA 0x0108
#define META_SETTEXTCOLOR 0x0209
#define META_SETTEXTJUSTIFICATION 0x020A
#define META_SETWINDOWORG 0x020B
#define META_SETWINDOWEXT 0x020C
#define META_SETVIEWPORTORG 0x020D
#define META_SETVIEWPORTEXT 0x020E
#define META_OFFSETWINDOWORG 0x020F
#define META_SCALEWINDOWEXT 0x0410
#define META_OFFSETVIEWPORTORG 0x0211
#define META_SCALEVIEWPORTEXT 0x0412
#define META_LINETO 0x0213
#define META_MOVETO 0x0214
#define META_EXCLUDECLIPRECT 0x0415
#define META_INTERSECTCLIPRECT 0x0416
#define META_ARC 0x0817
#define META_ELLIPSE 0x0418
#define META_FLOODFILL 0x0419
#define META_PIE 0x081A
#define META_RECTANGLE 0x041B
#define META_ROUNDRECT 0x061C
#define META_PATBLT 0x061D
#define META_SAVEDC 0x001E
#define META_SETPIXEL 0x041F
#define META_OFFSETCLIPRGN 0x0220
#define META_TEXTOUT 0x0521
#define META_BITBLT 0x0922
#define META_STRETCHBLT 0x0B23
#define META_POLYGON 0x0324
#define META_POLYLINE 0x0325
#define META_ESCAPE 0x0626
#define META_RESTOREDC 0x0127
#define META_FILLREGION 0x0228
#define META_FRAMEREGION 0x0429
#define META_INVERTREGION 0x012A
#define META_PAINTREGION 0x012B
#define META_SELECTCLIPREGION 0x012C
#define META_SELECTOBJECT 0x012D
#define META_SETTEXTALIGN 0x012E
#define META_CHORD 0x0830
#define META_SETMAPPERFLAGS 0x0231
#define META_EXTTEXTOUT 0x0A32
#define META_SETDIBTODEV 0x0D33
#define META_POLYPOLYGON 0x0538
#define META_DIBBITBLT 0x0940
#define META_DIBSTRETCHBLT 0x0B41
#define META_DELETEOBJECT 0x01F0
#define META_CREATEPALETTE 0x00F7
#define META_CREATEPENINDIRECT 0x02FA
#define META_CREATEFONTINDIRECT 0x02FB
#define META_CREATEBRUSHINDIRECT 0x02FC
#define META_CREATEREGION 0x06FF

// The header every metafile starts with (sizes in 16-bit words).
#pragma pack(push, 1)
typedef struct tagMETAHEADER {
    WORD mtType;  // 1: in memory, 2: on disk
    WORD mtHeaderSize;
    WORD mtVersion;
    DWORD mtSize;
    WORD mtNoObjects;
    DWORD mtMaxRecord;
    WORD mtNoParameters;
} METAHEADER, *LPMETAHEADER;

typedef struct tagMETARECORD {
    DWORD rdSize;  // in words, this header included
    WORD rdFunction;
    WORD rdParm[1];
} METARECORD, *LPMETARECORD;
#pragma pack(pop)

// lpFilename NULL records into memory, otherwise into that file.
HDC CreateMetaFile(LPCSTR lpFilename);
HMETAFILE CloseMetaFile(HDC hDC);
BOOL DeleteMetaFile(HMETAFILE hMF);
BOOL PlayMetaFile(HDC hDC, HMETAFILE hMF);
HMETAFILE GetMetaFile(LPCSTR lpFilename);
HMETAFILE CopyMetaFile(HMETAFILE hMF, LPCSTR lpFilename);
// The metafile's bytes as a global block (the handle is then invalid), and
// a metafile made from such a block (which it takes over).
HGLOBAL GetMetaFileBits(HMETAFILE hMF);
HMETAFILE SetMetaFileBits(HGLOBAL hMem);
