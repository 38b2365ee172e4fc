// Pieces shared by the built-in control classes.
#pragma once

#include "platform/win16.h"
#include "platform/window/window_record.h"

#include <QString>

class QWidget;

namespace platform {

// While a control's class procedure runs, notifications it causes are sent
// to the parent at once, as on Windows; a change that comes straight from Qt
// (a mouse click) is posted instead, because Qt's handlers never call window
// procedures.
class InControlProc {
public:
    InControlProc() { ++s_depth; }
    ~InControlProc() { --s_depth; }
    InControlProc(const InControlProc&) = delete;
    InControlProc& operator=(const InControlProc&) = delete;
    static bool Active() { return s_depth > 0; }

private:
    static inline int s_depth = 0;
};

// WM_COMMAND(id, MAKELONG(hCtl, code)) to the control's parent.
void NotifyParent(HWND hCtl, WORD code);

// The state of a control of the given class, or nullptr.
template <typename State>
State* ControlStateOf(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w ? dynamic_cast<State*>(w->control.get()) : nullptr;
}

// The widget of a window, or nullptr.
QWidget* WidgetOf(HWND hWnd);

// Copies `text` (code page 1252) into a caller's buffer of `size` bytes with
// a terminating NUL; returns the number of characters copied.
int CopyToBuffer(const std::string& text, LPSTR buffer, int size);

// The mnemonic character of a control text ("&Open" -> 'O'), upper case;
// 0 when none.
char MnemonicOf(const std::string& text);

// The text with its & markers removed ("&&" stays a single "&").
QString WithoutMnemonic(const QString& text);

// Registers the built-in classes BUTTON, EDIT, LISTBOX, STATIC, SCROLLBAR
// and the dialog class; safe to call more than once.
void RegisterControlClasses();

void RegisterButtonClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterStaticClass();
void RegisterDialogClass();

// Buttons, for the dialog manager: a click as the user makes it (auto
// styles change their check, the parent gets BN_CLICKED), and the kinds.
void ClickButton(HWND hButton);
bool IsPushButton(HWND hWnd);
bool IsRadioButton(HWND hWnd);

// The class name of dialog windows.
inline constexpr const char* kDialogClassName = "#32770";

}  // namespace platform
