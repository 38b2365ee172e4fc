// User: window classes and windows, messages, painting, scroll bars, timers,
// input and cursors, menus and accelerators, dialogs and controls, message
// boxes, rectangles.
#pragma once

#include "platform/win16/types.h"

// ---------------------------------------------------------------------------
// Window classes and windows
// ---------------------------------------------------------------------------
typedef struct tagWNDCLASS {
    UINT style;
    // WNDPROC's message parameters have fixed widths: wParam is 16 bits and lParam 32. A handle
    // fits in either, or in one half of lParam, but a 64-bit host pointer does not fit in lParam.
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // Takes a brush handle or a system colour index plus one, so COLOR_WINDOW (5) is given as 6.
    // The plus one keeps COLOR_SCROLLBAR (0) distinct from 0, which means the window has no
    // background brush.
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASS, *LPWNDCLASS, *PWNDCLASS, *NPWNDCLASS;

typedef struct tagCREATESTRUCT {
    // From here to lpszClass the fields run in exactly the reverse order of CreateWindow's
    // parameters. An initialiser that lists values by position must therefore give height before
    // width and y before x.
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    // Signed here, although CreateWindow takes a DWORD. A WS_POPUP window has the top bit set and
    // reads as a negative number, so test the bits with & rather than comparing sizes.
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCT, *LPCREATESTRUCT;

// Zero, so & cannot detect it: a window is overlapped when neither WS_POPUP nor WS_CHILD is set.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, the sum of WS_BORDER and WS_DLGFRAME (0x00800000 + 0x00400000). To test for a caption,
// compare (style & WS_CAPTION) with WS_CAPTION, because a plain nonzero test also accepts a window
// with just a border.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// WS_GROUP and WS_TABSTOP have the same values as WS_MINIMIZEBOX and WS_MAXIMIZEBOX below. The
// bits mean grouping and tab order on a dialog's controls, and caption buttons on a framed window.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// Works out to 0x00CF0000. The low word stays free for the styles of a particular class, such as
// BS_, ES_ or LBS_.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
// The window keeps one device context for its lifetime, so settings made in it persist between
// uses instead of being reset at the next GetDC or BeginPaint.
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_SAVEBITS 0x0800

// Where int is 32 bits this is +32768, not -32768. Storing it in an INT16 turns it into -32768,
// which no longer compares equal to this constant, so test for it before narrowing.
#define CW_USEDEFAULT ((int)0x8000)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// Negative indexes select values the system keeps for the window; indexes from 0 up are byte
// offsets into its cbWndExtra bytes. The GWL_ indexes go with the Long calls and the GWW_ ones
// with the Word calls.
#define GWL_WNDPROC (-4)
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)

BOOL RegisterClass(const WNDCLASS* lpWndClass);
BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpszClassName, LPWNDCLASS lpWndClass);
// For a WS_CHILD window hMenu carries the control's id instead of a menu. HMENU is a WORD, so such
// an id must fit in 16 bits; it is the number that GetDlgItem looks up and WM_COMMAND reports.
HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                  HWND hwndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpCreateParams);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
// The result tells whether the window was visible before the call, not whether the call worked.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
void MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
// Returns nonzero when the window was disabled before the call, so the result is the earlier state
// and not a success flag.
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);
HWND SetFocus(HWND hWnd);
HWND GetFocus(void);
HWND GetActiveWindow(void);
HWND SetActiveWindow(HWND hWnd);
HWND GetParent(HWND hWnd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
void SetWindowText(HWND hWnd, LPCSTR lpszString);
// nMaxCount includes the terminating NUL while GetWindowTextLength leaves it out, so a buffer for
// the whole text needs that length plus one.
int GetWindowText(HWND hWnd, LPSTR lpszString, int nMaxCount);
int GetWindowTextLength(HWND hWnd);
void GetClientRect(HWND hWnd, LPRECT lpRect);
void GetWindowRect(HWND hWnd, LPRECT lpRect);
void ClientToScreen(HWND hWnd, LPPOINT lpPoint);
void ScreenToClient(HWND hWnd, LPPOINT lpPoint);
LONG GetWindowLong(HWND hWnd, int nIndex);
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
WORD GetWindowWord(HWND hWnd, int nIndex);
// lpPrevWndFunc is a FARPROC, a type C++ does not convert to from WNDPROC implicitly, so callers
// cast. A subclassing procedure passes on through this call the messages it does not handle;
// calling itself instead would recurse.
LRESULT CallWindowProc(FARPROC lpPrevWndFunc, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------
typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    // Sixteen bits wide, so a larger value loses its upper half: 0x12345 arrives as 0x2345.
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *LPMSG;

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
// lParam packs the new client size, width in the low word and height in the high word. A 640 by
// 480 client area gives 0x01E00280: LOWORD is 0x0280 (640) and HIWORD is 0x01E0 (480).
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ENDSESSION 0x0016
#define WM_SETCURSOR 0x0020
#define WM_GETMINMAXINFO 0x0024
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
// wParam is the menu item or control id. For a control, the low word of lParam is its window
// handle and the high word the notification code: EN_CHANGE from window 0x0123 gives 0x03000123.
// This layout depends on handles being 16 bits.
#define WM_COMMAND 0x0111
// The system uses the low four bits of wParam itself, so mask them off before comparing with an
// SC_ value: 0xF012 & 0xFFF0 is 0xF010, SC_MOVE.
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
// The mouse messages pack client coordinates in lParam, x low and y high, and these can be
// negative while the mouse is captured. MAKEPOINT restores the signs: 0xFFFB000A becomes (10, -5),
// where a bare HIWORD would give 65531.
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_RENDERFORMAT 0x0305
#define WM_RENDERALLFORMATS 0x0306
#define WM_DESTROYCLIPBOARD 0x0307
// Control messages count up from here, and the classes reuse the same numbers: 0x0401 is
// BM_SETCHECK, EM_SETSEL and LB_ADDSTRING. What such a message does depends on the class of the
// window that receives it.
#define WM_USER 0x0400

// WM_ACTIVATE
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SIZE
#define SIZENORMAL 0
#define SIZEICONIC 1
#define SIZEFULLSCREEN 2

// System commands
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130

// Peek
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Returns 0 when it takes WM_QUIT, which is what ends a message loop. Both filter values at 0 mean
// no filtering by message number.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
// Returns at once, with FALSE if nothing is waiting. With PM_NOREMOVE the message stays queued, so
// a loop that peeks this way must still fetch it or it will see the same one again.
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the window procedure and returns its result, whereas PostMessage queues the message and
// returns before it is handled. Data on the caller's stack is therefore still valid during a send
// but may be gone by the time a posted message arrives.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
// Queues a WM_CHAR for key presses that produce a character and leaves the message itself
// unchanged. It must run before DispatchMessage, and after TranslateAccelerator has had its chance
// to take the key.
BOOL TranslateMessage(const MSG* lpMsg);
LONG DispatchMessage(const MSG* lpMsg);
BOOL WaitMessage(void);
DWORD GetMessagePos(void);
LONG GetMessageTime(void);
// Milliseconds in 32 bits, which wrap to 0 after about 49.7 days. Subtracting two readings as
// DWORDs stays right across the wrap: 0x00000010 - 0xFFFFFFF0 is 0x20, or 32 ms. Comparing the
// readings directly does not.
DWORD GetTickCount(void);
DWORD GetCurrentTime(void);

// ---------------------------------------------------------------------------
// Painting and update regions
// ---------------------------------------------------------------------------
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    // Nonzero means the background has not been erased and the painting code has to do it, as
    // happens when the class has no background brush.
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
} PAINTSTRUCT, *LPPAINTSTRUCT;

// Pair with EndPaint on the same PAINTSTRUCT. BeginPaint also validates the update region; a
// WM_PAINT handler that skips it and validates nothing gets WM_PAINT again and again.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
void EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
// Adds to the update region rather than painting at once, so several calls merge into one
// WM_PAINT. A NULL rectangle stands for the whole client area. UpdateWindow forces the painting
// immediately.
void InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
void ValidateRect(HWND hWnd, const RECT* lpRect);
void UpdateWindow(HWND hWnd);
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
void ScrollWindow(HWND hWnd, int dx, int dy, const RECT* lpRect, const RECT* lpClipRect);

// ---------------------------------------------------------------------------
// Scroll bars
// ---------------------------------------------------------------------------
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
// Sent repeatedly during a drag, while SB_THUMBPOSITION comes once on release. The bar does not
// keep the new position by itself: the owner calls SetScrollPos, or the thumb jumps back.
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
// Equal minimum and maximum hide a window's standard bar. Scroll messages carry the thumb position
// in a 16-bit word, so a range wider than that cannot be reported in full.
void SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
void GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos);

