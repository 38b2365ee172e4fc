// Zoom In and Zoom Out: one level per step. The next paint selects the new
// cell size and re-centres the view, or undoes the step at an edge.
#include "render/render.h"
#include "resources/ids.h"
#include "shell/view.h"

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
