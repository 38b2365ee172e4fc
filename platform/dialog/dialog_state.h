// The state of a dialog window, kept in its window record.
#pragma once

#include "platform/win16.h"
#include "platform/window/window_record.h"

#include <string>

namespace platform {

struct DialogState : ControlState {
    DLGPROC proc = nullptr;  // resolved dialog procedure
    std::string templateName;
    bool modal = false;
    bool ended = false;
    int result = 0;
    int defId = IDOK;    // the dialog's default push button id
    HWND lastFocus = 0;  // restored when the dialog is activated again
};

// The state of a dialog, or nullptr when hDlg is not one.
DialogState* FindDialogState(HWND hDlg);

// Child controls of a dialog in template order (which is the tab order).
const std::vector<HWND>& DialogChildren(HWND hDlg);

// Moves the focus to a control as the dialog manager does: an edit control
// gets its whole text selected, and a push button becomes the default
// button while it has the focus.
void DialogSetFocus(HWND hDlg, HWND hCtl);

// Called by the control classes when one of their controls gains or loses
// the focus, so that the default push button follows the focus.
void NoteControlFocus(HWND hCtl, bool gained);

// The WM_GETDLGCODE answer of a control, asked through its current
// procedure (a subclass answers first). `msg` is the message being
// processed, if any; controls may look at it through CurrentDialogMessage.
UINT QueryDialogCode(HWND hCtl, const MSG* msg);
const MSG* CurrentDialogMessage();

}  // namespace platform