// ---------------------------------------------------------------------------
// Timers
// ---------------------------------------------------------------------------
UINT SetTimer(HWND hWnd, UINT nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT nIDEvent);

// ---------------------------------------------------------------------------
// Input, cursors and the system
// ---------------------------------------------------------------------------
// Mouse key flags
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Virtual keys
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// The keypad digits are consecutive, so digit n is VK_NUMPAD0 + n: 5 is 0x65 and 9 is 0x69, just
// below VK_MULTIPLY. Letters and the main digits have no names here because their codes are their
// ASCII capitals and digits.
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90

// System metrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CYMENU 15
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_MOUSEPRESENT 19
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23

// System colours
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18

// Cursors and icons (resource ids of the system's own)
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
// The same numbers serve as cursor ids above, 32512 being IDC_ARROW too; LoadIcon or LoadCursor
// decides which kind is meant. These are integers cast to pointers, so they must not be read as
// strings.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

HWND SetCapture(HWND hWnd);
void ReleaseCapture(void);
HWND GetCapture(void);
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpszCursorName);
HCURSOR SetCursor(HCURSOR hCursor);
// Adjusts a display counter instead of setting a state, and the cursor shows while the count is 0
// or more. Two hiding calls need two showing calls to undo them.
int ShowCursor(BOOL bShow);
void SetCursorPos(int x, int y);
void GetCursorPos(LPPOINT lpPoint);
int GetSystemMetrics(int nIndex);
// Bit 0x8000 is set while the key is down and bit 0x0001 while a toggle key such as VK_CAPITAL is
// on. Testing the bits with & works whether or not the int result is sign-extended.
int GetKeyState(int nVirtKey);
void MessageBeep(UINT uType);
DWORD GetSysColor(int nIndex);

