/*
 * Puts logical (0, 0) mid-window and forces full repaints.
 */
#include "tests/support/chart_view.h"

#include "platform/harness/program.h"
#include "render/render.h"
#include "view/coords.h"

namespace testsupport {

void CentreViewOrigin(HWND hWnd) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    INT16 w = rc.right, h = rc.bottom;
    ConvertXDistanceDtoL(hWnd, &w);
    ConvertYDistanceDtoL(hWnd, &h);
    // The origin is the top left corner: w 600 and h 400 give (-300, 200).
    SetViewOrigin(hWnd, -w / 2, h / 2);
}

void RepaintWhole(HWND hWnd) {
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
    harness::DrainMessages();
}

}  // namespace testsupport
