// GDI: colours, device contexts and mapping, device capabilities, fonts and
// text, objects (pens, brushes, fonts, bitmaps), drawing.
#pragma once

#include "platform/win16/types.h"

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
// These undo RGB, which packs red into the low byte, green into the next and blue above it. RGB(1,
// 2, 3) is 0x00030201: the BYTE cast keeps 1, the WORD cast and shift by 8 give 2, the shift by 16
// gives 3. The casts also drop anything in the top byte.
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

// ---------------------------------------------------------------------------
// Device contexts and mapping
// ---------------------------------------------------------------------------
#define MM_TEXT 1
// From here to MM_TWIPS a logical unit has a fixed physical size (0.1 mm, 0.01 mm, 0.01 inch,
// 0.001 inch, 1/1440 inch) and y grows upwards, so moving down the page takes negative y. MM_TEXT
// counts device pixels with y growing downwards.
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
// The two modes whose scale comes from the window and viewport extents. MM_ISOTROPIC shrinks one
// viewport extent to keep both axes at the same scale, so the window extent has to be set before
// the viewport extent.
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// Each code is 1 plus a four-bit truth table, where the bit at index 2 * pen + destination holds
// the result. R2_COPYPEN is 13, so its table is 12 (binary 1100): the result is 1 exactly where
// the pen is 1.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
// Drawing the same figure twice with this mode restores the pixels, which suits drag outlines;
// both passes need identical coordinates and the same pen.
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

#define TRANSPARENT 1
#define OPAQUE 2

// A DC from GetDC goes back through ReleaseDC, while one from CreateCompatibleDC ends with
// DeleteDC; the two are not interchangeable.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
HDC CreateCompatibleDC(HDC hDC);
BOOL DeleteDC(HDC hDC);
int SaveDC(HDC hDC);
// nSavedDC is either a level that SaveDC returned or -1 for the latest one. Going back to an
// earlier level discards those saved after it.
BOOL RestoreDC(HDC hDC, int nSavedDC);
int GetDeviceCaps(HDC hDC, int nIndex);
int SetMapMode(HDC hDC, int nMapMode);
int GetMapMode(HDC hDC);
// The DWORD results of this family pack two signed 16-bit values, x in the low word and y in the
// high word. An origin of (-1, 2) comes back as 0x0002FFFF, so each half must be cast to INT16 to
// keep its sign.
DWORD SetWindowOrg(HDC hDC, int x, int y);
DWORD GetWindowOrg(HDC hDC);
DWORD SetViewportOrg(HDC hDC, int x, int y);
DWORD GetViewportOrg(HDC hDC);
DWORD SetWindowExt(HDC hDC, int x, int y);
DWORD SetViewportExt(HDC hDC, int x, int y);
BOOL DPtoLP(HDC hDC, LPPOINT lpPoints, int nCount);
BOOL LPtoDP(HDC hDC, LPPOINT lpPoints, int nCount);
int SetROP2(HDC hDC, int nDrawMode);
int GetROP2(HDC hDC);
int SetBkMode(HDC hDC, int nBkMode);
int GetBkMode(HDC hDC);
COLORREF SetBkColor(HDC hDC, COLORREF crColor);
COLORREF GetBkColor(HDC hDC);
COLORREF SetTextColor(HDC hDC, COLORREF crColor);
COLORREF GetTextColor(HDC hDC);
UINT SetTextAlign(HDC hDC, UINT uFlags);
UINT GetTextAlign(HDC hDC);
COLORREF GetNearestColor(HDC hDC, COLORREF crColor);
// Clipping calls intersect with or cut from the present clip region, so they can only narrow it;
// SaveDC and RestoreDC, or SelectClipRgn with 0, widen it again.
int IntersectClipRect(HDC hDC, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hDC, int left, int top, int right, int bottom);
int SelectClipRgn(HDC hDC, HRGN hRgn);

// ---------------------------------------------------------------------------
// Device capabilities
// ---------------------------------------------------------------------------
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
// Colour depth is BITSPIXEL times PLANES: a device with 1 bit per pixel on 4 planes has 4 bits, or
// 16 colours. Reading only one of the two misjudges planar devices.
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
// Converts points to device units: 12 points at 96 per inch are 12 * 96 / 72 = 16 pixels.
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// Answers to the TECHNOLOGY query. They share the DT_ prefix with the DrawText flags below and
// overlap them in value (DT_RASDISPLAY and DT_CENTER are both 1), so the compiler cannot catch a
// mix-up.
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_RASCAMERA 3
#define DT_CHARSTREAM 4
#define DT_METAFILE 5
#define DT_DISPFILE 6

