// Inside the window unit: the QScrollBars of a frame and the state they show.
#pragma once

#include "platform/window/window_record.h"

namespace platform {

class FrameWidget;
}  // namespace platform
class QScrollBar;
namespace platform {

// Turns the bars' actions into WM_HSCROLL / WM_VSCROLL for the window.
void ConnectScrollBars(HWND hwnd, FrameWidget* frame);
// A scroll-bar control (SB_CTL): its actions go to the parent.
void ConnectScrollBarControl(HWND hwnd, QScrollBar* bar);
// Shows the window's range and position in its bar (hidden for an empty range).
void ShowScrollState(Window& window, int nBar);

}  // namespace platform
