// The output subsystem: the output device and its printing parameters, the
// output fonts, page boundaries and view-page mode, and printing a chart.
#pragma once

#include "model/chart.h"
#include "output/printparms.h"
#include "platform/win16.h"
#include "resources/ids.h"

// --- the output device -------------------------------------------------------

#define MAXDEVICES 20
#define DEVICELINESIZE 46
#define PROFILELINESIZE 81
#define DEVICEKEYSSIZE 1025

// The driver module loaded for its setup dialog; below 32 means none.
extern HINSTANCE hLibrary;
extern char DeviceList[MAXDEVICES][DEVICELINESIZE];
extern INT16 iParmsChoice;

BOOL DefaultOutputDevice(HWND hWnd);
BOOL SelectOutputDevice(HWND hWnd);
INT16 DoPrinterDialog(HWND hWnd);
BOOL UsePrinterDefaults(HWND hWnd);
BOOL UserSelectsParameters(HWND hWnd);
BOOL ChangePrintingParms(HWND hWnd);
INT16 AskPrintingParms(HWND hWnd);
void SetUpPageLayout(HWND hWnd, HDC hDC);
// Pages needed for a length (logical units): whole pages, one more for a
// remainder; none for a page of no size.
INT16 PagesFor(INT16 nLength, INT16 nPage);
// The most pages a print or an export makes without asking (the window) or
// at all (the command line).
#define MAXPRINTPAGES 1000
// TRUE when lPages pages may be printed: up to MAXPRINTPAGES at once, more
// only when the user says Yes.
BOOL ConfirmPageCount(HWND hWnd, long lPages);
INT16 CellSizeFromFont(int nCharWidth, int nLineHeight);
void DeletePrinterDC(HWND hWnd);
// The parameter sequence after the chart limits: the question, the existing
// or new parameters, the 1X font and the page layout; FALSE when cancelled
// or failed (lpszDefaultsFailed is the caller's diagnostic for a failure
// with the existing parameters). hPrinterDC is open on TRUE.
BOOL ObtainOutputDevice(HWND hWnd, LPCSTR lpszDefaultsFailed);
// Frees the driver module, if one is loaded (end of the program).
void FreePrinterLibrary(void);
BOOL DEVICELISTBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DISPLAYDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PRINTDEFAULTSDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// --- the output fonts ----------------------------------------------------------

#define MAXFACES 40
#define FACELINESIZE 46
#define MAXSIZES 15

typedef struct tagFONTSIZE {
    INT16 nWidth;
    INT16 nHeight;
} FONTSIZEPAIR;

extern HFONT hNewPrinterFont;
extern HFONT hOldPrinterFont;
extern char FontArray[MAXFACES][FACELINESIZE];
extern FONTSIZEPAIR SizeArray[MAXSIZES];
extern INT16 bVectorFace;
extern INT16 iEnumCount;
extern INT16 iSizeIndex;
extern char szFontTitle[32];
extern INT16 bFontItalic;
extern INT16 bFontUnderline;
extern INT16 iWeightButton;
extern INT16 nTextHeight;
extern INT16 nTextWidth;
extern INT16 n1XExtLeading;
extern INT16 n2XWidth, n2XHeight, n4XWidth, n4XHeight, n6XWidth, n6XHeight;

BOOL GetNewFontHandle(HWND hWnd, LPLOGFONT lpLogFont);
void DeletePrinterFontHandle(HWND hWnd);
void FindTextSize(HWND hWnd, LPLOGFONT lpLogFont, INT16* lpnWidth, INT16* lpnHeight, INT16* lpnExtLeading);
void Measure1XFont(HWND hWnd);
void MeasureTitleFont(HWND hWnd);
BOOL SelectOutputFonts(HWND hWnd, HDC hDC);
BOOL Select1XFont(HWND hWnd, HDC hDC);
BOOL SelectTitleFont(HWND hWnd, HDC hDC);
void EnumAllFaces(HDC hDC);
void EnumIndexedFace(HDC hDC);
int EXAMINEALLFONTS(LPLOGFONT lpLogFont, LPTEXTMETRIC lpTextMetric, int nFontType, LPSTR lpData);
int EXAMINEALLSIZES(LPLOGFONT lpLogFont, LPTEXTMETRIC lpTextMetric, int nFontType, LPSTR lpData);
int FINDINDEXEDFONT(LPLOGFONT lpLogFont, LPTEXTMETRIC lpTextMetric, int nFontType, LPSTR lpData);
BOOL FACENAMEDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FONTSIZEDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FONTLISTDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FONTFEATURESDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL LARGERESULTSDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// --- page boundaries, view-page mode and centring -----------------------------