#define TC_OP_CHARACTER 0x0001
#define TC_OP_STROKE 0x0002
#define TC_CP_STROKE 0x0004
#define TC_CR_90 0x0008
#define TC_CR_ANY 0x0010
#define TC_SF_X_YINDEP 0x0020
#define TC_SA_DOUBLE 0x0040
#define TC_SA_INTEGER 0x0080
#define TC_SA_CONTIN 0x0100
#define TC_EA_DOUBLE 0x0200
#define TC_IA_ABLE 0x0400
#define TC_UA_ABLE 0x0800
#define TC_SO_ABLE 0x1000
#define TC_RA_ABLE 0x2000
#define TC_VA_ABLE 0x4000

#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008

// ---------------------------------------------------------------------------
// Fonts and text
// ---------------------------------------------------------------------------
#define LF_FACESIZE 32
#pragma pack(push, 1)
typedef struct tagLOGFONT {
    // Above 0 this asks for a cell height, below 0 for a character height (the cell without
    // internal leading), and 0 takes a default size.
    INT16 lfHeight;
    INT16 lfWidth;
    // In tenths of a degree, counterclockwise: 900 makes text run straight up.
    INT16 lfEscapement;
    INT16 lfOrientation;
    INT16 lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    // One pitch value ORed with one FF_ family, which sits in the high four bits: VARIABLE_PITCH |
    // FF_SWISS is 0x22.
    BYTE lfPitchAndFamily;
    // Holds at most 31 characters, as the terminator needs the last place.
    char lfFaceName[LF_FACESIZE];
} LOGFONT, *LPLOGFONT, *PLOGFONT, *NPLOGFONT;

// Packing matters here: eight INT16 fields and nine bytes put tmOverhang at the odd offset 25, and
// the record is 31 bytes long.
typedef struct tagTEXTMETRIC {
    // Ascent plus descent. The distance between lines also needs tmExternalLeading, which is not
    // part of it.
    INT16 tmHeight;
    INT16 tmAscent;
    INT16 tmDescent;
    INT16 tmInternalLeading;
    INT16 tmExternalLeading;
    INT16 tmAveCharWidth;
    INT16 tmMaxCharWidth;
    INT16 tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    // The lowest bit is set for a variable-pitch font, the reverse of what FIXED_PITCH (1)
    // suggests, so this field is not compared with the LOGFONT pitch values.
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    INT16 tmOverhang;
    INT16 tmDigitizedAspectX;
    INT16 tmDigitizedAspectY;
} TEXTMETRIC, *LPTEXTMETRIC, *PTEXTMETRIC, *NPTEXTMETRIC;

#pragma pack(pop)

// Pitch and family, weights, character sets
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Alignments are values within a mask, not single bits: TA_CENTER (6) contains TA_RIGHT (2), and
// TA_BASELINE (24) contains TA_BOTTOM (8). Test by masking with the larger value and comparing for
// equality.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
// Vertical placement with this or DT_BOTTOM takes effect only together with DT_SINGLELINE.
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
// With this flag the high byte of uFormat is the tab width, so flags from DT_NOCLIP up cannot be
// combined with it: a width of 4 is 0x0400, the same bit as DT_CALCRECT.
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
// Measures instead of drawing: the rectangle is adjusted to the text and nothing is painted.
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_INTERNAL 0x1000

BOOL TextOut(HDC hDC, int x, int y, LPCSTR lpString, int nCount);
int DrawText(HDC hDC, LPCSTR lpString, int nCount, LPRECT lpRect, UINT uFormat);
DWORD GetTextExtent(HDC hDC, LPCSTR lpString, int nCount);
BOOL GetTextMetrics(HDC hDC, LPTEXTMETRIC lpMetrics);
int GetTextFace(HDC hDC, int nCount, LPSTR lpFaceName);

