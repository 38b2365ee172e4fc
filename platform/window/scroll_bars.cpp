// Scroll bars: the bar shows the state the program set and never moves by
// itself; the user's actions become WM_HSCROLL / WM_VSCROLL.
#include "platform/window/scroll_bars.h"

#include "platform/window/frame_widget.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_table.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QSignalBlocker>
#include <algorithm>

namespace platform {
namespace {

// A scroll-bar control has a single bar, whichever way it points, and keeps its state in hscroll.
// Null means the window has no such bar.
ScrollBarState* StateOf(Window& w, int nBar) {
    switch (nBar) {
        case SB_HORZ: return &w.hscroll;
        case SB_VERT: return &w.vscroll;
        case SB_CTL: return qobject_cast<QScrollBar*>(w.widget.data()) ? &w.hscroll : nullptr;
        default: return nullptr;
    }
}

// Null when the window's widget is not of the kind that nBar calls for; callers check this before
// touching the bar.
QScrollBar* BarOf(Window& w, int nBar) {
    if (nBar == SB_CTL) return qobject_cast<QScrollBar*>(w.widget.data());
    auto* frame = qobject_cast<FrameWidget*>(w.widget.data());
    return frame ? frame->Bar(nBar) : nullptr;
}

// Who hears about a bar: the window itself, or the parent of a control.
struct Target {
    HWND hwnd;
    UINT message;
    // The control's handle, sent in the high word of lParam so that a parent can tell its controls
    // apart; 0 for a window's own bars.
    WORD control;
};

Target TargetOf(Window& w, int nBar, QScrollBar* bar) {
    if (nBar == SB_CTL)
        return {w.parent, static_cast<UINT>(bar->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL), w.hwnd};
    return {w.hwnd, static_cast<UINT>(nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL), 0};
}

// Takes a handle and looks the window up anew, since the signal handlers that call it hold no
// record. Nothing is posted once the window is gone or while it does not accept input.
void Post(HWND hwnd, int nBar, WORD code, int pos) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !AcceptsInput(hwnd)) return;
    QScrollBar* bar = BarOf(*w, nBar);
    if (!bar) return;
    Target t = TargetOf(*w, nBar, bar);
    PostToQueue(t.hwnd, t.message, code, MAKELONG(static_cast<WORD>(pos), t.control));
}

// Puts the bar back where the program has it.
void Restore(HWND hwnd, int nBar) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    QScrollBar* bar = BarOf(*w, nBar);
    ScrollBarState* s = StateOf(*w, nBar);
    if (!bar || !s) return;
    // On a tracking bar setSliderPosition triggers a SliderMove action, which would lead back into
    // the handler made by Connect.
    QSignalBlocker block(bar);
    bar->setSliderPosition(s->pos);
    bar->setValue(s->pos);
}

// Ends a click on an arrow or the trough with SB_ENDSCROLL; ignores the wheel.
class BarFilter : public QObject {
public:
    BarFilter(HWND hwnd, int nBar, QObject* parent) : QObject(parent), m_hwnd(hwnd), m_bar(nBar) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true consumes the wheel event before the bar can scroll.
        if (event->type() == QEvent::Wheel) return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* bar = static_cast<QScrollBar*>(watched);
            // The filter runs before the bar handles the release, so at the end of a thumb drag
            // the slider still counts as down. That case is left to sliderReleased, which posts
            // its own SB_ENDSCROLL.
            if (!bar->isSliderDown() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                Post(m_hwnd, m_bar, SB_ENDSCROLL, 0);
        }
        return false;
    }

private:
    HWND m_hwnd;
    int m_bar;
};

