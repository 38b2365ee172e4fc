/*
 * Runs a Qt dialog to completion inside RunModalLoop: the finished signal stores the result and
 * wakes the loop, whose condition then ends it.
 */
#include "platform/print/system_dialog.h"

#include "platform/dialog/modal_loop.h"
#include "platform/window/window_record.h"

#include <QWindow>

namespace platform::print {

HWND ActiveOwner() {
    HWND w = GetActiveWindow();
    while (w && GetParent(w)) w = GetParent(w);
    return w;
}

int RunSystemDialog(QDialog& dialog, HWND owner) {
    while (owner && GetParent(owner)) owner = GetParent(owner);
    // Negative while open; Qt's Rejected is 0 and Accepted 1, so either ends the wait.
    int result = -1;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&result](int r) {
        result = r;
        WakeModalLoop();
    });
    // Remembered so that an owner that was already disabled stays so afterwards.
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);
    dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    // Forces the native window into being, since windowHandle() can be null before that.
    dialog.winId();
    Window* record = FindWindowRecord(owner);
    if (record && record->widget && record->widget->window()->windowHandle())
        dialog.windowHandle()->setTransientParent(record->widget->window()->windowHandle());
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    const bool ended = RunModalLoop([&result] { return result >= 0; }, 0);
    dialog.hide();
    // The owner may have been destroyed while the loop ran.
    if (disableOwner && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    return ended && result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
}

}  // namespace platform::print
