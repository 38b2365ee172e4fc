// The zoom level and its grid cell; Zoom In and Zoom Out, one level per
// step. The next paint selects the new cell size and re-centres the view, or
// undoes the step at an edge.
#include "resources/ids.h"
#include "view/mode.h"
#include "view/view.h"

INT16 FontNumber = 8;
INT16 PrevFontNumber = 8;
INT16 ZoomState = ZOOM_STARTUP;
INT16 xCell = 10;
INT16 yCell = 20;
INT16 xPrevCell = 10;
INT16 yPrevCell = 20;

void DoZoom(HWND hWnd, WORD wCommand) {
    if (wCommand == IDM_ZOOMOUT) {
        if (FontNumber <= MIN_FONTNUMBER) return;
        PrevFontNumber = FontNumber;
        FontNumber--;
        ZoomState = ZOOM_OUT_PENDING;
    } else {
        if (FontNumber >= MAX_FONTNUMBER) return;
        PrevFontNumber = FontNumber;
        FontNumber++;
        ZoomState = ZOOM_IN_PENDING;
    }
    PaintMode = PAINT_ALL;
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}
