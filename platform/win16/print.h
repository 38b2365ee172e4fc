// Printing, printer drivers and font enumeration: the device-context calls
// of printers and plotters (CreateDC, Escape, EnumFonts), the driver modules
// (LoadLibrary, GetProcAddress, FreeLibrary) and their device-mode block.
// Included by platform/win16.h, whose types it uses: include that header,
// not this one.
#pragma once

// ---------------------------------------------------------------------------
// Device modes: the settings a driver keeps for one device (paper,
// orientation, resolution, duplex). CreateDC takes one as initialisation
// data; NULL means the device's own saved settings.
// ---------------------------------------------------------------------------
#define CCHDEVICENAME 32
#pragma pack(push, 1)
typedef struct tagDEVMODE {
    char dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    INT16 dmOrientation;
    INT16 dmPaperSize;
    INT16 dmPaperLength;  // 0.1 mm
    INT16 dmPaperWidth;   // 0.1 mm
    INT16 dmScale;
    INT16 dmCopies;
    INT16 dmDefaultSource;
    INT16 dmPrintQuality;  // dots per inch, or one of DMRES_*
    INT16 dmColor;
    INT16 dmDuplex;
} DEVMODE, *LPDEVMODE, *PDEVMODE, *NPDEVMODE;
#pragma pack(pop)

#define DM_SPECVERSION 0x0300

// dmFields
#define DM_ORIENTATION 0x0001L
#define DM_PAPERSIZE 0x0002L
#define DM_PAPERLENGTH 0x0004L
#define DM_PAPERWIDTH 0x0008L
#define DM_SCALE 0x0010L
#define DM_COPIES 0x0100L
#define DM_DEFAULTSOURCE 0x0200L
#define DM_PRINTQUALITY 0x0400L
#define DM_COLOR 0x0800L
#define DM_DUPLEX 0x1000L

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11

#define DMRES_DRAFT (-1)
#define DMRES_LOW (-2)
#define DMRES_MEDIUM (-3)
#define DMRES_HIGH (-4)

#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

#define DMDUP_SIMPLEX 1
#define DMDUP_VERTICAL 2
#define DMDUP_HORIZONTAL 3

// ExtDeviceMode's wMode bits
#define DM_UPDATE 1
#define DM_COPY 2
#define DM_PROMPT 4
#define DM_MODIFY 8
#define DM_IN_BUFFER DM_MODIFY
#define DM_IN_PROMPT DM_PROMPT
#define DM_OUT_BUFFER DM_COPY
#define DM_OUT_DEFAULT DM_UPDATE

// ---------------------------------------------------------------------------
// Printer and plotter device contexts
// ---------------------------------------------------------------------------
// lpszDriver: the driver module without ".DRV"; lpszDevice: the device name
// of the [devices] section of WIN.INI; lpszOutput: its port ("FILE:", a
// path, ...). Returns 0 when the device cannot be opened. DeleteDC ends it.
HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const DEVMODE* lpInitData);
// An information context: GetDeviceCaps, fonts and metrics, no output.
HDC CreateIC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const DEVMODE* lpInitData);

// ---------------------------------------------------------------------------
// Printer escapes
// ---------------------------------------------------------------------------
#define NEWFRAME 1
#define ABORTDOC 2
#define NEXTBAND 3
#define SETCOLORTABLE 4
#define GETCOLORTABLE 5
#define FLUSHOUTPUT 6
#define DRAFTMODE 7
#define QUERYESCSUPPORT 8
#define SETABORTPROC 9
#define STARTDOC 10
#define ENDDOC 11
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13
#define GETSCALINGFACTOR 14

// Escape results below 0. As 16-bit values they all carry SP_NOTREPORTED;
// a failure the system has already shown to the user has that bit clear.
#define SP_NOTREPORTED 0x4000
#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)
#define SP_OUTOFMEMORY (-5)

// The abort procedure (SETABORTPROC, lpInData = the procedure or its
// MakeProcInstance token). Called between pages and while a page is sent;
// nCode is 0 or SP_OUTOFDISK. Returning FALSE ends the job.
typedef BOOL (*ABORTPROCTYPE)(HDC hPrDC, int nCode);

// STARTDOC: nCount = the length of the document name, lpInData = the name.
// NEWFRAME ends the page, ENDDOC the document, ABORTDOC drops it.
// QUERYESCSUPPORT: lpInData points to the escape number (int16).
// GETPHYSPAGESIZE, GETPRINTINGOFFSET: lpOutData points to a POINT (device units).
// Results: > 0 success, 0 escape not supported, < 0 one of the SP_ codes.
int Escape(HDC hDC, int nEscape, int nCount, LPCSTR lpInData, LPVOID lpOutData);

// ---------------------------------------------------------------------------
// Font enumeration
// ---------------------------------------------------------------------------
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002

// The callback of EnumFonts: one call per font (lpFaceName NULL: one font of
// every typeface; otherwise every size and style of that typeface). Sizes
// are in the DC's logical units. Return nonzero to go on; EnumFonts returns
// the last value the callback returned.
typedef int (*FONTENUMPROC)(LPLOGFONT lpLogFont, LPTEXTMETRIC lpTextMetric, int nFontType, LPSTR lpData);
int EnumFonts(HDC hDC, LPCSTR lpFaceName, FARPROC lpFontFunc, LPSTR lpData);

// ---------------------------------------------------------------------------
// Driver modules. Each device's driver is a built-in module named as in
// WIN.INI; LoadLibrary("NAME.DRV") finds it. Handles below 32 are errors.
// ---------------------------------------------------------------------------
HINSTANCE LoadLibrary(LPCSTR lpLibFileName);
void FreeLibrary(HINSTANCE hLibModule);
FARPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpProcName);

// A driver's "DEVICEMODE" entry: its setup dialog for the device on the
// port, owned by hWnd. The choice is kept for the device and applied at
// CreateDC. Returns IDOK (1) when the user confirmed, 0 for Cancel.
typedef int (*DEVICEMODEPROC)(HWND hWnd, HINSTANCE hDriver, LPSTR lpszDevice, LPSTR lpszPort);

// A driver's "EXTDEVICEMODE" entry. wMode 0 returns the size of the block;
// otherwise DM_IN_BUFFER merges lpdmInput, DM_IN_PROMPT shows the setup
// dialog, DM_OUT_BUFFER copies the result to lpdmOutput, DM_OUT_DEFAULT keeps
// it for the device. Returns IDOK or IDCANCEL, or < 0 on failure.
typedef int (*LPFNDEVMODE)(HWND hWnd, HINSTANCE hDriver, LPDEVMODE lpdmOutput, LPSTR lpszDevice, LPSTR lpszPort,
                           LPDEVMODE lpdmInput, LPSTR lpszProfile, WORD wMode);
