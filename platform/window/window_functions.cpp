// Showing, moving, enabling windows; text, window longs, coordinates.
#include "platform/core/codepage.h"
#include "platform/core/handles.h"
#include "platform/core/procs.h"
#include "platform/window/frame_widget.h"
#include "platform/window/input_state.h"
#include "platform/window/pointer_params.h"
#include "platform/window/window_table.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstring>

namespace platform {
namespace {

// Marks the whole surface of the window for repainting with erase, then goes on into its children,
// since each child has an update region of its own. The descent stops at a child not flagged
// visible; that child's subtree is invalidated when ShowWindow shows it.
void InvalidateTree(Window& w) {
    AddToUpdateRegion(w, QRegion(QRect(QPoint(0, 0), w.surface.Size())), true);
    for (HWND child : w.children)
        if (Window* c = FindWindowRecord(child); c && c->visible) InvalidateTree(*c);
}

void SetSizeState(Window& w, int state) {
    QWidget* widget = w.widget;
    // Child windows have no size state, and asking for the state already held does nothing, so no
    // second WM_SIZE is provoked.
    if (!widget || !IsTopLevelWindow(w) || w.sizeState == state) return;
    // The geometry is saved only on leaving SIZENORMAL. Going from maximised to minimised
    // therefore keeps the earlier normal rectangle instead of replacing it with the maximised one.
    if (w.sizeState == SIZENORMAL) w.normalGeometry = QRect(widget->pos(), widget->size());
    w.sizeState = state;
    w.reportedClientSize = QSize(-1, -1);  // the next WM_SIZE tells the new state
    switch (state) {
        case SIZEFULLSCREEN: {
            widget->setWindowState(Qt::WindowMaximized);
            QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
            if (screen) widget->setGeometry(screen->availableGeometry());
            break;
        }
        case SIZEICONIC: widget->setWindowState(Qt::WindowMinimized); break;
        default:
            widget->setWindowState(Qt::WindowNoState);
            if (w.normalGeometry.isValid()) {
                widget->move(w.normalGeometry.topLeft());
                widget->resize(w.normalGeometry.size());
            }
            break;
    }
    // The layout has to come first: it sizes the client widget, and SyncClientSize takes the new
    // client size from that widget.
    RelayoutFrame(w);
    SyncClientSize(w);
}

// The next top-level window to activate when `leaving` goes away.
HWND NextToActivate(HWND leaving) {
    Window* w = FindWindowRecord(leaving);
    // A visible owner that is not being destroyed wins over creation order, so closing a dialog
    // returns activation to the window it belongs to.
    if (w && w->owner) {
        Window* owner = FindWindowRecord(w->owner);
        if (owner && owner->visible && !owner->destroying) return owner->hwnd;
    }
    std::vector<HWND> all = AllWindows();
    // AllWindows is in creation order, so walking it backwards prefers the newest window. With A,
    // B and C created in that order, leaving C yields B, while leaving A or B yields C.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Window* o = FindWindowRecord(*it);
        if (*it != leaving && o && IsTopLevelWindow(*o) && o->visible && !o->destroying) return *it;
    }
    return 0;
}

// Climbs the parent links from hWnd, so a window contains itself and its descendants at any depth.
// Owner links are not followed: an owned popup is not inside its owner. Without a live window at
// hWnd, such as when nothing has the focus, the answer is false.
bool Contains(HWND ancestor, HWND hWnd) {
    for (Window* w = FindWindowRecord(hWnd); w; w = FindWindowRecord(w->parent))
        if (w->hwnd == ancestor) return true;
    return false;
}

}  // namespace
}  // namespace platform

