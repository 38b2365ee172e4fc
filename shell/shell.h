// The program's spine: start-up, the main window, the command dispatch and
// the diagnostics every routine reports through.
#pragma once

#include "platform/win16.h"

// Command ids of the main menu and the view-page menu.
#define IDM_HIGHLIGHT 201
#define IDM_NEW 202
#define IDM_OPEN 203
#define IDM_SAVE 204
#define IDM_SAVEAS 205
#define IDM_PRINT 206
#define IDM_EXIT 207
#define IDM_ABOUT 208
#define IDM_ERASE 209
#define IDM_COPY 210
#define IDM_RECTANGLE 211
#define IDM_CIRCLE 212
#define IDM_DECISION 213
#define IDM_MOVE 214
#define IDM_LINE 215
#define IDM_ZOOMOUT 216
#define IDM_ZOOMIN 217
#define IDM_TEXT 218
#define IDM_UNDO 219
#define IDM_WRAP 220
#define IDM_UNWRAP 221
#define IDM_CLIPUNDO 222
#define IDM_CLIPCUT 223
#define IDM_CLIPCOPY 224
#define IDM_CLIPPASTE 225
#define IDM_HELP 226
#define IDM_STRETCH 227
#define IDM_ALTER 228
#define IDM_SCROLL 229
#define IDM_AUTOARROWS 230
#define IDM_FREEZE 231
#define IDM_SHOWGRID 232
#define IDM_GUIDELINES 233
#define IDM_REDRAW 234
#define IDM_MOREOBJ1 235
#define IDM_MOREOBJ2 236
#define IDM_ERRORMSGS 237
#define IDM_MEMORY 238
#define IDM_SHOWCENTER 239
#define IDM_COPYSCREEN 240
#define IDM_SPECIALHELP 241
#define IDM_VPOK 242
#define IDM_VPCANCEL 243
#define IDM_VPPARMS 244
#define IDM_VPMOVE 245
#define IDM_VPCENTER 246
#define IDM_VPNONE 247
#define IDM_NONE 248
#define IDM_PAGEBOUNDARY 249
#define IDM_COPYWRAP 250
#define IDM_EDITHELP 251
#define IDM_CENTEROBJECTS 252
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
extern HINSTANCE hInst;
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
extern INT16 bChartChanged;
extern char szDiagnostic[180];
extern INT16 bClipUndo;

// The Special-menu toggles.
extern INT16 bAutoArrows;
extern INT16 bFreeze;
extern INT16 bShowGrid;
extern INT16 bGuidelines;
extern INT16 bErrorMessages;
extern INT16 bShowMemory;
extern INT16 bShowCenter;
extern INT16 nPageBoundary;

extern const char szAppName[];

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

void ShowDiagnostic(HWND hWnd);
void ShowNoMemory(HWND hWnd);
void ShowMemoryLimit(HWND hWnd);
// Copies the text into szDiagnostic and shows it.
void ReportDiagnostic(HWND hWnd, LPCSTR lpszText);

// The Available Memory window and the about box.
extern HWND hMemoryWnd;
extern DWORD dwFreeKB;
extern DWORD dwShownKB;
void DoAvailableMemory(HWND hWnd);
LRESULT MEMORYWINDOWPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void DoAboutBox(HWND hWnd);
BOOL ABOUTBOXWINDOWPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

#include "shell/view.h"
