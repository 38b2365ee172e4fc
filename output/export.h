// Converting charts from the command line, without a window: PNG through a
// bitmap, PDF through the PDF printer, SVG through an SVG drawing surface,
// WMF through a metafile, and the thumbnails file managers ask for.
#pragma once

#include "platform/win16.h"

// The exit statuses of a conversion run.
#define EXPORT_OK 0
#define EXPORT_SOME_FAILED 1
#define EXPORT_USAGE 2

// TRUE when the command line asks for work without a window (it starts
// with an option).
BOOL IsConsoleCommandLine(LPCSTR lpszCmdLine);
// Runs that work and returns the exit status.
int DoConsoleCommandLine(HINSTANCE hInstance, LPSTR lpszCmdLine);
// The thumbnailer's command line, "SIZE CHART.FLO OUT.png": the same work
// as --thumbnail, and no other.
int DoThumbnailCommandLine(HINSTANCE hInstance, LPSTR lpszCmdLine);

// One chart file read into the chart store; its messages name lpszPath.
BOOL LoadChartForExport(LPCSTR lpszPath);
// The chart in the store written as a PNG at a zoom level (5 to 11).
BOOL ExportChartBitmap(LPCSTR lpszOut, int nLevel);
// The chart in the store as a preview no larger than nSize x nSize: the
// level-9 picture scaled down to fit, drawn at the preview's own size.
BOOL ExportChartThumbnail(LPCSTR lpszOut, int nSize);
// The chart in the store printed to a PDF file, one page per cell of its
// page grid.
BOOL ExportChartPdf(LPCSTR lpszOut);
// The chart in the store drawn into an SVG file at a zoom level.
BOOL ExportChartSvg(LPCSTR lpszOut, int nLevel);
// The chart in the store saved as a chart file (the current version).
BOOL ExportChartFile(LPCSTR lpszOut);
// The chart in the store recorded as a metafile at its print scale and
// written as a placeable .wmf file.
BOOL ExportChartMetaFile(LPCSTR lpszOut);
// The chart's extent in grid units: the union of the objects' bounds, one
// unit larger on every side (top is the larger y); FALSE for an empty chart.
BOOL GetChartExtent(LPRECT lpExtent);
// The PDF printer's DC on lpszPort in MM_LOENGLISH, and the page grid of
// the chart in the store on it: pages across and down, the print scale and
// the page size in logical units (y negative); 0 when the DC cannot be made.
HDC CreatePageGridDC(LPCSTR lpszPort, INT16* lpnAcross, INT16* lpnDown, INT16* lpnCell, LPPOINT lpptPage);
