// The page boundaries on the editing screen: red lines showing an n x n grid
// of pages of the output device, centred on the drawing-area origin.
#include "model/printparms.h"
#include "model/toggles.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/view.h"

// The nearest multiple of the step, a remainder of exactly half going to the
// larger value (32 bits).
static long SnapLong(long lValue, long lStep) {
    long q = lValue / lStep;
    long r = lValue - q * lStep;
    if (r < 0) {
        r += lStep;
        q--;
    }
    return (2 * r >= lStep ? q + 1 : q) * lStep;
}

void DrawPageBoundary(HDC hDC) {
    INT16 n = nPageBoundary;
    if (n == 0 || xPrintCell == 0 || xCell == 0) return;
    long pw = (long)ptPageSize.x * xCell / xPrintCell;
    long ph = (long)ptPageSize.y * xCell / xPrintCell;
    if (pw > 32767 || ph < -32676) return;
    INT16 X0 = (INT16)(SnapLong(-(pw * n) / 2, xCell) - xOrigin);
    INT16 Y0 = (INT16)(SnapLong(-(ph * n) / 2, xCell) - yOrigin);

    HPEN hRedPen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    HPEN hOldPen = (HPEN)SelectObject(hDC, hRedPen);
    INT16 m = (INT16)(2 * xCell);
    INT16 W = (INT16)(n * pw), H = (INT16)(n * ph);
    for (int i = 0; i <= n; i++) {
        INT16 x = (INT16)(i == 0 ? X0 + m : i == n ? X0 + W - m : X0 + i * pw);
        MoveTo(hDC, x, (INT16)(Y0 - m));
        LineTo(hDC, x, (INT16)(Y0 + H + m));
    }
    for (int i = 0; i <= n; i++) {
        INT16 y = (INT16)(i == 0 ? Y0 - m : i == n ? Y0 + H + m : Y0 + i * ph);
        MoveTo(hDC, (INT16)(X0 + m), y);
        LineTo(hDC, (INT16)(X0 + W - m), y);
    }
    SelectObject(hDC, hOldPen);
    DeleteObject(hRedPen);
}
