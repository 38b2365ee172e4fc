// Converting charts from the command line, without a window.
//
//   orvane --export OUT.png|svg|pdf|wmf|flo|odg|fodg|dia|drawio [--zoom LEVEL] [--pages] CHART.FLO...
//   orvane --export-dir DIR --format png|svg|pdf|wmf|flo|odg|fodg|dia|drawio [--zoom LEVEL] [--pages] CHART.FLO...
//   orvane --thumbnail SIZE CHART.FLO OUT.png
//
// Each chart is read by the chart file reader and drawn shape by shape with
// DrawLogicalObject, as the window paints it: a PNG is the window's picture
// of the whole chart at a zoom level, on white; a PDF is the printout, one
// page per cell of the chart's page grid; an SVG is the PNG's drawing calls
// as vectors; a WMF is the whole chart recorded as Copy Wrap to Clipboard
// (Metafile) records the wrap, in the placeable form. A chart that cannot
// be read is named in the reader's own message (on stderr) and the others
// are converted anyway.
#include "output/export.h"
#include "output/editable.h"
#include "output/info.h"
#include "output/jobs.h"
#include "output/output.h"

#include "edit/edit.h"
#include "model/chart.h"
#include "model/chartfile.h"
#include "model/diagnostic.h"
#include "model/printparms.h"
#include "model/toggles.h"
#include "output/printparms.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifndef ORVANE_VERSION
#define ORVANE_VERSION "0"
#endif
#ifndef ORVANE_REVISION
#define ORVANE_REVISION "0"
#endif

// The largest picture written, in pixels (about 125 MB of memory with its
// grey copy): a whole chart of the largest store at level 9 fits.
#define MAXEXPORTPIXELS 25000000L
// A thumbnail is drawn at most this many times its size across and down,
// and in at most this many pixels (8 MB), then averaged down.
#define MAXTHUMBNAILFACTOR 8
#define MAXTHUMBNAILPIXELS 2000000L
// The empty margin around the chart in a picture, in grid units.
#define EXPORTMARGIN 1

static const char szUsage[] =
    "Usage: orvane [CHART.FLO]\n"
    "       orvane --export OUT.png|svg|pdf|wmf|flo|odg|fodg|dia|drawio [--zoom LEVEL] [--pages]\n"
    "                     [--jobs N] CHART.FLO...\n"
    "       orvane --export-dir DIR --format png|svg|pdf|wmf|flo|odg|fodg|dia|drawio [--zoom LEVEL]\n"
    "                     [--pages] [--jobs N] CHART.FLO...\n"
    "       orvane --thumbnail SIZE CHART.FLO OUT.png\n"
    "       orvane --info CHART.FLO...\n"
    "       orvane -h | --help | --version\n"
    "\n"
    "Converts chart files without opening a window.\n"
    "  --export OUT      write the chart to OUT; its extension chooses the format. With\n"
    "                    several charts, each is written to OUT with the chart's name\n"
    "                    added (OUT-NAME.png).\n"
    "  --export-dir DIR  write each chart to DIR/NAME.FORMAT (DIR is made if need be)\n"
    "  --format FORMAT   png, svg, pdf, wmf (a metafile at the print scale), flo (the\n"
    "                    chart saved again), or for other editors odg, fodg\n"
    "                    (LibreOffice Draw), dia (Dia), drawio (draw.io)\n"
    "  --zoom LEVEL      magnification of png and svg, 5 (smallest) to 11; 9 is 96 dpi\n"
    "                    and the default\n"
    "  --pages           png and svg: one picture per page of the chart's page grid\n"
    "                    (OUT-1.png, OUT-2.png, ...); pdf always has them\n"
    "  --jobs N          convert N charts at once, in N worker processes\n"
    "                    (default: one per processor)\n"
    "  --thumbnail SIZE  a PNG preview no larger than SIZE x SIZE pixels\n"
    "  --info            print what each chart holds as JSON\n"
    "  -h, --help        this text\n"
    "  --version         the program's version\n"
    "  --                the words after it are chart files, even those starting with -\n"
    "Exit status: 0 all converted, 1 some charts failed, 2 usage error.\n";

enum ExportFormat {
    FORMAT_NONE,
    FORMAT_PNG,
    FORMAT_SVG,
    FORMAT_PDF,
    FORMAT_FLO,
    FORMAT_WMF,
    FORMAT_ODG,
    FORMAT_FODG,
    FORMAT_DIA,
    FORMAT_DRAWIO
};

// --- the command line ---------------------------------------------------

// Splits a command line into words; a word in double quotes may hold
// spaces, and \" in it stands for a quote.
static std::vector<std::string> SplitCommandLine(LPCSTR lpszCmdLine) {
    std::vector<std::string> words;
    const char* p = lpszCmdLine;
    while (*p) {
        while (*p == ' ' || *p == '\t') p++;
        if (!*p) break;
        std::string word;
        BOOL bQuoted = FALSE;
        while (*p && (bQuoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '\\' && p[1] == '"') {
                word += '"';
                p += 2;
            } else if (*p == '"') {
                bQuoted = !bQuoted;
                p++;
            } else
                word += *p++;
        }
        words.push_back(word);
    }
    return words;
}

static ExportFormat FormatFromName(const std::string& name) {
    std::string lower;
    for (char c : name) lower += (char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "png") return FORMAT_PNG;
    if (lower == "svg") return FORMAT_SVG;
    if (lower == "pdf") return FORMAT_PDF;
    if (lower == "flo") return FORMAT_FLO;
    if (lower == "wmf") return FORMAT_WMF;
    if (lower == "odg") return FORMAT_ODG;
    if (lower == "fodg") return FORMAT_FODG;
    if (lower == "dia") return FORMAT_DIA;
    if (lower == "drawio") return FORMAT_DRAWIO;
    return FORMAT_NONE;
}

