// The program's spine: start-up, the main window, the command dispatch and
// the modes.
#pragma once

#include "platform/win16.h"
#include "resources/ids.h"

// The About item this window adds to its system menu.
#define IDM_SYSABOUT 0xF200

// Menu-bar positions of the main menu.
#define POS_EDIT 1
#define POS_LINE 3
#define POS_MOVE 7
#define POS_WRAP 8
#define POS_COPY 10
#define POS_ALTER 11
#define POS_STRETCH 12
#define POS_SCROLL 15
#define POS_SPECIAL 16
#define POS_ERASE 17

// Mouse states shared by every left-button protocol.
#define MS_IDLE 103
#define MS_SCROLL 116

// Shell state.
extern HWND hWnd;
extern HMENU hMenu;
extern HACCEL hAccel;
extern HCURSOR hWaitCursor;
extern INT16 bMainMenu;
extern INT16 CurrentCommand;
extern INT16 PreviousCommand;
extern INT16 ViewPageCommand;
extern INT16 PreviousViewPageCommand;
extern INT16 MouseState;
extern INT16 bKeyboardCursor;
extern INT16 bClipUndo;

BOOL InitOrvane(HINSTANCE hInstance, HINSTANCE hPrevInstance);
BOOL InitOrvaneFirst(HINSTANCE hInstance);
LRESULT ORVANEWINDOWPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void ProcessMenuItems(HWND hWnd, WORD wCommand);
void SetCurrentCommand(WORD wCommand);
void SetViewPageCommand(WORD wCommand);
void DisplayMainMenu(HWND hWnd);
void HighlightCurrentCommand(HWND hWnd);
// The left-button protocols of the current mode (point in client coordinates
// in lParam); the keyboard cursor feeds it synthesised messages too.
void DispatchMouse(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The Available Memory window and the about box.
extern HWND hMemoryWnd;
extern DWORD dwFreeKB;
extern DWORD dwShownKB;
void DoAvailableMemory(HWND hWnd);
LRESULT MEMORYWINDOWPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void DoAboutBox(HWND hWnd);
BOOL ABOUTBOXWINDOWPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

#include "shell/view.h"
