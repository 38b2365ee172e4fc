// The program's spine: start-up, the main window, the command dispatch, the
// paint dispatcher, the memory window and the about box.
#pragma once

#include "platform/win16.h"
#include "resources/ids.h"

// The About item this window adds to its system menu.
#define IDM_SYSABOUT 0xF200

// Shell state.
extern HACCEL hAccel;

BOOL InitOrvane(HINSTANCE hInstance, HINSTANCE hPrevInstance);
BOOL InitOrvaneFirst(HINSTANCE hInstance);
LRESULT ORVANEWINDOWPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void ProcessMenuItems(HWND hWnd, WORD wCommand);
void DisplayMainMenu(HWND hWnd);
// The left-button protocols of the current mode (point in client coordinates
// in lParam); the keyboard cursor feeds it synthesised messages too.
void DispatchMouse(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The keyboard: arrow and page keys scroll, or move the keyboard cursor.
void OnKeyDown(HWND hWnd, WORD wKey);
void OnKeyUp(HWND hWnd, WORD wKey);
void DoKBCursorDown(HWND hWnd, WORD wKey);

// Painting the main window in normal mode.
int PaintWindow(HWND hWnd);
void RepaintByMode(HWND hWnd, HDC hDC, LPRECT lpRect);

// The Available Memory window and the about box.
extern HWND hMemoryWnd;
extern DWORD dwFreeKB;
extern DWORD dwShownKB;
void DoAvailableMemory(HWND hWnd);
LRESULT MEMORYWINDOWPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void DoAboutBox(HWND hWnd);
BOOL ABOUTBOXWINDOWPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The modes and the view, which the rooms below the shell share.
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"