// ---------------------------------------------------------------------------
// Menus and accelerators
// ---------------------------------------------------------------------------
#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
// Some values repeat and depend on the call for their meaning: 0x0100 is also MF_OWNERDRAW, and
// 0x0080 is MF_CHANGE, MF_HILITE and MF_END. The zero flags, such as MF_BYCOMMAND and MF_ENABLED,
// are defaults that & cannot detect.
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_UNHILITE 0x0000
#define MF_HILITE 0x0080
#define MF_SYSMENU 0x2000
#define MF_HELP 0x4000
#define MF_END 0x0080

// Accelerator flags (resource form)
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpszMenuName);
HMENU CreateMenu(void);
HMENU CreatePopupMenu(void);
BOOL DestroyMenu(HMENU hMenu);
// The menu previously attached is not destroyed, so the caller must keep or destroy it. A menu
// still attached to a window goes when that window is destroyed.
BOOL SetMenu(HWND hWnd, HMENU hMenu);
HMENU GetMenu(HWND hWnd);
HMENU GetSubMenu(HMENU hMenu, int nPos);
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
void DrawMenuBar(HWND hWnd);
// With MF_POPUP in uFlags, uIDNewItem is the handle of the submenu rather than a command id, and
// the submenu then belongs to hMenu and is destroyed with it.
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT uIDNewItem, LPCSTR lpNewItem);
BOOL ChangeMenu(HMENU hMenu, UINT cmd, LPCSTR lpszNewItem, UINT cmdInsert, UINT flags);
BOOL CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite);
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int nPos);
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int nMaxCount, UINT uFlag);
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpszTableName);
// Nonzero means the key was turned into a command and already handled, so the loop must skip
// TranslateMessage and DispatchMessage for it.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

// ---------------------------------------------------------------------------
// Dialogs and controls
// ---------------------------------------------------------------------------
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

#define BS_PUSHBUTTON 0x00L
// The button kinds are numbers in the low four bits, not flags: BS_AUTOCHECKBOX (3) equals
// BS_DEFPUSHBUTTON | BS_CHECKBOX. Extract the kind with & 0x0F before comparing. BS_LEFTTEXT,
// 0x20, is a separate flag.
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L

#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)

#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5

#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L

#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_GETRECT (WM_USER + 2)
#define EM_SETRECT (WM_USER + 3)
#define EM_SETRECTNP (WM_USER + 4)
#define EM_SCROLL (WM_USER + 5)
#define EM_LINESCROLL (WM_USER + 6)
#define EM_GETMODIFY (WM_USER + 8)
#define EM_SETMODIFY (WM_USER + 9)
#define EM_GETLINECOUNT (WM_USER + 10)
#define EM_LINEINDEX (WM_USER + 11)
#define EM_LINELENGTH (WM_USER + 17)
#define EM_REPLACESEL (WM_USER + 18)
// The first word of the buffer must hold its size before the message is sent. The copied line has
// no terminating NUL, so use the returned length to end it.
#define EM_GETLINE (WM_USER + 20)
#define EM_LIMITTEXT (WM_USER + 21)
#define EM_CANUNDO (WM_USER + 22)
#define EM_UNDO (WM_USER + 23)
#define EM_FMTLINES (WM_USER + 24)
#define EM_LINEFROMCHAR (WM_USER + 25)

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L

