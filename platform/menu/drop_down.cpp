/*
 * Mirrors a popup menu's records as a tree of QMenus. BuildDropDown fills the whole tree at once,
 * and each nested menu is filled again whenever it is about to show, after its owner has had the
 * chance to update the items. The connections hold menu handles rather than records, so each
 * refill looks up the current state. A chosen item goes to MenuSession with the owner, the message
 * and the id.
 */
#include "platform/menu/drop_down.h"

#include "platform/menu/menu_record.h"
#include "platform/menu/menu_session.h"
#include "platform/menu/menu_text.h"

#include <QAction>
#include <QMenu>

namespace platform {
namespace {

void Fill(QMenu* menu, HWND owner, HMENU popup, UINT commandMessage) {
    // clear() removes the actions but leaves the child QMenus alive, so without this each refill
    // would add another set of them.
    for (QMenu* old : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
    menu->clear();
    MenuRecord* record = FindMenuRecord(popup);
    // A handle with no record leaves the menu empty.
    if (!record) return;
    const WORD inSystemMenu = commandMessage == WM_SYSCOMMAND ? 1 : 0;
    for (size_t i = 0; i < record->items.size(); ++i) {
        const MenuItem& item = record->items[i];
        if (item.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        // "Name\tKey": QMenu shows the part after the tab right-aligned, as
        // a key label; no real shortcut is made.
        const QString text = DisplayText(item);
        if (item.IsPopup()) {
            auto* sub = new QMenu(text, menu);
            HMENU hSub = item.submenu;
            // The index counts separators too, as positions in the record do.
            const WORD position = static_cast<WORD>(i);
            Fill(sub, owner, hSub, commandMessage);
            // The message must come before the refill, or the owner's changes would not show until
            // the next opening.
            QObject::connect(sub, &QMenu::aboutToShow, sub, [=] {
                SendMessage(owner, WM_INITMENUPOPUP, hSub, MAKELONG(position, inSystemMenu));
                Fill(sub, owner, hSub, commandMessage);
            });
            QAction* action = menu->addMenu(sub);
            action->setEnabled(!item.IsInactive());
            continue;
        }
        QAction* action = menu->addAction(text);
        action->setData(item.id);
        action->setEnabled(!item.IsInactive());
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, menu,
                         [=] { MenuSession::Instance().Choose(owner, commandMessage, id); });
    }
}

}  // namespace

QMenu* BuildDropDown(HWND owner, HMENU popup, UINT commandMessage) {
    auto* menu = new QMenu;
    Fill(menu, owner, popup, commandMessage);
    return menu;
}

}  // namespace platform