static std::string Extension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot + 1);
}

// The file name without its folder and extension.
static std::string Stem(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// OUT.ext with a suffix added before the extension: OUT-suffix.ext.
static std::string WithSuffix(const std::string& path, const std::string& suffix) {
    std::string ext = Extension(path);
    std::string base = ext.empty() ? path : path.substr(0, path.size() - ext.size() - 1);
    return base + "-" + suffix + (ext.empty() ? "" : "." + ext);
}

static int UsageError(LPCSTR lpszText) {
    fprintf(stderr, "orvane: %s\n", lpszText);
    fputs("Try 'orvane --help'.\n", stderr);
    return EXPORT_USAGE;
}

static BOOL ParseNumber(const std::string& text, int nMin, int nMax, int* lpnValue) {
    if (text.empty() || text.size() > 6) return FALSE;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return FALSE;
        n = n * 10 + (c - '0');
    }
    if (n < nMin || n > nMax) return FALSE;
    *lpnValue = n;
    return TRUE;
}

BOOL IsConsoleCommandLine(LPCSTR lpszCmdLine) {
    if (lpszCmdLine == NULL) return FALSE;
    while (*lpszCmdLine == ' ' || *lpszCmdLine == '"') lpszCmdLine++;
    // Any option, long or short; a lone "-" is a file name.
    return lpszCmdLine[0] == '-' && lpszCmdLine[1] != '\0' && lpszCmdLine[1] != ' ' && lpszCmdLine[1] != '"';
}

// --- what the system says -----------------------------------------------

static void SystemError(const std::string& name, int nErrno) {
    fprintf(stderr, "%s: %s: %s\n", szAppName, name.c_str(), strerror(nErrno));
}

// The folder a file is written into ("." for a bare name).
static std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A chart that cannot be opened for reading is named with the reason.
// Looked at without opening it: a pipe would hold the conversion in open().
static BOOL ChartReadable(const std::string& chart) {
    struct stat st;
    int nErrno = 0;
    if (stat(chart.c_str(), &st) != 0)
        nErrno = errno;
    else if (S_ISDIR(st.st_mode))
        nErrno = EISDIR;
    else if (!S_ISREG(st.st_mode)) {
        fprintf(stderr, "%s: %s: not a regular file\n", szAppName, chart.c_str());
        return FALSE;
    } else if (access(chart.c_str(), R_OK) != 0)
        nErrno = errno;
    if (nErrno == 0) return TRUE;
    SystemError(chart, nErrno);
    return FALSE;
}

// The folder the output goes into: made with its parents when asked for,
// and writable; otherwise the reason is told.
static BOOL OutputFolderReady(const std::string& folder, BOOL bMake) {
    if (bMake) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            SystemError(folder, ec.value());
            return FALSE;
        }
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        SystemError(folder, errno);
        return FALSE;
    }
    return TRUE;
}

// The system's reason for a write that failed after the folder was found
// ready, when the failing call left one that concerns writing.
static void TellWriteReason(const std::string& out, int nErrno) {
    switch (nErrno) {
        case EACCES:
        case EPERM:
        case ENOSPC:
        case EDQUOT:
        case EROFS:
        case EIO:
        case EFBIG:
        case EISDIR:
        case ENAMETOOLONG: SystemError(out, nErrno); break;
        default: break;
    }
}

// --- reading --------------------------------------------------------------

// The settings a chart file may not bring (version 1 has no parameter
// blocks) are put back to the start-up values before each chart.
static BOOL PrepareStore(void) {
    // The store is made once; a program that has one keeps it.
    if (hObjects == 0 && !InitListMemory(0)) return FALSE;
    InitSavedParms();
    ClearOutputDevice();
    ResetOutputFonts();
    ptPageSize.x = ptPageSize.y = 0;
    xPrintCell = 0;
    bAutoArrows = 1;
    bFreeze = 0;
    bShowGrid = 0;
    bGuidelines = 0;
    bErrorMessages = 1;
    bShowCenter = 1;
    nPageBoundary = 0;
    return ClearOurFileData(0);
}

// A chart named on the command line: any path the system takes, of any
// length (OpenFile's record holds 128 characters, a limit of the dialogs).
static int OpenChartForExport(LPCSTR lpszPath) {
    if (lpszPath[0] == '\0') return HFILE_ERROR;
    return _lopen(lpszPath, OF_READ);
}