// ---------------------------------------------------------------------------
// Objects: pens, brushes, fonts, bitmaps
// ---------------------------------------------------------------------------
#pragma pack(push, 1)
typedef struct tagLOGPEN {
    WORD lopnStyle;
    // Only x counts as the width; y is ignored.
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
    WORD lbStyle;
    COLORREF lbColor;
    INT16 lbHatch;
} LOGBRUSH, *LPLOGBRUSH;

typedef struct tagBITMAP {
    INT16 bmType;
    INT16 bmWidth;
    INT16 bmHeight;
    // Rows are padded to whole 16-bit words: a monochrome row of 17 pixels takes 4 bytes, not 3.
    INT16 bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    LPVOID bmBits;
} BITMAP, *LPBITMAP;
#pragma pack(pop)

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

// A width of 0 gives a line one pixel wide in whatever mapping mode.
HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
HPEN CreatePenIndirect(const LOGPEN* lpLogPen);
HBRUSH CreateSolidBrush(COLORREF crColor);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
HFONT CreateFontIndirect(const LOGFONT* lpLogFont);
HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight, BYTE fbItalic,
                 BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision, BYTE fbClipPrecision,
                 BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace);
// A new memory DC holds a monochrome bitmap, so passing it here gives a monochrome result; pass
// the screen's DC to get colour.
HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight);
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT cPlanes, UINT cBitsPerPel, const void* lpvBits);
HGDIOBJ GetStockObject(int fnObject);
// Returns the object it displaces. Keep that and select it back before deleting your own, since an
// object must not be deleted while a DC has it selected.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject);
BOOL DeleteObject(HGDIOBJ hObject);
int GetObject(HGDIOBJ hObject, int cbBuffer, LPVOID lpvObject);
BOOL UnrealizeObject(HGDIOBJ hObject);

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------
#define SRCCOPY 0x00CC0020L
// Bits 16 to 23 are a truth table built from pattern 0xF0, source 0xCC and destination 0xAA.
// SRCPAINT is 0xCC | 0xAA = 0xEE, SRCAND is 0xCC & 0xAA = 0x88.
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define SRCERASE 0x00440328L
#define NOTSRCCOPY 0x00330008L
#define NOTSRCERASE 0x001100A6L
#define MERGECOPY 0x00C000CAL
#define MERGEPAINT 0x00BB0226L
#define PATCOPY 0x00F00021L
// Despite its name this one also reads the source, so it does not suit PatBlt, which has none.
#define PATPAINT 0x00FB0A09L
#define PATINVERT 0x005A0049L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

DWORD MoveTo(HDC hDC, int x, int y);
DWORD GetCurrentPosition(HDC hDC);
// Draws up to but not including the end point, then makes that point the current position.
BOOL LineTo(HDC hDC, int x, int y);
BOOL Polyline(HDC hDC, const POINT* lpPoints, int nCount);
BOOL Polygon(HDC hDC, const POINT* lpPoints, int nCount);
BOOL Rectangle(HDC hDC, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hDC, int left, int top, int right, int bottom, int nWidth, int nHeight);
BOOL Ellipse(HDC hDC, int left, int top, int right, int bottom);
// The start and end points need not lie on the curve: only their direction from the centre counts,
// and the arc runs counterclockwise.
BOOL Arc(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Pie(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
DWORD SetPixel(HDC hDC, int x, int y, COLORREF crColor);
DWORD GetPixel(HDC hDC, int x, int y);
// Draws nothing itself: it hands each point of the line, without the last, to the callback along
// with lpData.
void LineDDA(int xStart, int yStart, int xEnd, int yEnd, FARPROC lpLineFunc, LPSTR lpData);
BOOL PatBlt(HDC hDC, int x, int y, int nWidth, int nHeight, DWORD dwRop);
BOOL BitBlt(HDC hdcDest, int xDest, int yDest, int nWidth, int nHeight, HDC hdcSrc, int xSrc, int ySrc, DWORD dwRop);
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int nWidthDest, int nHeightDest, HDC hdcSrc, int xSrc, int ySrc,
                int nWidthSrc, int nHeightSrc, DWORD dwRop);
// The right and bottom edges are left out: a rectangle from 0 to 10 fills 0 to 9. The brush is
// passed in and need not be selected.
int FillRect(HDC hDC, const RECT* lpRect, HBRUSH hBrush);
int FrameRect(HDC hDC, const RECT* lpRect, HBRUSH hBrush);
void InvertRect(HDC hDC, const RECT* lpRect);
