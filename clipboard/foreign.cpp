// The wrapped objects for other programs, offered beside the three formats
// of our own by Copy and Cut: a metafile picture of them as the window
// shows them (the platform renders it as SVG and PNG only when a program
// asks), and their texts in reading order as CF_TEXT. Orvane's own Paste
// reads neither. A failure here leaves the copy as it is: the other
// programs then find only what could be made.
#include "clipboard/clipboard.h"

#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/view.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// A shape's text as the window shows it, line by line with TextOut (a
// metafile keeps no DrawText): centred on pt1, or from a cell right of the
// left edge when left-aligned, in the screen font at the text's
// magnification; tm is the screen font's metrics.
static void DrawTextLines(HDC hMetaDC, const OBJECT* lpObject, LPCSTR lpText, size_t nMax, int x0, int y0,
                          const TEXTMETRIC& tm) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < nMax && lpText[i]; i++) {
        if (lpText[i] == '\r') continue;
        if (lpText[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += lpText[i];
    }
    if (lines.size() == 1 && lines[0].empty()) return;
    BYTE byMag = lpObject->byTextMag;
    HFONT hFont = 0, hOldFont = 0;
    int nLine = tm.tmHeight + tm.tmExternalLeading;
    if (byMag != 1) {
        LOGFONT lf;
        memset(&lf, 0, sizeof(lf));
        lf.lfPitchAndFamily = 1;
        lf.lfHeight = (INT16)(byMag == 5 ? tm.tmHeight / 2 : byMag * tm.tmHeight);
        lf.lfWidth = (INT16)(byMag == 5 ? tm.tmAveCharWidth / 2 : byMag * tm.tmAveCharWidth);
        hFont = CreateFontIndirect(&lf);
        if (hFont) hOldFont = (HFONT)SelectObject(hMetaDC, hFont);
        nLine = byMag == 5 ? nLine / 2 : byMag * nLine;
    }
    int x;
    if (lpObject->byStyle == TEXT_LEFT) {
        SetTextAlign(hMetaDC, TA_LEFT | TA_TOP);
        x = lpObject->rcBound.left - x0 + xCell;
    } else {
        SetTextAlign(hMetaDC, TA_CENTER | TA_TOP);
        x = lpObject->pt1.x - x0;
    }
    int yTop = lpObject->pt1.y - y0 + (int)lines.size() * nLine / 2;
    for (size_t i = 0; i < lines.size(); i++)
        TextOut(hMetaDC, x, yTop - (int)i * nLine, lines[i].c_str(), (int)lines[i].size());
    if (hFont) {
        SelectObject(hMetaDC, hOldFont);
        DeleteObject(hFont);
    }
}

// The old list's objects drawn into a memory metafile at the screen's
// scale, the top-left corner of their bounds (one grid unit out) at the
// origin; 0 when it cannot be made.
static HGLOBAL WrapPicture(HWND hWnd, const OBJECT* lpObjects, LPSTR lpData, HMETAFILE* lphMF, BOOL* lpbFailed) {
    RECT rcAll = {0, 0, 0, 0};
    BOOL bAny = FALSE;
    for (int i = 1; i < OldHeader.NumberOfObjects; i++) {
        RECT rc = lpObjects[i].rcBound;
        NormalizeRect(&rc);
        if (!bAny) {
            rcAll = rc;
            bAny = TRUE;
            continue;
        }
        rcAll.left = std::min(rcAll.left, rc.left);
        rcAll.right = std::max(rcAll.right, rc.right);
        rcAll.top = std::max(rcAll.top, rc.top);
        rcAll.bottom = std::min(rcAll.bottom, rc.bottom);
    }
    if (!bAny || xCell <= 0) return 0;
    long lWidth = ((long)rcAll.right - rcAll.left + 2) * xCell, lHeight = ((long)rcAll.top - rcAll.bottom + 2) * xCell;
    if (lWidth > 32767 || lHeight > 32767) return 0;
    int x0 = (rcAll.left - 1) * xCell, y0 = (rcAll.top + 1) * xCell;

    // The screen font's metrics, as the window measures them.
    TEXTMETRIC tm;
    memset(&tm, 0, sizeof(tm));
    HDC hScreenDC = GetDC(hWnd);
    if (hScreenDC) {
        SetMapMode(hScreenDC, MM_LOENGLISH);
        HGDIOBJ hOld = hScreenFont ? SelectObject(hScreenDC, hScreenFont) : 0;
        GetTextMetrics(hScreenDC, &tm);
        if (hOld) SelectObject(hScreenDC, hOld);
        ReleaseDC(hWnd, hScreenDC);
    }

    HDC hMetaDC = CreateMetaFile(NULL);
    if (hMetaDC == NULL) {
        *lpbFailed = TRUE;
        return 0;
    }
    SetMapMode(hMetaDC, MM_LOENGLISH);
    SetTextColor(hMetaDC, RGB(0, 0, 0));
    SetBkMode(hMetaDC, TRANSPARENT);
    SelectObject(hMetaDC, GetStockObject(NULL_BRUSH));
    if (hScreenFont) SelectObject(hMetaDC, hScreenFont);
    for (int i = 1; i < OldHeader.NumberOfObjects; i++) {
        OBJECT Object = lpObjects[i];
        LPSTR lpText = ObjectText(lpData, OldHeader.dwDataSize, &Object);
        ObjectFromGrid(&Object, xCell);
        // The outlines; the texts follow as lines of their own.
        DrawLogicalObject(hWnd, hMetaDC, &Object, lpText, x0, y0, FALSE, TRUE, xCell, FALSE);
        if (Object.byClass != LINE && tm.tmHeight > 0)
            DrawTextLines(hMetaDC, &Object, lpText, OldHeader.dwDataSize - (size_t)(lpText - lpData), x0, y0, tm);
    }
    HMETAFILE hMF = CloseMetaFile(hMetaDC);
    if (hMF == NULL) {
        *lpbFailed = TRUE;
        return 0;
    }
    HGLOBAL hPict = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    LPMETAFILEPICT lpPict = hPict ? (LPMETAFILEPICT)GlobalLock(hPict) : NULL;
    if (lpPict == NULL) {
        if (hPict) GlobalFree(hPict);
        DeleteMetaFile(hMF);
        *lpbFailed = TRUE;
        return 0;
    }
    lpPict->mm = MM_LOENGLISH;
    lpPict->xExt = (INT16)lWidth;
    lpPict->yExt = (INT16)lHeight;
    lpPict->hMF = hMF;
    GlobalUnlock(hPict);
    *lphMF = hMF;
    return hPict;
}

// The texts of the old list, top to bottom and left to right, each ending
// in CR LF; 0 when there are none or no memory.
static HGLOBAL WrapText(const OBJECT* lpObjects, LPSTR lpData, BOOL* lpbFailed) {
    std::vector<int> order;
    for (int i = 1; i < OldHeader.NumberOfObjects; i++)
        if (lpObjects[i].byClass != LINE && *ObjectText(lpData, OldHeader.dwDataSize, &lpObjects[i]))
            order.push_back(i);
    if (order.empty()) return 0;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        RECT ra = lpObjects[a].rcBound, rb = lpObjects[b].rcBound;
        NormalizeRect(&ra);
        NormalizeRect(&rb);
        if (ra.top != rb.top) return ra.top > rb.top;
        return ra.left < rb.left;
    });
    std::string text;
    for (int i : order) {
        LPSTR lpText = ObjectText(lpData, OldHeader.dwDataSize, &lpObjects[i]);
        size_t nMax = OldHeader.dwDataSize - (size_t)(lpText - lpData);
        text.append(lpText, strnlen(lpText, nMax));
        text += "\r\n";
    }
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, (DWORD)text.size() + 1);
    LPSTR lpCopy = hText ? (LPSTR)GlobalLock(hText) : NULL;
    if (lpCopy == NULL) {
        if (hText) GlobalFree(hText);
        *lpbFailed = TRUE;
        return 0;
    }
    memcpy(lpCopy, text.c_str(), text.size() + 1);
    GlobalUnlock(hText);
    return hText;
}

