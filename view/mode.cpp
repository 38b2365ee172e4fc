// The current command and its menu highlight, the mouse state, and what the
// next paint draws.
#include "view/mode.h"

#include "resources/ids.h"

// Holds the interaction state shared with other code and keeps the menu bar's highlight in step
// with the current command. The setters only record a command and the one before it; a highlight
// routine must then be called to show the change.
HWND hWnd = 0;
HMENU hMenu = 0;
HCURSOR hWaitCursor = 0;
INT16 bMainMenu = 1;
INT16 CurrentCommand = IDM_NONE;
INT16 PreviousCommand = IDM_NONE;
INT16 ViewPageCommand = IDM_VPNONE;
INT16 PreviousViewPageCommand = IDM_VPNONE;
INT16 MouseState = MS_IDLE;
INT16 bKeyboardCursor = 1;
INT16 bClipUndo = 0;
INT16 PaintMode = PAINT_ALL;
BOOL bDrawText = TRUE;
INT16 bSpaceButton = 0;
INT16 KeyRepeat = 1;

// Setting the same command twice makes the previous one equal to it.
void SetCurrentCommand(WORD wCommand) {
    bKeyboardCursor = 1;
    bClipUndo = 0;
    PreviousCommand = CurrentCommand;
    CurrentCommand = (INT16)wCommand;
}

void SetViewPageCommand(WORD wCommand) {
    bKeyboardCursor = 1;
    bClipUndo = 0;
    PreviousViewPageCommand = ViewPageCommand;
    ViewPageCommand = (INT16)wCommand;
}

// The menu-bar item of each mode that shows as highlighted while current.
static const struct {
    WORD wCommand;
    UINT uPosition;
} CommandPositions[] = {
    {IDM_MOVE, POS_MOVE}, {IDM_LINE, POS_LINE},     {IDM_ERASE, POS_ERASE}, {IDM_WRAP, POS_WRAP},
    {IDM_COPY, POS_COPY}, {IDM_SCROLL, POS_SCROLL}, {IDM_ALTER, POS_ALTER}, {IDM_STRETCH, POS_STRETCH},
};

void HighlightCurrentCommand(HWND hWnd) {
    if (!bMainMenu) {
        HighlightViewPageCommand(hWnd);
        return;
    }
    HMENU hBar = GetMenu(hWnd);
    // Every entry is cleared first, so the old highlight goes whichever command set it, and a
    // command outside the table leaves none lit.
    for (const auto& entry : CommandPositions) HiliteMenuItem(hWnd, hBar, entry.uPosition, MF_BYPOSITION | MF_UNHILITE);
    for (const auto& entry : CommandPositions) {
        // The cast matches the unsigned table value even if the stored INT16 is negative.
        if (entry.wCommand == (WORD)CurrentCommand) {
            HiliteMenuItem(hWnd, hBar, entry.uPosition, MF_BYPOSITION | MF_HILITE);
            break;
        }
    }
}

// Clearing relies on the previous command, so call this after each change: two changes away from
// IDM_VPMOVE without a call between would leave it lit.
void HighlightViewPageCommand(HWND hWnd) {
    if (ViewPageCommand == IDM_VPMOVE)
        HiliteMenuItem(hWnd, GetMenu(hWnd), IDM_VPMOVE, MF_BYCOMMAND | MF_HILITE);
    else if (PreviousViewPageCommand == IDM_VPMOVE)
        HiliteMenuItem(hWnd, GetMenu(hWnd), IDM_VPMOVE, MF_BYCOMMAND | MF_UNHILITE);
}