BOOL LoadChartForExport(LPCSTR lpszPath) {
    if (!PrepareStore()) {
        ShowFileNoMemory(0);
        return FALSE;
    }
    int iFileHandle = OpenChartForExport(lpszPath);
    if (iFileHandle == HFILE_ERROR) {
        char szText[MAXMESSAGESIZE];
        wsprintf(szText, "Cannot open: %s", lpszPath);
        MessageBox(0, szText, szAppName, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    char szName[FILENAMESIZE];
    int n = 0;
    while (lpszPath[n] && n < (int)sizeof(szName) - 1) {
        szName[n] = lpszPath[n];
        n++;
    }
    szName[n] = '\0';
    BOOL bRead = ReadObjects(0, iFileHandle, szName);
    if (bRead) bRead = ReadData(0, iFileHandle, szName);
    _lclose(iFileHandle);
    return bRead;
}

// --- the chart's extent and the page grid ---------------------------------

// The chart's extent in grid units, as the window and the printout measure
// it (GetChartExtent); FALSE for a chart without objects.
static BOOL ChartExtent(LPRECT lpExtent) {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        SetRect(lpExtent, -1, 1, 1, -1);
        return FALSE;
    }
    BOOL bAny = GetChartExtent(lpObjects, CurHeader.NumberOfObjects, lpExtent);
    GlobalUnlock(hObjects);
    return bAny;
}

// A layout the chart brings is one a real device could have reported: a
// page of at least an inch each way and a print scale of at least 1. A
// chart without one (all zero) takes the device's.
static BOOL StoredLayoutPrintable(LPCSTR lpszOut) {
    if (xPrintCell == 0 && ptPageSize.x == 0 && ptPageSize.y == 0) return TRUE;
    if (xPrintCell >= 1 && ptPageSize.x >= 100 && ptPageSize.y <= -100) return TRUE;
    std::string text = std::string(lpszOut) + ": the chart's page size or print scale is not one a printer has.";
    MessageBox(0, text.c_str(), szAppName, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

// No more pages than a print would make without asking.
static BOOL PageCountAllowed(LPCSTR lpszOut, INT16 nAcross, INT16 nDown) {
    long lPages = (long)nAcross * nDown;
    if (lPages <= MAXPRINTPAGES) return TRUE;
    std::string text = std::string(lpszOut) + ": the chart covers " + std::to_string(lPages) +
                       " pages, more than the " + std::to_string(MAXPRINTPAGES) + " made at once.";
    MessageBox(0, text.c_str(), szAppName, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL GetChartExtent(LPRECT lpExtent) { return ChartExtent(lpExtent); }

// The page grid of the chart in the store on a printer DC in MM_LOENGLISH.
static void ExportPageGrid(HDC hPrDC, INT16* lpnAcross, INT16* lpnDown, INT16* lpnCell, LPPOINT lpptPage) {
    INT16 nCell = xPrintCell;
    POINT ptPage = ptPageSize;
    // The chart's own layout when it brings one, else the device's.
    if (nCell <= 0 || ptPage.x <= 0 || ptPage.y >= 0) {
        HFONT hFont = CreateFontIndirect(&lf1XFont);
        HFONT hOldFont = (HFONT)SelectObject(hPrDC, hFont);
        TEXTMETRIC tm;
        GetTextMetrics(hPrDC, &tm);
        SelectObject(hPrDC, hOldFont);
        DeleteObject(hFont);
        nCell = CellSizeFromFont(tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading);
        if (nCell <= 0) nCell = 10;
        ptPage.x = (INT16)GetDeviceCaps(hPrDC, HORZRES);
        ptPage.y = (INT16)GetDeviceCaps(hPrDC, VERTRES);
        DPtoLP(hPrDC, &ptPage, 1);
    }
    RECT rc;
    ChartExtent(&rc);
    RectFromGrid(&rc, nCell);
    INT16 nWidth = (INT16)(rc.right - rc.left), nHeight = (INT16)(rc.top - rc.bottom);
    INT16 nPageHeight = (INT16)-ptPage.y;
    // As the printout counts them; none on a device without a page size.
    *lpnAcross = PagesFor(nWidth, ptPage.x);
    *lpnDown = PagesFor(nHeight, nPageHeight);
    *lpnCell = nCell;
    *lpptPage = ptPage;
}

HDC CreatePageGridDC(LPCSTR lpszPort, INT16* lpnAcross, INT16* lpnDown, INT16* lpnCell, LPPOINT lpptPage) {
    HDC hPrDC = CreateDC("PDF", "PDF", lpszPort, NULL);
    if (hPrDC == 0) return 0;
    SetMapMode(hPrDC, MM_LOENGLISH);
    ExportPageGrid(hPrDC, lpnAcross, lpnDown, lpnCell, lpptPage);
    return hPrDC;
}

static void ShowNoPageSize(LPCSTR lpszOut) {
    char szText[MAXMESSAGESIZE];
    wsprintf(szText, "%s: the output device reports no page size.", lpszOut);
    MessageBox(0, szText, szAppName, MB_OK | MB_ICONEXCLAMATION);
}

// --- drawing --------------------------------------------------------------

// The size of the picture of the whole chart at a zoom level, and the
// chart's rectangle it shows (the extent with a margin), whose top-left
// corner is the picture's view origin.
static void PictureSize(int nLevel, HDC hDC, LPRECT lprcChart, int* lpnWidth, int* lpnHeight) {
    FontNumber = PrevFontNumber = (INT16)nLevel;
    SetMapMode(hDC, MM_LOENGLISH);
    ChangeFonts(0, hDC);
    RestoreScreenFont(hDC);

    RECT rc;
    ChartExtent(&rc);
    InflateRect(&rc, EXPORTMARGIN, -EXPORTMARGIN);
    RectFromGrid(&rc, xCell);
    *lprcChart = rc;
    POINT pt = {(INT16)(rc.right - rc.left), (INT16)(rc.bottom - rc.top)};
    LPtoDP(hDC, &pt, 1);
    *lpnWidth = pt.x > 0 ? pt.x : 1;
    *lpnHeight = pt.y > 0 ? pt.y : 1;
}

static BOOL PictureGeometry(int nLevel, HDC hDC, LPRECT lprcChart, int* lpnWidth, int* lpnHeight) {
    PictureSize(nLevel, hDC, lprcChart, lpnWidth, lpnHeight);
    if ((long)*lpnWidth * *lpnHeight > MAXEXPORTPIXELS || *lpnWidth > 32000 || *lpnHeight > 32000) {
        MessageBox(0, "The chart is too large to be drawn at this magnification.", szAppName,
                   MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

// The window's paint onto hDC: the screen font of the level, the colours and
// modes of PaintWindow, every object of lpRect with the view origin at
// (xOrg, yOrg).
static void PaintChart(HDC hDC, LPRECT lpRect, int xOrg, int yOrg) {
    SetMapMode(hDC, MM_LOENGLISH);
    SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(hDC, TRANSPARENT);
    SelectObject(hDC, GetStockObject(NULL_BRUSH));
    // The cell is the level's, whatever size the DC draws the picture at.
    INT16 xLevelCell = xCell, yLevelCell = yCell;
    ChangeFonts(0, hDC);
    xCell = xLevelCell;
    yCell = yLevelCell;
    xOrigin = (INT16)xOrg;
    yOrigin = (INT16)yOrg;
    BOOL bLargeView = FontNumber > 7;
    BOOL bShowText = bDrawText == 1 && FontNumber > 7;
    if (bShowCenter) {
        MoveTo(hDC, -xOrigin, -yOrigin - 20);
        LineTo(hDC, -xOrigin, -yOrigin + 20);
        MoveTo(hDC, -xOrigin - 20, -yOrigin);
        LineTo(hDC, -xOrigin + 20, -yOrigin);
    }
    RECT rcUpdate = *lpRect;
    InflateRect(&rcUpdate, xCell / 2, -(xCell / 2));
    DrawChartRegion(0, hDC, &rcUpdate, xOrigin, yOrigin, xCell, bShowText, bLargeView, FALSE, FALSE);
    RestoreScreenFont(hDC);
}

// The pixels of a picture drawn at a time (four bytes each): bands of about
// twelve megabytes whatever the width, at least 64 rows.
#define EXPORTBANDPIXELS (3L * 1024 * 1024)

typedef struct tagBANDPAINT {
    HDC hDC;
    int nWidth;
    LPRECT lpRect;
    int xOrg, yOrg;
} BANDPAINT;

// The picture's rows from nTop on, drawn into the first rows of the band's
// bitmap: the device moved up by nTop, each band from the same fresh state.
static BOOL PaintBand(int nTop, int nRows, void* lpData) {
    const BANDPAINT* lpBand = (const BANDPAINT*)lpData;
    int nSaved = SaveDC(lpBand->hDC);
    PatBlt(lpBand->hDC, 0, 0, lpBand->nWidth, nRows, WHITENESS);
    SetViewportOrg(lpBand->hDC, 0, -nTop);
    PaintChart(lpBand->hDC, lpBand->lpRect, lpBand->xOrg, lpBand->yOrg);
    RestoreDC(lpBand->hDC, nSaved);
    return TRUE;
}

// A memory DC with a new nWidth x nHeight bitmap selected (*lphOldBitmap
// is what it had); 0 after the message when there is no memory for them.
static HDC CreatePictureDC(int nWidth, int nHeight, HBITMAP* lphBitmap, HBITMAP* lphOldBitmap) {
    HDC hDC = CreateCompatibleDC(0);
    *lphBitmap = hDC ? CreateBitmap(nWidth, nHeight, 1, 24, NULL) : 0;
    if (*lphBitmap == 0) {
        if (hDC) DeleteDC(hDC);
        ShowFileNoMemory(0);
        return 0;
    }
    *lphOldBitmap = (HBITMAP)SelectObject(hDC, *lphBitmap);
    return hDC;
}

// One picture: nWidth x nHeight pixels showing lpRect of the chart with the
// view origin at (xOrg, yOrg), written as a PNG or an SVG file.
static BOOL WritePicture(LPCSTR lpszOut, BOOL bSvg, int nWidth, int nHeight, LPRECT lpRect, int xOrg, int yOrg) {
    if (bSvg) {
        HDC hDC = platform::CreateSvgDC(lpszOut, nWidth, nHeight);
        if (hDC == 0) {
            ShowWriteError(0, lpszOut);
            return FALSE;
        }
        PatBlt(hDC, 0, 0, nWidth, nHeight, WHITENESS);
        PaintChart(hDC, lpRect, xOrg, yOrg);
        if (!platform::CloseSvgDC(hDC)) {
            ShowWriteError(0, lpszOut);
            return FALSE;
        }
        return TRUE;
    }
    // The picture is drawn and written a band of rows at a time, the bands
    // of one height (up to an eighth more than the usual rows: a last band
    // of a few rows would cost a whole drawing of the chart).
    const long lBandRows = std::max(64L, EXPORTBANDPIXELS / nWidth), lMostRows = lBandRows + lBandRows / 8;
    const long lBands = (nHeight + lMostRows - 1) / lMostRows;
    const int nRows = (int)((nHeight + lBands - 1) / lBands);
    HBITMAP hBitmap, hOldBitmap;
    HDC hDC = CreatePictureDC(nWidth, nRows, &hBitmap, &hOldBitmap);
    if (hDC == 0) return FALSE;
    BANDPAINT Band = {hDC, nWidth, lpRect, xOrg, yOrg};
    const BOOL bSaved = platform::SavePngInBands(hBitmap, lpszOut, nHeight, PaintBand, &Band);
    SelectObject(hDC, hOldBitmap);
    DeleteDC(hDC);
    DeleteObject(hBitmap);
    if (!bSaved) ShowWriteError(0, lpszOut);
    return bSaved;
}

static BOOL ExportChartPicture(LPCSTR lpszOut, BOOL bSvg, int nLevel) {
    HDC hInfoDC = CreateCompatibleDC(0);
    if (hInfoDC == 0) {
        ShowFileNoMemory(0);
        return FALSE;
    }
    RECT rcChart;
    int nWidth, nHeight;
    BOOL bFits = PictureGeometry(nLevel, hInfoDC, &rcChart, &nWidth, &nHeight);
    DeleteDC(hInfoDC);
    if (!bFits) return FALSE;
    return WritePicture(lpszOut, bSvg, nWidth, nHeight, &rcChart, rcChart.left, rcChart.top);
}

BOOL ExportChartBitmap(LPCSTR lpszOut, int nLevel) { return ExportChartPicture(lpszOut, FALSE, nLevel); }

BOOL ExportChartSvg(LPCSTR lpszOut, int nLevel) { return ExportChartPicture(lpszOut, TRUE, nLevel); }

// The size a picture of nWidth x nHeight pixels is shown at in a square of
// nSize: the same size when it fits, else scaled down keeping its
// proportions (the shorter side truncated, at least one pixel).
static void FitThumbnail(int nSize, int nWidth, int nHeight, int* lpnWidth, int* lpnHeight) {
    *lpnWidth = nWidth;
    *lpnHeight = nHeight;
    if (nWidth <= nSize && nHeight <= nSize) return;
    long lWidth = (long)nSize * nWidth / nHeight;
    if (lWidth <= nSize) {
        *lpnWidth = (int)lWidth;
        *lpnHeight = nSize;
    } else {
        *lpnWidth = nSize;
        *lpnHeight = (int)((long)nSize * nHeight / nWidth);
    }
    if (*lpnWidth < 1) *lpnWidth = 1;
    if (*lpnHeight < 1) *lpnHeight = 1;
}

BOOL ExportChartThumbnail(LPCSTR lpszOut, int nSize) {
    // The level-9 picture's geometry, however large: only the thumbnail's
    // own pixels are ever made, drawn by a DC that maps the whole picture
    // onto them.
    HDC hInfoDC = CreateCompatibleDC(0);
    if (hInfoDC == 0) {
        ShowFileNoMemory(0);
        return FALSE;
    }
    RECT rcChart;
    int nWidth, nHeight, nThumbWidth, nThumbHeight;
    PictureSize(9, hInfoDC, &rcChart, &nWidth, &nHeight);
    DeleteDC(hInfoDC);
    FitThumbnail(nSize, nWidth, nHeight, &nThumbWidth, &nThumbHeight);
    // Drawn a few times larger and averaged down, so that thin lines and
    // small text come out as light as in the picture scaled down; the
    // factor is bounded by the pixels it costs.
    int nFactor = 1;
    while (nFactor < MAXTHUMBNAILFACTOR && (long)(nFactor + 1) * nThumbWidth <= nWidth &&
           (long)(nFactor + 1) * nThumbHeight <= nHeight &&
           (long)(nFactor + 1) * (nFactor + 1) * nThumbWidth * nThumbHeight <= MAXTHUMBNAILPIXELS)
        nFactor++;
    int nDrawWidth = nFactor * nThumbWidth, nDrawHeight = nFactor * nThumbHeight;

    HBITMAP hBitmap, hOldBitmap;
    HDC hDC = CreatePictureDC(nDrawWidth, nDrawHeight, &hBitmap, &hOldBitmap);
    if (hDC == 0) return FALSE;
    platform::ScaleDC(hDC, nDrawWidth, nWidth, nDrawHeight, nHeight);
    PatBlt(hDC, 0, 0, nDrawWidth, nDrawHeight, WHITENESS);
    PaintChart(hDC, &rcChart, rcChart.left, rcChart.top);
    SelectObject(hDC, hOldBitmap);
    DeleteDC(hDC);
    BOOL bSaved = platform::SaveBitmapFileAt(hBitmap, lpszOut, nThumbWidth, nThumbHeight);
    DeleteObject(hBitmap);
    if (!bSaved) ShowWriteError(0, lpszOut);
    return bSaved;
}

// One picture per page of the chart's page grid, at the zoom level: the
// pages as the printout cuts them, scaled from the print scale to the
// level's cell; OUT-1, OUT-2, ... row by row.
static BOOL ExportChartPages(const std::string& out, BOOL bSvg, int nLevel) {
    if (!StoredLayoutPrintable(out.c_str())) return FALSE;
    INT16 nAcross, nDown, nCell;
    POINT ptPage;
    HDC hPrDC = CreatePageGridDC("FILE:", &nAcross, &nDown, &nCell, &ptPage);
    if (hPrDC == 0) {
        ShowWriteError(0, out.c_str());
        return FALSE;
    }
    DeleteDC(hPrDC);
    if (nAcross <= 0 || nDown <= 0) {
        ShowNoPageSize(out.c_str());
        return FALSE;
    }
    if (!PageCountAllowed(out.c_str(), nAcross, nDown)) return FALSE;

    HDC hInfoDC = CreateCompatibleDC(0);
    if (hInfoDC == 0) {
        ShowFileNoMemory(0);
        return FALSE;
    }
    FontNumber = PrevFontNumber = (INT16)nLevel;
    SetMapMode(hInfoDC, MM_LOENGLISH);
    ChangeFonts(0, hInfoDC);
    RestoreScreenFont(hInfoDC);
    int nPageWidth = (int)((long)ptPage.x * xCell / nCell), nPageHeight = (int)((long)-ptPage.y * xCell / nCell);
    POINT ptPixels = {(INT16)nPageWidth, (INT16)-nPageHeight};
    LPtoDP(hInfoDC, &ptPixels, 1);
    DeleteDC(hInfoDC);
    if (ptPixels.x <= 0 || ptPixels.y <= 0) {
        ShowNoPageSize(out.c_str());
        return FALSE;
    }

    RECT rcExtent;
    ChartExtent(&rcExtent);
    int x0 = rcExtent.left * xCell, y0 = rcExtent.top * xCell;
    int nPage = 0;
    for (int r = 0; r < nDown; r++) {
        for (int c = 0; c < nAcross; c++) {
            int x = x0 + c * nPageWidth, y = y0 - r * nPageHeight;
            RECT rcPage = {(INT16)(x - 1), (INT16)(y + 1), (INT16)(x + nPageWidth + 1), (INT16)(y - nPageHeight - 1)};
            std::string name = WithSuffix(out, std::to_string(++nPage));
            if (!WritePicture(name.c_str(), bSvg, ptPixels.x, ptPixels.y, &rcPage, x, y)) return FALSE;
        }
    }
    return TRUE;
}

// A page of the PDF: the printout's page, drawn with a transparent
// background and no fill.
static BOOL ExportPage(HWND hWnd, HDC hDC, int x, int y) {
    SetBkMode(hDC, TRANSPARENT);
    SelectObject(hDC, GetStockObject(NULL_BRUSH));
    return PrintPage(hWnd, hDC, x, y);
}

// The printout on the PDF printer: the page loop of File > Print, at the
// print scale of the chart's page grid, without an abort procedure.
BOOL ExportChartPdf(LPCSTR lpszOut) {
    if (!StoredLayoutPrintable(lpszOut)) return FALSE;
    INT16 nAcross, nDown, nCell;
    POINT ptPage;
    hPrinterDC = CreatePageGridDC(lpszOut, &nAcross, &nDown, &nCell, &ptPage);
    if (hPrinterDC == 0) {
        ShowWriteError(0, lpszOut);
        return FALSE;
    }
    if (nAcross <= 0 || nDown <= 0) {
        DeletePrinterDC(0);
        ShowNoPageSize(lpszOut);
        return FALSE;
    }
    if (!PageCountAllowed(lpszOut, nAcross, nDown)) {
        DeletePrinterDC(0);
        return FALSE;
    }
    xPrintCell = nCell;
    ptPageSize = ptPage;
    GetNewFontHandle(0, &lf1XFont);

    RECT rcExtent;
    ChartExtent(&rcExtent);
    // The output path is as long as the command line made it.
    std::string docName = std::string(szAppName) + " - " + lpszOut;
    PRINTJOB job = {docName.data(), NULL, rcExtent.left * nCell, rcExtent.top * nCell, nAcross, nDown, ptPage,
                    ExportPage,     FALSE};
    BOOL bResult = PrintPageGrid(0, hPrinterDC, &job);
    DeletePrinterDC(0);
    if (!bResult) ShowWriteError(0, lpszOut);
    return bResult;
}

// Writes a new file beside the target and puts it in its place once
// complete, as a chart is saved, so the chart read can be the one written
// and a failed write leaves the old file; lpfnWrite writes the contents.
static BOOL WriteReplacing(LPCSTR lpszOut, BOOL (*lpfnWrite)(int iFileHandle, void* lpContext), void* lpContext) {
    WORD nErrCode = 0;
    int iFileHandle = platform::CreateReplacement(lpszOut, &nErrCode);
    if (iFileHandle == HFILE_ERROR) {
        ShowWriteError(0, lpszOut);
        return FALSE;
    }
    BOOL bWritten = lpfnWrite(iFileHandle, lpContext);
    if (bWritten) bWritten = platform::CommitFile(iFileHandle);
    if (!bWritten) platform::DiscardReplacement(iFileHandle);
    if (bWritten) bWritten = platform::InstallReplacement(iFileHandle, lpszOut);
    if (bWritten && _lclose(iFileHandle) != 0) bWritten = FALSE;
    if (!bWritten) ShowWriteError(0, lpszOut);
    return bWritten;
}

static BOOL WriteChart(int iFileHandle, void* lpContext) {
    (void)lpContext;
    return WriteObjects(0, iFileHandle) && WriteData(0, iFileHandle);
}

BOOL ExportChartFile(LPCSTR lpszOut) {
    // The writers name the current file in their messages.
    int n = 0;
    while (lpszOut[n] && n < (int)sizeof(szFileName) - 1) {
        szFileName[n] = lpszOut[n];
        n++;
    }
    szFileName[n] = '\0';
    return WriteReplacing(lpszOut, WriteChart, NULL);
}

static BOOL WriteBlock(int iFileHandle, void* lpContext) {
    HGLOBAL hMem = *(HGLOBAL*)lpContext;
    DWORD dwSize = GlobalSize(hMem);
    LPSTR lpBits = (LPSTR)GlobalLock(hMem);
    if (lpBits == NULL) return FALSE;
    BOOL bWritten = _lwrite(iFileHandle, lpBits, (UINT)dwSize) == (UINT)dwSize;
    GlobalUnlock(hMem);
    return bWritten;
}

// The metafile of the whole chart, recorded at the print scale with the
// output fonts of the printer DC: the top-left corner of the chart's
// extent at the origin, the extent in logical units in *lpnWidth and
// *lpnHeight. 0 after a message.
static HMETAFILE RecordChartMetaFile(LPCSTR lpszOut, INT16* lpnWidth, INT16* lpnHeight) {
    INT16 nAcross, nDown, nCell;
    POINT ptPage;
    hPrinterDC = CreatePageGridDC("FILE:", &nAcross, &nDown, &nCell, &ptPage);
    if (hPrinterDC == 0) {
        ShowWriteError(0, lpszOut);
        return 0;
    }
    xPrintCell = nCell;
    RECT rc;
    ChartExtent(&rc);
    long lWidth = (long)(rc.right - rc.left) * nCell, lHeight = (long)(rc.top - rc.bottom) * nCell;
    if (lWidth > 32767 || lHeight > 32767) {
        DeletePrinterDC(0);
        MessageBox(0, "The chart is too large for a metafile at its print scale.", szAppName,
                   MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    GetNewFontHandle(0, &lf1XFont);
    if (hNewPrinterFont == 0) {
        DeletePrinterDC(0);
        ShowFileNoMemory(0);
        return 0;
    }
    hMetaDC = CreateMetaFile(NULL);
    if (hMetaDC == 0) {
        ReportDiagnostic(0, "hMetaDC=NULL\nCreateMetaFile\nExportChartMetaFile");
        DeletePrinterDC(0);
        ShowFileNoMemory(0);
        return 0;
    }
    BOOL bDrawn = DrawChartToMetaFile(0, hMetaDC, &rc);
    DeletePrinterDC(0);
    HMETAFILE hMF = CloseMetaFile(hMetaDC);
    hMetaDC = 0;
    if (!bDrawn || hMF == 0) {
        if (hMF) DeleteMetaFile(hMF);
        if (bDrawn) ShowFileNoMemory(0);
        return 0;
    }
    *lpnWidth = (INT16)lWidth;
    *lpnHeight = (INT16)lHeight;
    return hMF;
}

BOOL ExportChartMetaFile(LPCSTR lpszOut) {
    INT16 nWidth = 0, nHeight = 0;
    HMETAFILE hMF = RecordChartMetaFile(lpszOut, &nWidth, &nHeight);
    if (hMF == 0) return FALSE;
    HGLOBAL hBits = platform::PlaceableMetaFileBits(hMF, MM_LOENGLISH, nWidth, nHeight);
    DeleteMetaFile(hMF);
    if (hBits == 0) {
        ShowFileNoMemory(0);
        return FALSE;
    }
    BOOL bWritten = WriteReplacing(lpszOut, WriteBlock, &hBits);
    GlobalFree(hBits);
    return bWritten;
}

// --- the run --------------------------------------------------------------

static BOOL ExportOne(ExportFormat format, const std::string& out, int nLevel, BOOL bPages) {
    if (bPages && (format == FORMAT_PNG || format == FORMAT_SVG))
        return ExportChartPages(out, format == FORMAT_SVG, nLevel);
    switch (format) {
        case FORMAT_PNG: return ExportChartBitmap(out.c_str(), nLevel);
        case FORMAT_SVG: return ExportChartSvg(out.c_str(), nLevel);
        case FORMAT_PDF: return ExportChartPdf(out.c_str());
        case FORMAT_FLO: return ExportChartFile(out.c_str());
        case FORMAT_WMF: return ExportChartMetaFile(out.c_str());
        case FORMAT_ODG: return ExportChartOdg(out.c_str(), FALSE);
        case FORMAT_FODG: return ExportChartOdg(out.c_str(), TRUE);
        case FORMAT_DIA: return ExportChartDia(out.c_str());
        case FORMAT_DRAWIO: return ExportChartDrawio(out.c_str());
        default: return FALSE;
    }
}

// What each chart of a run becomes.
typedef struct tagRUNPARMS {
    const std::vector<CONVERSION>* lpList;
    ExportFormat format;
    int nLevel;
    BOOL bPages;
} RUNPARMS;

static BOOL ConvertOne(size_t i, void* lpContext) {
    const RUNPARMS* lpRun = (const RUNPARMS*)lpContext;
    const CONVERSION& c = (*lpRun->lpList)[i];
    if (!ChartReadable(c.chart) || !LoadChartForExport(c.chart.c_str())) return FALSE;
    errno = 0;
    BOOL bConverted = ExportOne(lpRun->format, c.target, lpRun->nLevel, lpRun->bPages);
    if (!bConverted) TellWriteReason(c.target, errno);
    return bConverted;
}

// What every conversion loads first (the font database with the screen and
// printer fonts), loaded once before the worker processes are made, so that
// no worker loads it again. No chart is read.
static void LoadConversionFonts(void* lpContext) {
    (void)lpContext;
    HDC hDC = CreateCompatibleDC(0);
    HBITMAP hBitmap = hDC ? CreateBitmap(8, 8, 1, 24, NULL) : 0;
    if (hBitmap) {
        HBITMAP hOldBitmap = (HBITMAP)SelectObject(hDC, hBitmap);
        FontNumber = PrevFontNumber = 9;
        SetMapMode(hDC, MM_LOENGLISH);
        ChangeFonts(0, hDC);
        TextOut(hDC, 0, 0, "Aa", 2);
        RestoreScreenFont(hDC);
        SelectObject(hDC, hOldBitmap);
        DeleteObject(hBitmap);
    }
    if (hDC) DeleteDC(hDC);
    HDC hPrDC = CreateDC("PDF", "PDF", "FILE:", NULL);
    if (hPrDC == 0) return;
    HFONT hFont = CreateFontIndirect(&lf1XFont);
    HFONT hOldFont = (HFONT)SelectObject(hPrDC, hFont);
    TEXTMETRIC tm;
    GetTextMetrics(hPrDC, &tm);
    SelectObject(hPrDC, hOldFont);
    DeleteObject(hFont);
    DeleteDC(hPrDC);
}

// A picture (a PNG, its calls as SVG, a thumbnail) is drawn with the
// screen's fonts alone: they come from the program's font files, without
// reading the system's font configuration.
static void UsePictureFonts(void) { platform::UseOnlyProgramFonts(); }

static int DoThumbnail(const std::vector<std::string>& words) {
    int nSize;
    if (words.size() != 4 || !ParseNumber(words[1], 1, 4096, &nSize))
        return UsageError("--thumbnail takes a size, a chart and an output file");
    UsePictureFonts();
    if (ChartReadable(words[2]) && LoadChartForExport(words[2].c_str()) &&
        ExportChartThumbnail(words[3].c_str(), nSize))
        return EXPORT_OK;
    fprintf(stderr, "%s: %s: no thumbnail\n", szAppName, words[2].c_str());
    return EXPORT_SOME_FAILED;
}

int DoThumbnailCommandLine(HINSTANCE hInstance, LPSTR lpszCmdLine) {
    (void)hInstance;
    std::vector<std::string> words = SplitCommandLine(lpszCmdLine);
    if (words.size() != 3) {
        fputs("Usage: orvane-thumbnailer SIZE CHART.FLO OUT.png\n", stderr);
        return EXPORT_USAGE;
    }
    words.insert(words.begin(), "--thumbnail");
    return DoThumbnail(words);
}

int DoConsoleCommandLine(HINSTANCE hInstance, LPSTR lpszCmdLine) {
    (void)hInstance;
    std::vector<std::string> words = SplitCommandLine(lpszCmdLine);
    if (words.empty()) return UsageError("no option");
    if (words[0] == "--help" || words[0] == "-h") {
        fputs(szUsage, stdout);
        return EXPORT_OK;
    }
    if (words[0] == "--version") {
        printf("%s %s Revision %s\n", szAppName, ORVANE_VERSION, ORVANE_REVISION);
        return EXPORT_OK;
    }
    if (words[0] == "--thumbnail") return DoThumbnail(words);
    if (words[0] == "--info") return DoChartInfo(words);

    std::string out, dir;
    ExportFormat format = FORMAT_NONE;
    int nLevel = 9;
    BOOL bPages = FALSE;
    int nJobs = platform::ProcessorCount();
    std::vector<std::string> charts;
    BOOL bOptions = TRUE;
    for (size_t i = 0; i < words.size(); i++) {
        const std::string& w = words[i];
        BOOL bHasValue = i + 1 < words.size();
        if (!bOptions || w == "-" || w[0] != '-') {
            charts.push_back(w);
            continue;
        }
        if (w == "--export" || w == "--export-dir" || w == "--format" || w == "--zoom" || w == "--jobs") {
            if (!bHasValue) return UsageError((w + " needs a value").c_str());
            const std::string& v = words[++i];
            if (w == "--export")
                out = v;
            else if (w == "--export-dir")
                dir = v;
            else if (w == "--format") {
                format = FormatFromName(v);
                if (format == FORMAT_NONE) return UsageError(("unknown format: " + v).c_str());
            } else if (w == "--jobs") {
                if (!ParseNumber(v, 1, 1024, &nJobs)) return UsageError("--jobs takes a number from 1 to 1024");
            } else if (!ParseNumber(v, MIN_FONTNUMBER, MAX_FONTNUMBER, &nLevel))
                return UsageError("the zoom level is a number from 5 to 11");
        } else if (w == "--pages") {
            bPages = TRUE;
        } else if (w == "--") {
            bOptions = FALSE;
        } else
            return UsageError(("unknown option: " + w).c_str());
    }
    if (out.empty() == dir.empty()) return UsageError("give either --export OUT or --export-dir DIR");
    if (!out.empty()) {
        if (format == FORMAT_NONE) format = FormatFromName(Extension(out));
        if (format == FORMAT_NONE) return UsageError(("cannot tell the format of " + out).c_str());
    }
    if (!dir.empty() && format == FORMAT_NONE) return UsageError("--export-dir needs --format");
    if (charts.empty()) return UsageError("no chart file named");
    if (!OutputFolderReady(dir.empty() ? FolderOf(out) : dir, !dir.empty())) return EXPORT_SOME_FAILED;
    if (format == FORMAT_PNG || format == FORMAT_SVG) UsePictureFonts();

    std::vector<CONVERSION> list;
    static const char* szExtensions[] = {"", "png", "svg", "pdf", "FLO", "wmf", "odg", "fodg", "dia", "drawio"};
    for (size_t i = 0; i < charts.size(); i++) {
        std::string target;
        if (!dir.empty())
            target = dir + "/" + Stem(charts[i]) + "." + szExtensions[format];
        else
            target = charts.size() == 1 ? out : WithSuffix(out, Stem(charts[i]));
        list.push_back(CONVERSION{charts[i], target});
    }
    RUNPARMS run = {&list, format, nLevel, bPages};
    int nFailed = ConvertCharts(list, nJobs, ConvertOne, LoadConversionFonts, &run);
    if (charts.size() > 1)
        fprintf(stderr, "%u of %u converted\n", (unsigned)(charts.size() - nFailed), (unsigned)charts.size());
    return nFailed ? EXPORT_SOME_FAILED : EXPORT_OK;
}
