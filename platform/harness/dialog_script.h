// Test support: scripted dialogs. A script lists, in order, the dialogs it
// expects to open and the steps to take in each. When a dialog opens, its
// steps run inside the dialog's own loop: after each step the messages it
// caused are handled (through IsDialogMessage, as the dialog's loop would)
// before the next one. Input steps go through the real Qt widgets. Every
// dialog opened is recorded; one the script did not expect fails the test
// and is cancelled.
#pragma once

#include "platform/win16.h"

#include <Qt>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace harness {

class DialogScript {
public:
    using Step = std::function<void(HWND hDlg)>;

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The next dialog to open has this template name (case ignored); the
    // steps that follow belong to it.
    DialogScript& On(std::string templateName);

    DialogScript& SetText(int id, std::string text);        // SetDlgItemText
    DialogScript& Click(int id);                            // a mouse click on the control's widget
    DialogScript& SelectEntry(int listId, int index);       // a mouse click on a list entry
    DialogScript& DoubleClickEntry(int listId, int index);  // a double click on a list entry
    DialogScript& Type(const std::string& text);            // Qt key events to the focused control
    DialogScript& Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    DialogScript& PressEnter() { return Key(Qt::Key_Return); }
    DialogScript& PressEscape() { return Key(Qt::Key_Escape); }
    DialogScript& Do(Step step);  // anything else
    // The last steps: taken only while the dialog is still open (a dialog
    // that a failure kept open, say); a dialog that ended skips them.
    DialogScript& IfStillOpen(Step step);

    // Template names of the dialogs opened so far, in order.
    const std::vector<std::string>& Opened() const { return m_opened; }
    // Dialogs expected that have not opened yet.
    size_t Pending() const { return m_expected.size(); }

private:
    struct Expected {
        std::string templateName;
        std::vector<Step> steps;
        size_t required = 0;  // steps before the IfStillOpen ones
    };
    void OnDialog(HWND hDlg, const char* templateName);
    DialogScript& Add(Step step);

    std::deque<Expected> m_expected;
    std::vector<std::string> m_opened;
};

// A mouse click, as Qt delivers it, on the widget of a dialog's control
// (check boxes and radio buttons on their mark). False when there is no
// such control.
bool ClickControl(HWND hDlg, int id);

// Handles what is queued for a dialog now (without waiting), as its loop
// would; stops when the dialog ends.
void DrainDialog(HWND hDlg);

}  // namespace harness