void Connect(HWND hwnd, int nBar, QScrollBar* bar) {
    // Without tracking, Qt would trigger no SliderMove during a drag and SB_THUMBTRACK would not
    // be posted.
    bar->setTracking(true);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // The bar is the filter's parent and so deletes it.
    bar->installEventFilter(new BarFilter(hwnd, nBar, bar));
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [hwnd, nBar, bar](int action) {
        WORD code;
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
            case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
            case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
            case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
            case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
            case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
            case QAbstractSlider::SliderMove:
                // The thumb follows the drag; the position stays the program's.
                if (bar->isSliderDown())
                    Post(hwnd, nBar, SB_THUMBTRACK, bar->sliderPosition());
                else
                    Restore(hwnd, nBar);
                // Leaves before the reset below, which would pull the thumb from under the pointer
                // in mid-drag.
                return;
            default: return;
        }
        Post(hwnd, nBar, code, 0);
        // Qt emits actionTriggered after moving the slider position but before changing the value,
        // and copies the position into the value afterwards. Resetting the position here therefore
        // cancels the step; the bar moves when the program answers the message with SetScrollPos.
        Window* w = FindWindowRecord(hwnd);
        ScrollBarState* s = w ? StateOf(*w, nBar) : nullptr;
        if (s) bar->setSliderPosition(s->pos);  // undo Qt's own step
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [hwnd, nBar, bar] {
        // The dragged position has to be read before Restore puts the thumb back to the stored
        // one. The program sees both messages later, from the queue.
        Post(hwnd, nBar, SB_THUMBPOSITION, bar->sliderPosition());
        Post(hwnd, nBar, SB_ENDSCROLL, 0);
        Restore(hwnd, nBar);
    });
}

}  // namespace

void ConnectScrollBars(HWND hwnd, FrameWidget* frame) {
    Connect(hwnd, SB_HORZ, frame->Bar(SB_HORZ));
    Connect(hwnd, SB_VERT, frame->Bar(SB_VERT));
}

void ConnectScrollBarControl(HWND hwnd, QScrollBar* bar) { Connect(hwnd, SB_CTL, bar); }

// Pushes the stored state into the widget and, for a frame's own bar, decides whether it is
// visible. Callers change the ScrollBarState first.
void ShowScrollState(Window& w, int nBar) {
    QScrollBar* bar = BarOf(w, nBar);
    ScrollBarState* s = StateOf(w, nBar);
    if (!bar || !s) return;
    {
        // Blocked signals keep the program's own changes from coming back to it as scroll
        // messages. The range goes first because Qt clamps the position to it.
        QSignalBlocker block(bar);
        bar->setRange(s->min, s->max);
        bar->setSliderPosition(s->pos);
        bar->setValue(s->pos);
    }
    if (nBar == SB_CTL) return;
    auto* frame = qobject_cast<FrameWidget*>(w.widget.data());
    if (!frame) return;
    const DWORD styleBit = nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    // The style bit alone is not enough: a range of 5 to 5 hides the bar, and a later range of 5
    // to 10 brings it back.
    const bool shown = (w.style & styleBit) && !(s->min == 0 && s->max == 0) && s->min != s->max;
    if (frame->BarShown(nBar) != shown) {
        frame->SetBarShown(nBar, shown);
        // Done only on a real change, as a bar that appears or goes alters the client area.
        SyncClientSize(w);
    }
}

}  // namespace platform

using namespace platform;

// Returns the position held before the call, or 0 when the window or bar does not exist.
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
    (void)bRedraw;
    Window* w = FindWindowRecord(hWnd);
    ScrollBarState* s = w ? StateOf(*w, nBar) : nullptr;
    if (!s) return 0;
    const int previous = s->pos;
    // std::clamp needs its lower bound first, and a program may set a reversed range: with 100 to
    // 0, a request for 120 gives 100.
    s->pos = std::clamp(nPos, std::min(s->min, s->max), std::max(s->min, s->max));
    ShowScrollState(*w, nBar);
    return previous;
}

int GetScrollPos(HWND hWnd, int nBar) {
    Window* w = FindWindowRecord(hWnd);
    ScrollBarState* s = w ? StateOf(*w, nBar) : nullptr;
    return s ? s->pos : 0;
}

void SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    (void)bRedraw;
    Window* w = FindWindowRecord(hWnd);
    ScrollBarState* s = w ? StateOf(*w, nBar) : nullptr;
    if (!s) return;
    ApiGeometryScope scope;  // a bar that appears or goes changes the client size: WM_SIZE now
    s->min = nMinPos;
    s->max = nMaxPos;
    // A position outside the new range is pulled in without a message: 80 becomes 50 when the
    // range shrinks to 0 to 50.
    s->pos = std::clamp(s->pos, std::min(nMinPos, nMaxPos), std::max(nMinPos, nMaxPos));
    ShowScrollState(*w, nBar);
}

// Either pointer may be null; without a bar both results are 0.
void GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos) {
    Window* w = FindWindowRecord(hWnd);
    ScrollBarState* s = w ? StateOf(*w, nBar) : nullptr;
    if (lpMinPos) *lpMinPos = s ? s->min : 0;
    if (lpMaxPos) *lpMaxPos = s ? s->max : 0;
}
