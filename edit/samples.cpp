// The shape samples of the selection dialogs: each drawn through the same
// routine as the chart, centred on its sample area, at a unit measured from
// the area's height.
#include "edit/edit.h"

#include "model/chart.h"
#include "render/render.h"

#include <cstring>

// The area's centre in logical units (MM_LOENGLISH: y is negative).
static POINT AreaCentre(HWND hArea) {
    RECT rc;
    GetClientRect(hArea, &rc);
    // A client rectangle starts at 0,0, so half of right and bottom is the centre in pixels.
    POINT pt = {(INT16)(rc.right / 2), (INT16)(rc.bottom / 2)};
    HDC hDC = GetDC(hArea);
    SetMapMode(hDC, MM_LOENGLISH);
    DPtoLP(hDC, &pt, 1);
    ReleaseDC(hArea, hDC);
    return pt;
}

// Divides half the area's height by iDivisor and rounds an odd result up to even, so that the
// halving in ListUnit and PenSampleUnit is exact. A centre y of -45 with divisor 3 gives 15, then
// 16.
int SampleUnit(HWND hArea, int iDivisor) {
    POINT centre = AreaCentre(hArea);
    int h = centre.y < 0 ? -centre.y : centre.y;
    int c = h / iDivisor;
    if (c % 2) c++;
    return c;
}

// The sample of one shape type: its class, type and style, no text.
static void MakeSample(LPOBJECT lpSample, int iClass, int iType) {
    // Clears the whole object, so callers must set pen fields after this call.
    memset(lpSample, 0, sizeof(OBJECT));
    lpSample->byClass = (BYTE)iClass;
    lpSample->byType = (BYTE)iType;
    lpSample->byTextMag = 1;
}

// Overwrites the sample's style and geometry, so the caller supplies just class, type and pen.
void DrawOneSample(HWND hArea, LPOBJECT lpSample, int nUnit) {
    POINT centre = AreaCentre(hArea);
    if (lpSample->byClass == LINE) {
        lpSample->byStyle = ARROWRIGHT;
        // The line runs from 8 units left of zero to 2 units right. For nUnit 16 that is -128 to
        // 32, and the unit passed on for drawing is then doubled to 32.
        lpSample->pt1.x = (INT16)(-8 * nUnit);
        lpSample->pt1.y = 0;
        lpSample->pt2.x = (INT16)(2 * nUnit);
        lpSample->pt2.y = 0;
        lpSample->rcBound.left = lpSample->pt1.x;
        lpSample->rcBound.right = lpSample->pt2.x;
        lpSample->rcBound.top = lpSample->rcBound.bottom = 0;
        nUnit *= 2;
    } else {
        lpSample->byStyle = NOARROW;
        SetUpSampleRect(lpSample, centre.x, centre.y, nUnit);
    }

    // Erases the previous sample and completes that paint now; a paint still pending would later
    // wipe out what is drawn below.
    InvalidateRect(hArea, NULL, TRUE);
    UpdateWindow(hArea);
    HDC hDC = GetDC(hArea);
    SetMapMode(hDC, MM_LOENGLISH);
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
    HBRUSH hOldBrush = (HBRUSH)SelectObject(hDC, GetStockObject(NULL_BRUSH));
    char szEmpty[1] = "";
    DrawLogicalObject(hArea, hDC, lpSample, szEmpty, -centre.x, -centre.y, FALSE, FALSE, nUnit, FALSE);
    SelectObject(hDC, hOldBrush);
    ReleaseDC(hArea, hDC);
}

// A few shapes would not fit their area, or look lost in it, at the common
// unit.
static int ListUnit(int iClass, int iType, int c) {
    switch (iClass) {
        case DECISION:
            if (iType == 73 || (iType >= 82 && iType <= 84)) return c / 2;
            break;
        case MOREOBJECTS1:
            if (iType >= 160 && iType <= 172) return 2 * c;
            if (iType == 175 || iType == 176 || iType == 178) return c / 2;
            break;
        case MOREOBJECTS2:
            if (iType >= 160 && iType <= 162) return c / 2;
            break;
        default: break;
    }
    return c;
}

static int PenSampleUnit(int iClass, int iType, int c) {
    if (iClass == MOREOBJECTS1) {
        if (iType >= 160 && iType <= 172) return 2 * c;
        if (iType == 176) return c / 2;
    }
    return c;
}

void DrawPenSample(HWND hDlg, int iArea) {
    HWND hArea = GetDlgItem(hDlg, iArea);
    if (hArea == 0) return;
    OBJECT Sample;
    MakeSample(&Sample, NewObject.byClass, NewObject.byType);
    Sample.byPenStyle = NewObject.byPenStyle;
    Sample.byPenWidth = NewObject.byPenWidth;
    Sample.byPenColor = NewObject.byPenColor;
    Sample.byFillPenWidth = NewObject.byFillPenWidth;
    // Divisor 4 gives a smaller base unit than the 3 used for the list of shapes.
    int c = SampleUnit(hArea, 4);
    DrawOneSample(hArea, &Sample, PenSampleUnit(NewObject.byClass, NewObject.byType, c));
}

// Inverting twice restores the pixels, so the same call both marks and unmarks an area.
static void InvertArea(HWND hArea) {
    RECT rc;
    GetClientRect(hArea, &rc);
    HDC hDC = GetDC(hArea);
    InvertRect(hDC, &rc);
    ReleaseDC(hArea, hDC);
}

void DrawObjectSamples(HWND hDlg, int iChosen) {
    for (int iButton = 3; iButton <= 26; iButton++) {
        // Each sample area's control number is its button's plus 27, so buttons 3 to 26 use areas
        // 30 to 53. Absent areas are skipped.
        HWND hArea = GetDlgItem(hDlg, iButton + 27);
        if (hArea == 0) continue;
        int iType = ConvertToType(hDlg, NewObject.byClass, iButton);
        OBJECT Sample;
        MakeSample(&Sample, NewObject.byClass, iType);
        Sample.byPenStyle = PS_SOLID;
        Sample.byPenWidth = 0;
        Sample.byPenColor = 20;
        int c = SampleUnit(hArea, 3);
        DrawOneSample(hArea, &Sample, ListUnit(NewObject.byClass, iType, c));
    }
    // Done after the loop, since DrawOneSample erases its area and would remove the inversion.
    HWND hChosen = GetDlgItem(hDlg, iChosen + 27);
    if (hChosen) InvertArea(hChosen);
}

// The chosen sample's area inverted, or back to normal.
void InvertObjectSample(HWND hDlg, int iButton) {
    // Keeps no record of what is inverted, so callers must pair the calls: one for the old choice,
    // one for the new.
    HWND hArea = GetDlgItem(hDlg, iButton + 27);
    if (hArea) InvertArea(hArea);
}