#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETSEL (WM_USER + 6)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETSEL (WM_USER + 8)
#define LB_GETCURSEL (WM_USER + 9)
// The message has no size argument, so the buffer must already be large enough: LB_GETTEXTLEN plus
// one for the NUL.
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_SELECTSTRING (WM_USER + 13)
#define LB_DIR (WM_USER + 14)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_FINDSTRING (WM_USER + 16)
#define LB_SETTOPINDEX (WM_USER + 24)
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// A notification code travels in a 16-bit word, so HIWORD(lParam) yields 0xFFFE (65534), which is
// not equal to the int -2. Compare with (WORD)LBN_ERRSPACE.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L

#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)

// DlgDirList attributes
#define DDL_READWRITE 0x0000
#define DDL_READONLY 0x0001
#define DDL_HIDDEN 0x0002
#define DDL_SYSTEM 0x0004
#define DDL_DIRECTORY 0x0010
#define DDL_ARCHIVE 0x0020
#define DDL_POSTMSGS 0x2000
#define DDL_DRIVES 0x4000
#define DDL_EXCLUSIVE 0x8000

// Does not return until the dialog procedure calls EndDialog, and then returns that call's
// nResult. It returns -1 if the dialog cannot be created, so avoid -1 as a result of your own.
int DialogBox(HINSTANCE hInstance, LPCSTR lpszTemplate, HWND hwndParent, FARPROC lpDialogFunc);
// Returns at once with the dialog's window. Close it with DestroyWindow, not EndDialog, and pass
// messages through IsDialogMessage in the main loop or Tab and the arrow keys will not move
// between its controls.
HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpszTemplate, HWND hwndParent, FARPROC lpDialogFunc);
void EndDialog(HWND hDlg, int nResult);
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
LONG SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount);
void SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// A result of 0 may be a real zero or a failed conversion; *lpTranslated tells them apart. With
// bSigned set, cast the UINT result to int to get a negative number back.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
void CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
void CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
void MapDialogRect(HWND hDlg, LPRECT lpRect);
// The low word is the horizontal base unit and the high word the vertical one; dialog units are
// quarters and eighths of these. With a base of 8 by 16, 40 units across are 40 * 8 / 4 = 80
// pixels and 10 down are 10 * 16 / 8 = 20.
LONG GetDialogBaseUnits(void);
int DlgDirList(HWND hDlg, LPSTR lpPathSpec, int nIDListBox, int nIDStaticPath, UINT uFileType);
// Writes the selected entry's name: up to 255 bytes (the longest name the
// file system has), a separator after a directory, and the NUL.
BOOL DlgDirSelect(HWND hDlg, LPSTR lpString, int nIDListBox);

// ---------------------------------------------------------------------------
// Message boxes
// ---------------------------------------------------------------------------
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
// Icon values are numbers within MB_ICONMASK, not separate bits: 0x0030 equals MB_ICONHAND |
// MB_ICONQUESTION. Mask first and then compare; the button sets under MB_TYPEMASK work the same
// way.
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000
#define MB_TYPEMASK 0x000F
#define MB_ICONMASK 0x00F0
#define MB_DEFMASK 0x0F00

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

int MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// ---------------------------------------------------------------------------
// Resources of the user interface
// ---------------------------------------------------------------------------
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int nBufferMax);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpszIconName);
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);

// ---------------------------------------------------------------------------
// Rectangles
// ---------------------------------------------------------------------------
void SetRect(LPRECT lpRect, int left, int top, int right, int bottom);
void SetRectEmpty(LPRECT lpRect);
void CopyRect(LPRECT lpDest, const RECT* lpSrc);
// Moves both edges on each axis, so the width grows by twice dx: (10, 10, 20, 20) with 2 and 3
// becomes (8, 7, 22, 23). Negative amounts shrink it.
void InflateRect(LPRECT lpRect, int dx, int dy);
void OffsetRect(LPRECT lpRect, int dx, int dy);
// When the rectangles do not overlap, lpDest is set empty and the result is FALSE. Rectangles that
// merely share an edge do not overlap.
BOOL IntersectRect(LPRECT lpDest, const RECT* lpSrc1, const RECT* lpSrc2);
void UnionRect(LPRECT lpDest, const RECT* lpSrc1, const RECT* lpSrc2);
BOOL IsRectEmpty(const RECT* lpRect);
// The right and bottom edges lie outside: (0, 0, 10, 10) contains (0, 0) and (9, 9) but not (10,
// 9). Adjacent rectangles therefore do not both claim a point on their common edge.
BOOL PtInRect(const RECT* lpRect, POINT pt);
BOOL EqualRect(const RECT* lpRect1, const RECT* lpRect2);