BOOL MakeWrapOffers(HWND hWnd, LPWRAPOFFERS lpOffers) {
    lpOffers->hPicture = lpOffers->hText = 0;
    lpOffers->hMF = 0;
    const OBJECT* lpObjects = (const OBJECT*)GlobalLock(hOldList);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: MakeWrapOffers");
        return FALSE;
    }
    LPSTR lpData = (LPSTR)GlobalLock(hOldData);
    if (lpData == NULL) {
        GlobalUnlock(hOldList);
        ReportDiagnostic(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: MakeWrapOffers");
        return FALSE;
    }
    BOOL bFailed = FALSE;
    lpOffers->hPicture = WrapPicture(hWnd, lpObjects, lpData, &lpOffers->hMF, &bFailed);
    if (!bFailed) lpOffers->hText = WrapText(lpObjects, lpData, &bFailed);
    GlobalUnlock(hOldData);
    GlobalUnlock(hOldList);
    if (bFailed) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: WrapPicture, WrapText\nModule: MakeWrapOffers");
        FreeWrapOffers(lpOffers);
        return FALSE;
    }
    return TRUE;
}

void FreeWrapOffers(LPWRAPOFFERS lpOffers) {
    // The metafile is kept apart from its block: freeing needs no lock.
    if (lpOffers->hMF) DeleteMetaFile(lpOffers->hMF);
    if (lpOffers->hPicture) GlobalFree(lpOffers->hPicture);
    if (lpOffers->hText) GlobalFree(lpOffers->hText);
    lpOffers->hPicture = lpOffers->hText = 0;
    lpOffers->hMF = 0;
}

void PutWrapOffers(HWND hWnd, LPWRAPOFFERS lpOffers) {
    // The clipboard takes what it accepts; what it refuses is freed here.
    if (lpOffers->hPicture) {
        if (SetClipboardData(CF_METAFILEPICT, lpOffers->hPicture) == NULL) {
            ReportDiagnostic(hWnd,
                             "hClipReturn = NULL\nFunction: SetClipboardData CF_METAFILEPICT\nModule: PutWrapOffers");
            DeleteMetaFile(lpOffers->hMF);
            GlobalFree(lpOffers->hPicture);
        }
        lpOffers->hPicture = 0;
        lpOffers->hMF = 0;
    }
    if (lpOffers->hText) {
        if (SetClipboardData(CF_TEXT, lpOffers->hText) == NULL) {
            ReportDiagnostic(hWnd, "hClipReturn = NULL\nFunction: SetClipboardData CF_TEXT\nModule: PutWrapOffers");
            GlobalFree(lpOffers->hText);
        }
        lpOffers->hText = 0;
    }
}
