/*
 * Plays a prepared script against dialogs as they open. On() queues an expected dialog and the
 * step methods append closures to the newest one; none of them touches a dialog at that point. The
 * hook installed by the constructor later calls OnDialog, which takes the front expectation and
 * alternates between running a step and draining the messages it caused. The steps for a dialog
 * must therefore be in place before it opens. Mismatches are reported as non-fatal gtest failures,
 * so the code under test continues.
 */
#include "platform/harness/dialog_script.h"

#include "platform/core/codepage.h"
#include "platform/dialog/dialog_hook.h"
#include "platform/window/window_record.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace harness {
namespace {

QWidget* WidgetOf(HWND hWnd) {
    platform::Window* w = platform::FindWindowRecord(hWnd);
    return w ? w->widget.data() : nullptr;
}

// Where keys typed by the user go: the focused window's widget.
QWidget* FocusedWidget(HWND hDlg) {
    // The emulated focus is asked first, then Qt's own, and the dialog itself receives the keys
    // when neither gives a widget.
    if (QWidget* widget = WidgetOf(GetFocus())) return widget;
    if (QWidget* widget = QApplication::focusWidget()) return widget;
    return WidgetOf(hDlg);
}

QListWidget* ListOf(HWND hDlg, int listId) { return qobject_cast<QListWidget*>(WidgetOf(GetDlgItem(hDlg, listId))); }

QPoint EntryCentre(QListWidget* list, int index) {
    QListWidgetItem* item = list->item(index);
    // The item rectangle is relative to the viewport and shifts with scrolling, so the entry must
    // be scrolled into view before it is measured.
    list->scrollToItem(item);
    return list->visualItemRect(item).center();
}

}  // namespace

void DrainDialog(HWND hDlg) {
    MSG msg;
    // The cap ends the loop for a dialog that keeps posting messages to itself. The running check
    // is repeated because any message may end the dialog.
    for (int guard = 0; guard < 100000 && platform::IsDialogRunning(hDlg); ++guard) {
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) break;
        if (msg.message == WM_QUIT) {
            // PeekMessage has already removed the quit message, so it is posted again for the
            // outer loop. Leaving at once avoids fetching it here a second time.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessage(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

DialogScript::DialogScript() {
    platform::SetDialogHook([this](HWND hDlg, const char* name) { OnDialog(hDlg, name); });
}

// The hook's lambda holds this object's address, so it must be gone before the object is.
DialogScript::~DialogScript() { platform::SetDialogHook(nullptr); }

DialogScript& DialogScript::On(std::string templateName) {
    m_expected.push_back({std::move(templateName), {}});
    return *this;
}

DialogScript& DialogScript::Add(Step step) {
    if (m_expected.empty()) {
        ADD_FAILURE() << "dialog script step before On()";
        return *this;
    }
    m_expected.back().steps.push_back(std::move(step));
    // Counts all steps so far. Two Add calls and one IfStillOpen leave required at 2 of 3 steps; a
    // further Add makes it 4, which then covers the optional step as well.
    m_expected.back().required = m_expected.back().steps.size();
    return *this;
}

DialogScript& DialogScript::IfStillOpen(Step step) {
    if (m_expected.empty()) {
        ADD_FAILURE() << "dialog script step before On()";
        return *this;
    }
    m_expected.back().steps.push_back(std::move(step));
    return *this;
}

DialogScript& DialogScript::SetText(int id, std::string text) {
    return Add([id, text](HWND hDlg) { SetDlgItemText(hDlg, id, text.c_str()); });
}

bool ClickControl(HWND hDlg, int id) {
    QWidget* widget = WidgetOf(GetDlgItem(hDlg, id));
    if (!widget) return false;
    // Check boxes and radio buttons take clicks on their mark and label
    // only, which begin at the left.
    const bool marked = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    const QPoint at = marked ? QPoint(6, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

DialogScript& DialogScript::Click(int id) {
    return Add([id](HWND hDlg) {
        if (!ClickControl(hDlg, id)) ADD_FAILURE() << "no control " << id << " to click";
    });
}

DialogScript& DialogScript::SelectEntry(int listId, int index) {
    return Add([listId, index](HWND hDlg) {
        QListWidget* list = ListOf(hDlg, listId);
        if (!list || index < 0 || index >= list->count()) {
            ADD_FAILURE() << "no entry " << index << " in list " << listId;
            return;
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, EntryCentre(list, index));
    });
}

DialogScript& DialogScript::DoubleClickEntry(int listId, int index) {
    return Add([listId, index](HWND hDlg) {
        QListWidget* list = ListOf(hDlg, listId);
        if (!list || index < 0 || index >= list->count()) {
            ADD_FAILURE() << "no entry " << index << " in list " << listId;
            return;
        }
        const QPoint at = EntryCentre(list, index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    });
}

DialogScript& DialogScript::Type(const std::string& text) {
    return Add([text](HWND hDlg) {
        // Focus is looked up again for each character, since the messages drained after the
        // previous one may have moved it.
        for (QChar c : platform::AnsiToQString(text)) {
            QTest::keyClicks(FocusedWidget(hDlg), QString(c));
            DrainDialog(hDlg);
        }
    });
}

DialogScript& DialogScript::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return Add([key, modifiers](HWND hDlg) { QTest::keyClick(FocusedWidget(hDlg), key, modifiers); });
}

DialogScript& DialogScript::Do(Step step) { return Add(std::move(step)); }

void DialogScript::OnDialog(HWND hDlg, const char* templateName) {
    const std::string name = templateName ? templateName : "";
    m_opened.push_back(name);
    // On a mismatch the expectation stays at the front, so it still counts in Pending() and can
    // match a later dialog.
    if (m_expected.empty() || lstrcmpi(m_expected.front().templateName.c_str(), name.c_str()) != 0) {
        ADD_FAILURE() << "unexpected dialog " << name
                      << (m_expected.empty() ? std::string() : " (expected " + m_expected.front().templateName + ")");
        PostMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(GetDlgItem(hDlg, IDCANCEL), BN_CLICKED));
        return;
    }
    // Taken off the queue before its steps run, because a step may open a nested dialog that
    // re-enters OnDialog and needs the next expectation at the front.
    Expected current = std::move(m_expected.front());
    m_expected.pop_front();
    for (size_t i = 0; i < current.steps.size(); ++i) {
        if (!platform::IsDialogRunning(hDlg)) {
            // With 3 steps of which 2 are required, a dialog that ends during the second stops
            // quietly at i = 2. One that ends during the first fails at i = 1 with 2 steps left. A
            // dialog ended by its last step never gets here.
            if (i >= current.required) return;
            ADD_FAILURE() << "dialog " << name << " ended with " << current.steps.size() - i << " steps left";
            return;
        }
        current.steps[i](hDlg);
        DrainDialog(hDlg);
    }
}

}  // namespace harness