#define PAINT_VIEWOBJECTS 429
#define MS_VIEW_MOVE 115

extern INT16 iCenterChoice;
extern INT16 xViewCell;
extern RECT rcViewPages;
extern POINT ptViewDrawOrigin;
extern INT16 ViewPaintMode;
extern RECT rcViewChart;
extern RECT rcViewChartStart;
extern RECT rcViewPagesDev;
extern POINT ptViewLastMouse;

INT16 DoPageBoundary(HWND hWnd);
void DisplayViewPageMenu(HWND hWnd);
void PaintViewPage(HWND hWnd);
void SetUpViewLayout(HWND hWnd, HDC hDC);
void PaintViewObjects(HWND hWnd, HDC hDC);
void DrawViewPageLines(HDC hDC);
void ViewPageMouse(HWND hWnd, UINT wMsg, POINT ptClient);
void ClampViewMove(POINT point);
void CenterChartInView(HWND hWnd);
BOOL CenterWrapOnPage(HWND hWnd);
BOOL PAGEBOUNDDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL BOUNDSIZEDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CENTERPDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// --- printing a chart ------------------------------------------------------------

extern HWND hDlgPrint;
extern INT16 bUserAbort;
extern FARPROC lpfnCancelProc;
extern FARPROC lpfnAbortProc;

// A printout: the pages of the page grid and how each is drawn.
typedef struct tagPRINTJOB {
    LPSTR lpszDocName;      // the document's name for the spooler
    FARPROC lpfnAbortProc;  // NULL: no abort procedure, and nothing cancels
    int x0, y0;             // the chart's logical point at the first page's top-left corner
    int nAcross, nDown;     // the page grid
    POINT ptPage;           // a page in logical units (y negative)
    BOOL (*lpfnDrawPage)(HWND hWnd, HDC hDC, int x, int y);
    BOOL bReportErrors;  // each failed escape told in its own words
} PRINTJOB;

void PrintIt(HWND hWnd, WORD wCommand);
void PrintFlowChart(HWND hWnd, HDC hDC);
BOOL PrintPage(HWND hWnd, HDC hDC, int x, int y);
BOOL PrintPageGrid(HWND hWnd, HDC hDC, const PRINTJOB* lpJob);
void AskPlotterCorrection(HWND hWnd, HDC hDC);
void ReportPrintError(HWND hWnd, int nCode);
BOOL ABORTPROC(HDC hPrDC, int nCode);
BOOL CANCELPRINTDIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// --- the metafile of the wrapped shapes ---------------------------------------

extern HDC hMetaDC;
extern HMETAFILE hMetaHandle;

BOOL HandleMetaFile(HWND hWnd, WORD wCommand);
BOOL DrawOldListToMetaFile(HWND hWnd, HDC hMetaDC);
// The whole chart recorded as DrawOldListToMetaFile records the wrap, the
// top-left corner of lprcChart (grid units) at the origin.
BOOL DrawChartToMetaFile(HWND hWnd, HDC hMetaDC, LPRECT lprcChart);
void DrawMetaObject(HWND hWnd, HDC hMetaDC, LPOBJECT lpObject, LPSTR lpText, int xOrigin, int yOrigin, int nCell);
void DrawMetaText(HWND hWnd, HDC hMetaDC, LPOBJECT lpObject, LPSTR lpText, int xOrigin, int yOrigin, int nCell);
void DrawMyMetaText(HWND hWnd, HDC hMetaDC, LPOBJECT lpObject, LPSTR lpText, int xOrigin, int yOrigin, int nCell);
BOOL GetithLine(LPCSTR lpText, LPSTR lpLine, int i);
BOOL METADIALOGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
