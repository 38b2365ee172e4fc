/*
 * Converts chart points to client points and plays left-button gestures there through the harness,
 * draining the message queue after each event.
 */
#include "tests/support/mouse_drag.h"

#include "platform/harness/input.h"
#include "platform/harness/program.h"
#include "render/render.h"
#include "view/coords.h"
#include "view/view.h"

namespace testsupport {

POINT GridToClient(HWND hWnd, int x, int y) {
    // Both axes scale by xCell, and the product must fit in an INT16 before the conversion to
    // device units.
    POINT pt = {(INT16)(x * xCell), (INT16)(y * xCell)};
    ConvertPointLPtoDP(hWnd, &pt);
    return pt;
}

POINT LogicalToClient(HWND hWnd, int x, int y) {
    POINT pt = {(INT16)x, (INT16)y};
    ConvertPointLPtoDP(hWnd, &pt);
    return pt;
}

void ClickAt(HWND hWnd, POINT at) {
    harness::Click(hWnd, at.x, at.y);
    harness::DrainMessages();
}

void DragThroughMiddle(HWND hWnd, POINT from, POINT to) {
    harness::MousePress(hWnd, from.x, from.y);
    harness::DrainMessages();
    harness::MouseMove(hWnd, (from.x + to.x) / 2, (from.y + to.y) / 2, Qt::LeftButton);
    harness::DrainMessages();
    harness::MouseMove(hWnd, to.x, to.y, Qt::LeftButton);
    harness::DrainMessages();
    harness::MouseRelease(hWnd, to.x, to.y);
    harness::DrainMessages();
}

void DragInSteps(HWND hWnd, POINT from, POINT to, int nSteps) {
    harness::MousePress(hWnd, from.x, from.y);
    harness::DrainMessages();
    for (int i = 1; i <= nSteps; i++) {
        // Multiplying before dividing makes the last move land exactly on `to`: x from 10 to 21 in
        // 2 steps goes to 15, then 21. With nSteps 0 there is no move, only the release at `to`.
        harness::MouseMove(hWnd, from.x + (to.x - from.x) * i / nSteps, from.y + (to.y - from.y) * i / nSteps,
                           Qt::LeftButton);
        harness::DrainMessages();
    }
    harness::MouseRelease(hWnd, to.x, to.y);
    harness::DrainMessages();
}

}  // namespace testsupport
