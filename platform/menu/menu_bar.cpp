/*
 * Draws a window's menu bar and turns mouse clicks on it into commands or menu session calls.
 * Layout is the one source of geometry: painting, hit testing, item rectangles and the height for
 * a width each run it again on the current menu record, so there are no stored rectangles to keep
 * in step with the menu. MenuSession says which title is selected and opens or ends drop-downs,
 * while the widget itself remembers only a command item held down with the mouse. Relayout has to
 * follow a change of items, since it passes a changed bar height on to the frame.
 */
#include "platform/menu/menu_bar.h"

#include "platform/gdi/colors.h"
#include "platform/menu/menu_record.h"
#include "platform/menu/menu_session.h"
#include "platform/menu/menu_text.h"
#include "platform/window/window_record.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {

QColor SysColor(int index) { return QColor::fromRgb(ToRgb(GetSysColor(index))); }

MenuRecord* BarRecord(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    return window ? FindMenuRecord(window->menu) : nullptr;
}

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;

}  // namespace

MenuBarWidget::MenuBarWidget(HWND hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd) {
    // The bar takes whatever width the frame has, and its height is derived from that width, so
    // narrowing the window can add rows.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background under this attribute, so paintEvent must cover every
    // pixel; its first fillRect does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MenuBarWidget* MenuBarWidget::Of(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !window->widget) return nullptr;
    for (MenuBarWidget* bar : window->widget->findChildren<MenuBarWidget*>()) {
        // findChildren also descends into nested widgets, so comparing the owner passes over a bar
        // that belongs to another window.
        if (bar->Owner() == hwnd) return bar;
    }
    return nullptr;
}

int MenuBarWidget::RowHeight() const { return fontMetrics().height() + 4; }

// The bar's pixel width, also before the frame's layout has placed it.
int MenuBarWidget::LayoutWidth() const {
    if (testAttribute(Qt::WA_Resized) || !parentWidget()) return width();
    return parentWidget()->width();
}

// Items flow left to right and wrap into further rows as Windows' bar does
// (also at MF_MENUBARBREAK / MF_MENUBREAK); from the first right-aligned item
// on, the rest of its row stands at the right end. The last pixel row is the
// line under the bar.
std::vector<MenuBarWidget::Slot> MenuBarWidget::Layout(int width, int* height) const {
    std::vector<Slot> cells;
    const int rowHeight = RowHeight();
    int rows = 1;
    MenuRecord* record = BarRecord(m_hwnd);
    if (record) {
        const QFontMetrics metrics = fontMetrics();
        const int padding = metrics.averageCharWidth();
        int x = 0;
        int y = 0;
        int rightFrom = -1;  // first slot of the right-aligned group
        // Moves the right-aligned group so that its last item ends at the bar's edge. With width
        // 200 and items of 40, 40 and 50 pixels, the last right-aligned, that item spans 80 to
        // 129; the shift is 200 - 129 - 1 = 70 and it ends up at 150 to 199. It must run before
        // the next row's first slot is added, because it takes the last slot before rowEnd as the
        // end of the row.
        auto closeRow = [&](size_t rowEnd) {
            if (rightFrom < 0 || cells.empty()) return;
            const int shift = width - cells[rowEnd - 1].rect.right() - 1;
            if (shift > 0) {
                for (size_t i = static_cast<size_t>(rightFrom); i < rowEnd; ++i) cells[i].rect.translate(shift, 0);
            }
            rightFrom = -1;
        };
        for (size_t i = 0; i < record->items.size(); ++i) {
            const MenuItem& item = record->items[i];
            if (item.IsSeparator()) continue;
            const int itemWidth = metrics.size(Qt::TextShowMnemonic, DisplayText(item)).width() + 2 * padding;
            const bool forcedBreak = (item.flags & (MF_MENUBARBREAK | MF_MENUBREAK)) != 0;
            // The test for x > 0 keeps a row from staying empty: a break flag on the first item is
            // ignored, and an item wider than the bar still gets placed at the start of a row.
            if (x > 0 && (forcedBreak || x + itemWidth > width)) {
                closeRow(cells.size());
                x = 0;
                y += rowHeight;
                ++rows;
            }
            if (IsRightAligned(item) && rightFrom < 0) rightFrom = static_cast<int>(cells.size());
            // The slot keeps the item's position in the menu, which runs ahead of the slot index
            // once a separator has been skipped.
            cells.push_back({static_cast<int>(i), QRect(x, y, itemWidth, rowHeight)});
            x += itemWidth;
        }
        closeRow(cells.size());
    }
    // Two rows of 20 pixels give 41. A missing or empty menu still counts as one row.
    if (height) *height = rows * rowHeight + 1;
    return cells;
}

