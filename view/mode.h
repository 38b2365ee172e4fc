// The modes: the current command of the main menu and of view-page mode, the
// mouse state every left-button protocol shares, the keyboard cursor, what
// the next paint draws, and the main window with its menu.
#pragma once

#include "platform/win16.h"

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

// What the next paint draws.
#define PAINT_ALL 400
#define PAINT_UNDOLIST 422
#define PAINT_OLDLIST 426
#define PAINT_OLDLIST_XOR 427

// The main window, its menu and the cursor shown while a file is read or
// written.
extern HWND hWnd;
extern HMENU hMenu;
extern HCURSOR hWaitCursor;

// The main menu (1) or the view-page menu (0), and the command current in
// each.
extern INT16 bMainMenu;
extern INT16 CurrentCommand;
extern INT16 PreviousCommand;
extern INT16 ViewPageCommand;
extern INT16 PreviousViewPageCommand;
extern INT16 MouseState;
extern INT16 bClipUndo;

// The keyboard cursor: on while the arrow keys move the mouse cursor, the
// space bar standing in for the left button, and the step multiplier that
// grows while an arrow key is held.
extern INT16 bKeyboardCursor;
extern INT16 bSpaceButton;
extern INT16 KeyRepeat;

// What the next paint of the main window draws (PAINT_*), and whether the
// shapes' text is drawn.
extern INT16 PaintMode;
extern BOOL bDrawText;

void SetCurrentCommand(WORD wCommand);
void SetViewPageCommand(WORD wCommand);
void HighlightCurrentCommand(HWND hWnd);
void HighlightViewPageCommand(HWND hWnd);