using namespace platform;

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    Window* w = FindWindowRecord(hWnd);
    if (!w || !w->widget) return FALSE;
    // The return value is the visibility before the call, not success, so every later exit hands
    // back this saved value.
    const BOOL wasVisible = w->visible ? TRUE : FALSE;
    // While this object lives, changes of the client size send WM_SIZE at once instead of posting
    // it.
    ApiGeometryScope scope;

    if (nCmdShow == SW_HIDE) {
        if (!w->visible) return FALSE;
        SendMessage(hWnd, WM_SHOWWINDOW, FALSE, 0);
        // The WM_SHOWWINDOW handler runs program code that may destroy the window, so the record
        // is looked up again before it is touched.
        if (!(w = FindWindowRecord(hWnd))) return wasVisible;
        w->visible = false;
        w->widget->hide();
        // The focus may sit in a child of the hidden window, hence the test of the whole subtree
        // and not of hWnd alone.
        if (Contains(hWnd, GetFocus())) SetFocus(0);
        if (IsTopLevelWindow(*w) && GetActiveWindow() == hWnd) ActivateFromApi(NextToActivate(hWnd));
        return wasVisible;
    }

    if (!w->visible) {
        SendMessage(hWnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = FindWindowRecord(hWnd))) return wasVisible;
        w->visible = true;
        w->widget->show();
        // Only the change from hidden to shown invalidates; showing a window that is already
        // visible adds nothing to the update region here.
        InvalidateTree(*w);
    }
    // Child windows are never activated here; the cases below also clear the flag for the commands
    // that must leave activation alone.
    bool activate = IsTopLevelWindow(*w);
    switch (nCmdShow) {
        case SW_SHOWNORMAL:
        case SW_RESTORE: SetSizeState(*w, SIZENORMAL); break;
        case SW_SHOWNOACTIVATE:
            SetSizeState(*w, SIZENORMAL);
            activate = false;
            break;
        case SW_SHOWMINIMIZED: SetSizeState(*w, SIZEICONIC); break;
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            SetSizeState(*w, SIZEICONIC);
            activate = false;
            // Activation moves on only if this window held it; minimising a background window
            // leaves the active one as it is.
            if (GetActiveWindow() == hWnd) ActivateFromApi(NextToActivate(hWnd));
            break;
        case SW_SHOWMAXIMIZED: SetSizeState(*w, SIZEFULLSCREEN); break;
        // Unlike SW_SHOWNOACTIVATE, this keeps the size state, so a minimised window stays
        // minimised.
        case SW_SHOWNA: activate = false; break;
        default: break;  // SW_SHOW
    }
    // SetSizeState can send WM_SIZE, and its handler may have destroyed the window, so the handle
    // is checked again.
    if (activate && FindWindowRecord(hWnd)) ActivateFromApi(hWnd);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w && IsShown(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w && w->sizeState == SIZEICONIC ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w && w->sizeState == SIZEFULLSCREEN ? TRUE : FALSE;
}

void MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    Window* w = FindWindowRecord(hWnd);
    if (!w || !w->widget) return;
    ApiGeometryScope scope;
    const QPoint oldPos = w->widget->pos();
    if (IsTopLevelWindow(*w)) {
        w->widget->move(x, y);
        // A top-level window is kept at least 1 by 1 pixel, while a child may shrink to 0 by 0.
        w->widget->resize(std::max(1, nWidth), std::max(1, nHeight));
        // A move while minimised or maximised does not replace the rectangle that restoring goes
        // back to.
        if (w->sizeState == SIZENORMAL) w->normalGeometry = QRect(x, y, nWidth, nHeight);
    } else {
        w->widget->setGeometry(x, y, std::max(0, nWidth), std::max(0, nHeight));
    }
    RelayoutFrame(*w);
    SyncClientSize(*w);
    if (!(w = FindWindowRecord(hWnd))) return;
    // WM_MOVE follows any WM_SIZE and is sent only if the widget's position really changed, so a
    // pure resize sends none.
    if (w->widget->pos() != oldPos) {
        // WM_MOVE carries the client origin: in screen coordinates for a top-level window, in the
        // parent's for a child. The x goes in the low word and y in the high word, so (100, 50)
        // becomes 0x00320064.
        POINT origin{0, 0};
        if (IsTopLevelWindow(*w))
            ClientToScreen(hWnd, &origin);
        else
            origin = POINT{static_cast<INT16>(x), static_cast<INT16>(y)};
        SendMessage(hWnd, WM_MOVE, 0, MAKELONG(origin.x, origin.y));
    }
    if (bRepaint && (w = FindWindowRecord(hWnd)))
        AddToUpdateRegion(*w, QRegion(QRect(QPoint(0, 0), w->surface.Size())), true);
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return FALSE;
    // The result tells whether the window was disabled before the call, so enabling an already
    // enabled window returns FALSE.
    const BOOL wasDisabled = w->enabled ? FALSE : TRUE;
    const bool enable = bEnable != FALSE;
    if (w->enabled == enable) return wasDisabled;
    // The flag changes before the focus, the capture and WM_ENABLE are dealt with, so handlers
    // that ask IsWindowEnabled see the new state.
    w->enabled = enable;
    // Controls look disabled; a program window only stops taking input.
    if (w->cls && w->cls->createWidget && w->widget && !IsTopLevelWindow(*w)) w->widget->setEnabled(enable);
    // A disabled window must not go on receiving keys or mouse messages, and neither must its
    // children, so focus and capture are dropped for the whole subtree before WM_ENABLE is sent.
    if (!enable) {
        if (Contains(hWnd, GetFocus())) SetFocus(0);
        if (Contains(hWnd, GetCapture())) ReleaseCapture();
    }
    SendMessage(hWnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w && w->enabled ? TRUE : FALSE;
}

HWND GetParent(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return 0;
    return IsTopLevelWindow(*w) ? w->owner : w->parent;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    Window* w = FindWindowRecord(hDlg);
    if (!w) return 0;
    // Searches direct children only, in creation order, so the earliest child wins when two share
    // an id.
    for (HWND child : w->children)
        if (Window* c = FindWindowRecord(child); c && c->id == nIDDlgItem) return child;
    return 0;
}

int GetDlgCtrlID(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w && !IsTopLevelWindow(*w) ? w->id : 0;
}

void SetWindowText(HWND hWnd, LPCSTR lpszString) {
    if (!FindWindowRecord(hWnd)) return;
    // Text goes through the window procedure, so a subclassed window can see or change it; a null
    // pointer is sent as an empty string.
    SendMessage(hWnd, WM_SETTEXT, 0, PointerToParam(lpszString ? lpszString : ""));
}

int GetWindowText(HWND hWnd, LPSTR lpszString, int nMaxCount) {
    if (!FindWindowRecord(hWnd) || !lpszString || nMaxCount <= 0) return 0;
    // Ending the buffer first leaves the caller an empty string if the procedure does not answer
    // WM_GETTEXT.
    lpszString[0] = '\0';
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), PointerToParam(lpszString)));
}

int GetWindowTextLength(HWND hWnd) {
    if (!FindWindowRecord(hWnd)) return 0;
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

void GetClientRect(HWND hWnd, LPRECT lpRect) {
    if (!lpRect) return;
    *lpRect = RECT{};
    Window* w = FindWindowRecord(hWnd);
    if (!w || !w->clientWidget) return;
    lpRect->right = static_cast<INT16>(w->clientWidget->width());
    lpRect->bottom = static_cast<INT16>(w->clientWidget->height());
}

void GetWindowRect(HWND hWnd, LPRECT lpRect) {
    if (!lpRect) return;
    *lpRect = RECT{};
    Window* w = FindWindowRecord(hWnd);
    if (!w || !w->widget) return;
    // For a top-level window frameGeometry includes the title bar and borders; a child has no such
    // frame, so its own rectangle is mapped to the screen.
    QRect r = IsTopLevelWindow(*w) ? w->widget->frameGeometry()
                                   : QRect(w->widget->mapToGlobal(QPoint(0, 0)), w->widget->size());
    lpRect->left = static_cast<INT16>(r.left());
    lpRect->top = static_cast<INT16>(r.top());
    // A RECT's right and bottom lie one past the last pixel, whereas QRect::right() is the last
    // pixel itself. Left 10 and width 100 give 110 here, where r.right() would be 109.
    lpRect->right = static_cast<INT16>(r.left() + r.width());
    lpRect->bottom = static_cast<INT16>(r.top() + r.height());
}

void ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    Window* w = FindWindowRecord(hWnd);
    if (!w || !w->clientWidget || !lpPoint) return;
    QPoint p = w->clientWidget->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = static_cast<INT16>(p.x());
    lpPoint->y = static_cast<INT16>(p.y());
}

void ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    Window* w = FindWindowRecord(hWnd);
    if (!w || !w->clientWidget || !lpPoint) return;
    QPoint p = w->clientWidget->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = static_cast<INT16>(p.x());
    lpPoint->y = static_cast<INT16>(p.y());
}

LONG GetWindowLong(HWND hWnd, int nIndex) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return 0;
    switch (nIndex) {
        case GWL_WNDPROC:
            if (!w->proc) return 0;
            // The token is reused while it still resolves to the current procedure, so repeated
            // calls return the same value; a new one is made only when it is missing or stale.
            if (!w->procToken || ResolveProc(w->procToken) != reinterpret_cast<FARPROC>(w->proc))
                w->procToken = NewProcInstance(reinterpret_cast<FARPROC>(w->proc));
            return ProcToLong(w->procToken);
        case GWL_STYLE: {
            // These four bits are built from the live flags, because SetWindowLong strips them
            // from the stored style.
            DWORD style = w->style;
            if (w->visible) style |= WS_VISIBLE;
            if (!w->enabled) style |= WS_DISABLED;
            if (w->sizeState == SIZEICONIC) style |= WS_MINIMIZE;
            if (w->sizeState == SIZEFULLSCREEN) style |= WS_MAXIMIZE;
            return static_cast<LONG>(style);
        }
        default: {
            auto it = w->longs.find(nIndex);
            return it == w->longs.end() ? 0 : it->second;
        }
    }
}

LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return 0;
    // Read before anything changes. For GWL_WNDPROC this is a token that the program can later
    // pass to CallWindowProc.
    const LONG previous = GetWindowLong(hWnd, nIndex);
    switch (nIndex) {
        case GWL_WNDPROC: {
            FARPROC token = LongToProc(dwNewLong);
            WNDPROC proc = ResolveAs<WNDPROC>(token);
            // A value that resolves to no procedure leaves the current one in place and returns 0.
            if (!proc) return 0;
            w->proc = proc;
            w->procToken = token;
            break;
        }
        case GWL_STYLE:
            w->style = static_cast<DWORD>(dwNewLong) & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
            break;
        default: w->longs[nIndex] = dwNewLong; break;
    }
    return previous;
}

WORD GetWindowWord(HWND hWnd, int nIndex) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return 0;
    switch (nIndex) {
        case GWW_ID: return static_cast<WORD>(w->id);
        case GWW_HWNDPARENT: return IsTopLevelWindow(*w) ? w->owner : w->parent;
        case GWW_HINSTANCE: return w->instance;
        default: {
            auto it = w->longs.find(nIndex);
            // Words and longs share one map keyed by index, so this returns the low half of a
            // stored long: 0x00050007 reads as 7.
            return it == w->longs.end() ? 0 : LOWORD(it->second);
        }
    }
}

LRESULT CallWindowProc(FARPROC lpPrevWndFunc, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The argument may be a token from GetWindowLong or MakeProcInstance, so it is resolved before
    // the call; one that does not resolve gives 0.
    WNDPROC proc = ResolveAs<WNDPROC>(lpPrevWndFunc);
    return proc ? proc(hWnd, message, wParam, lParam) : 0;
}

FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance) {
    (void)hInstance;
    return NewProcInstance(lpProc);
}

void FreeProcInstance(FARPROC lpProc) { FreeProcToken(lpProc); }

HINSTANCE GetModuleHandle(LPCSTR lpszModuleName) {
    (void)lpszModuleName;
    return ProgramInstance();
}