void MenuBarWidget::Relayout() {
    int height = 0;
    Layout(LayoutWidth(), &height);
    Window* window = FindWindowRecord(m_hwnd);
    // A change in the number of rows changes the frame's client area.
    if (window && height != this->height()) SetFrameMenuWidget(*window, this);
    update();
}

int MenuBarWidget::ItemAt(QPoint point) const {
    for (const Slot& slot : Layout(width(), nullptr)) {
        if (slot.rect.contains(point)) return slot.position;
    }
    return -1;
}

QRect MenuBarWidget::ItemRect(int position) const {
    for (const Slot& slot : Layout(width(), nullptr)) {
        if (slot.position == position) return slot.rect;
    }
    return {};
}

bool MenuBarWidget::hasHeightForWidth() const { return true; }

int MenuBarWidget::heightForWidth(int width) const {
    int height = 0;
    Layout(width, &height);
    return height;
}

QSize MenuBarWidget::sizeHint() const { return {LayoutWidth(), heightForWidth(LayoutWidth())}; }

QSize MenuBarWidget::minimumSizeHint() const { return {0, RowHeight() + 1}; }

void MenuBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), SysColor(COLOR_MENU));
    painter.fillRect(QRect(0, height() - 1, width(), 1), SysColor(COLOR_WINDOWFRAME));
    MenuRecord* record = BarRecord(m_hwnd);
    if (!record) return;
    // Both this and m_pressed are -1 when nothing is chosen, which matches no slot because
    // positions start at 0.
    const int selected = MenuSession::Instance().SelectedPosition(m_hwnd);
    for (const Slot& slot : Layout(width(), nullptr)) {
        const MenuItem& item = record->items[static_cast<size_t>(slot.position)];
        const bool inverted = (item.flags & MF_HILITE) || slot.position == selected || slot.position == m_pressed;
        if (inverted) painter.fillRect(slot.rect, SysColor(COLOR_HIGHLIGHT));
        // Gray is tested first, so a grayed item keeps its gray text even on the highlight color.
        if (item.flags & MF_GRAYED)
            painter.setPen(SysColor(COLOR_GRAYTEXT));
        else
            painter.setPen(SysColor(inverted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        painter.drawText(slot.rect, kTextFlags, DisplayText(item));
    }
}

void MenuBarWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    MenuSession& session = MenuSession::Instance();
    const int position = ItemAt(event->position().toPoint());
    MenuRecord* record = BarRecord(m_hwnd);
    if (position < 0 || !record) {
        session.EndFor(m_hwnd);
        return;
    }
    const MenuItem& item = record->items[static_cast<size_t>(position)];
    if (item.IsInactive()) return;
    if (item.IsPopup()) {
        // A second click on the title whose drop-down is open closes it instead of opening it
        // again.
        if (session.SelectedPosition(m_hwnd) == position && session.DropDown())
            session.End();
        else
            session.ActivateBarItem(m_hwnd, position, false);
        return;
    }
    // A command item is chosen when the button comes up over it.
    session.EndFor(m_hwnd);
    Window* window = FindWindowRecord(m_hwnd);
    // SendMessage runs the program's handler before returning, and that handler may change the
    // menu; the item reference above must not be used after this call.
    SendMessage(m_hwnd, WM_INITMENU, window ? window->menu : 0, 0);
    m_pressed = position;
    update();
}

void MenuBarWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressed < 0) return;
    const int pressed = m_pressed;
    // Cleared before the checks below, so the highlight goes away even when the button comes up
    // elsewhere and nothing is chosen.
    m_pressed = -1;
    update();
    MenuRecord* record = BarRecord(m_hwnd);
    // The item is looked up afresh because the program may have changed the bar since the press.
    // Letting go outside the bar makes ItemAt return -1, which cancels the command.
    if (!record || ItemAt(event->position().toPoint()) != pressed) return;
    const MenuItem& item = record->items[static_cast<size_t>(pressed)];
    if (!item.IsPopup() && !item.IsInactive()) PostMessage(m_hwnd, WM_COMMAND, static_cast<WPARAM>(item.id), 0);
}

}  // namespace platform
