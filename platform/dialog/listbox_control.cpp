// The LISTBOX class on QListWidget: single selection, optional sorting
// (case-insensitive, as lstrcmpi orders), LBN_SELCHANGE / LBN_DBLCLK for
// LBS_NOTIFY list boxes when the user changes the selection.
#include "platform/core/codepage.h"
#include "platform/dialog/control_common.h"
#include "platform/dialog/dialog_state.h"
#include "platform/dialog/dir_listing.h"
#include "platform/window/key_delivery.h"
#include "platform/window/pointer_params.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

// Row i of the QListWidget shows items[i], so each insertion, deletion and reset has to change
// both in step. Lookups, lengths and returned text are taken from the vector, so callers get back
// the bytes they passed in and not a conversion from QString.
struct ListState : ControlState {
    std::vector<std::string> items;  // code page 1252, in list order
    // Set around widget changes made by message handlers, so that the currentRowChanged handler
    // stays quiet. It is a plain flag, not a counter: a nested section would clear it too early
    // for the outer one.
    bool programmatic = false;       // selection changed by a message
};

class ListWidget : public QListWidget {
public:
    ListWidget(HWND hwnd, QWidget* parent) : QListWidget(parent), m_hwnd(hwnd) {}

protected:
    // A click on the entry that is already selected is a selection change
    // on Windows too.
    void mousePressEvent(QMouseEvent* event) override {
        // Read before the base class runs, because the base class moves the current row. A click
        // on another row is reported by currentRowChanged; only a left click on the same row is
        // reported here, so neither is notified twice.
        const int before = currentRow();
        QListWidget::mousePressEvent(event);
        QListWidgetItem* item = itemAt(event->position().toPoint());
        if (item && row(item) == before && event->button() == Qt::LeftButton) NotifySelection();
    }

private:
    void NotifySelection();
    HWND m_hwnd;
};

// Looks the record up on every call, so the style in force at that moment decides and a window
// that is gone notifies nobody.
bool Notifies(HWND hWnd) {
    Window* w = FindWindowRecord(hWnd);
    return w && (w->style & LBS_NOTIFY);
}

void ListWidget::NotifySelection() {
    if (Notifies(m_hwnd)) NotifyParent(m_hwnd, LBN_SELCHANGE);
}

// The three parts a handler needs, looked up afresh for each message and not owned. Test Valid()
// before use, since Access can return it partly filled.
struct ListAccess {
    Window* window = nullptr;
    ListState* state = nullptr;
    QListWidget* list = nullptr;
    bool Valid() const { return window && state && list; }
};

ListAccess Access(HWND hWnd) {
    ListAccess a;
    a.window = FindWindowRecord(hWnd);
    if (!a.window) return a;
    // Both casts give null when the window carries another control's state or widget, which makes
    // Valid() false.
    a.state = dynamic_cast<ListState*>(a.window->control.get());
    a.list = qobject_cast<QListWidget*>(a.window->widget.data());
    return a;
}

QWidget* CreateListWidget(Window& window, QWidget* parentWidget) {
    // The handlers below capture the handle by value and look the window up again when they fire,
    // so they hold no reference to a record that may have gone by then.
    const HWND hwnd = window.hwnd;
    auto* list = new ListWidget(hwnd, parentWidget);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    // With per-item scrolling the scroll bar's value is a row number. LB_GETTOPINDEX, ScrollTo and
    // WM_VSCROLL all depend on this.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setVerticalScrollBarPolicy((window.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!(window.style & WS_BORDER)) list->setFrameShape(QFrame::NoFrame);
    list->setFocusPolicy(Qt::StrongFocus);
    // Access recognises a list box by this type; without it ListProc hands every message to
    // DefWindowProc.
    window.control = std::make_unique<ListState>();

    // Qt emits this for user input and for changes made by messages alike; the flag tells them
    // apart.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [hwnd](int) {
        auto a = Access(hwnd);
        if (a.Valid() && !a.state->programmatic && Notifies(hwnd)) NotifyParent(hwnd, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [hwnd](QListWidgetItem*) {
        if (Notifies(hwnd)) NotifyParent(hwnd, LBN_DBLCLK);
    });
    return list;
}

// Case-insensitive prefix match from after `start`, wrapping round.
int FindPrefix(const ListState& state, int start, LPCSTR prefix, bool exact = false) {
    const int count = static_cast<int>(state.items.size());
    if (!prefix || count == 0) return LB_ERR;
    const size_t length = std::strlen(prefix);
    // A start outside the list searches from the top: -1 makes entry 0 the first one tested.
    if (start < -1 || start >= count) start = -1;
    // The start entry itself is tested last. With 4 entries and start 2 the order is 3, 0, 1, 2,
    // so a sole match at the start is still found.
    for (int n = 1; n <= count; ++n) {
        const int i = (start + n) % count;
        const std::string& item = state.items[static_cast<size_t>(i)];
        if (exact ? lstrcmpi(item.c_str(), prefix) == 0
                  : item.size() >= length && lstrcmpi(item.substr(0, length).c_str(), prefix) == 0)
            return i;
    }
    return LB_ERR;
}

// An index outside 0..count appends. Returns the position actually used, which becomes the
// message's result.
int InsertAt(ListAccess& a, int index, const std::string& text) {
    const int count = static_cast<int>(a.state->items.size());
    if (index < 0 || index > count) index = count;
    a.state->items.insert(a.state->items.begin() + index, text);
    // Keeps any current-row change brought about by the insertion from reaching the parent.
    a.state->programmatic = true;
    a.list->insertItem(index, AnsiToQString(text));
    a.state->programmatic = false;
    return index;
}

// Needs entries already in lstrcmpi order. The upper bound puts an equal string after those
// present: adding "pear" to "apple", "Pear", "zoo" gives 2.
int SortedPosition(const ListState& state, const std::string& text) {
    auto it =
        std::upper_bound(state.items.begin(), state.items.end(), text,
                         [](const std::string& a, const std::string& b) { return lstrcmpi(a.c_str(), b.c_str()) < 0; });
    return static_cast<int>(it - state.items.begin());
}

// Selects a row without notifying the parent; a negative row clears. Handlers acting for the user
// must send LBN_SELCHANGE themselves afterwards.
void SelectRow(ListAccess& a, int row) {
    a.state->programmatic = true;
    if (row < 0) {
        // Qt keeps the current row and the selection separately, so both are reset.
        a.list->setCurrentRow(-1);
        a.list->clearSelection();
    } else {
        a.list->setCurrentRow(row);
        a.list->scrollToItem(a.list->item(row));
    }
    a.state->programmatic = false;
}

int VisibleRows(QListWidget* list) {
    // The size hint is -1 for an empty list; the lower bound keeps the divisor positive. Only
    // whole rows count: a height of 100 with rows of 16 gives 6.
    const int rowHeight = std::max(1, list->sizeHintForRow(0));
    return std::max(1, list->viewport()->height() / rowHeight);
}

// Callers may pass a row before the first or past the last possible top row; it is clamped to the
// bar's range.
void ScrollTo(QListWidget* list, int top) {
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(std::clamp(top, bar->minimum(), bar->maximum()));
}

LRESULT ListProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    InControlProc scope;
    ListAccess a = Access(hWnd);
    if (!a.Valid()) return DefWindowProc(hWnd, message, wParam, lParam);
    auto& items = a.state->items;
    // Taken on entry and not updated when a handler changes the list, hence LB_DELETESTRING
    // answers with items.size().
    const int count = static_cast<int>(items.size());
    // Read as a signed 16-bit value, so 0xFFFF arrives as -1.
    const int index = static_cast<INT16>(wParam);

    switch (message) {
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;

        case LB_ADDSTRING: {
            LPCSTR text = ParamAs<const char>(lParam);
            std::string s = text ? text : "";
            const int at = (a.window->style & LBS_SORT) ? SortedPosition(*a.state, s) : count;
            return InsertAt(a, at, s);
        }

        case LB_INSERTSTRING: {
            LPCSTR text = ParamAs<const char>(lParam);
            // An index equal to count is allowed and appends, as a negative one does; only a
            // larger one fails.
            if (index > count) return LB_ERR;
            return InsertAt(a, index < 0 ? count : index, text ? text : "");
        }

        case LB_DELETESTRING: {
            if (index < 0 || index >= count) return LB_ERR;
            items.erase(items.begin() + index);
            // Removing the current row makes Qt choose another one, which is not a user's
            // selection.
            a.state->programmatic = true;
            // takeItem gives up ownership of the item, so it has to be deleted here.
            delete a.list->takeItem(index);
            a.state->programmatic = false;
            return static_cast<LRESULT>(items.size());
        }

        case LB_RESETCONTENT:
            items.clear();
            a.state->programmatic = true;
            a.list->clear();
            a.state->programmatic = false;
            return 0;

        case LB_SETCURSEL:
            // Any index out of range, -1 included, clears the selection and answers LB_ERR, even
            // when clearing was what the caller wanted.
            if (index < 0 || index >= count) {
                SelectRow(a, -1);
                return LB_ERR;
            }
            SelectRow(a, index);
            return index;

        case LB_GETCURSEL: {
            const int row = a.list->currentRow();
            // A row can be current without being selected, so the current row alone is no answer.
            return (row >= 0 && a.list->item(row) && a.list->item(row)->isSelected()) ? row : LB_ERR;
        }

        case LB_SETSEL:  // single-selection list boxes: select or clear one entry
            // The entry is in the low word of lParam and wParam says whether to select. A negative
            // entry selects the first row or clears the selection.
            if (static_cast<INT16>(LOWORD(lParam)) < 0) {
                SelectRow(a, wParam ? 0 : -1);
                return 0;
            }
            if (LOWORD(lParam) >= count) return LB_ERR;
            SelectRow(a, wParam ? LOWORD(lParam) : -1);
            return 0;

        case LB_GETSEL:
            if (index < 0 || index >= count) return LB_ERR;
            return a.list->item(index)->isSelected() ? 1 : 0;

        case LB_GETTEXT: {
            if (index < 0 || index >= count) return LB_ERR;
            LPSTR buffer = ParamAs<char>(lParam);
            const std::string& item = items[static_cast<size_t>(index)];
            // Copies the terminator too, so the buffer needs one byte more than LB_GETTEXTLEN
            // reports: "Yes" writes 4 bytes and returns 3.
            if (buffer) { std::memcpy(buffer, item.c_str(), item.size() + 1); }
            return static_cast<LRESULT>(item.size());
        }

        case LB_GETTEXTLEN:
            if (index < 0 || index >= count) return LB_ERR;
            return static_cast<LRESULT>(items[static_cast<size_t>(index)].size());

        case LB_GETCOUNT: return count;

        case LB_SELECTSTRING: {
            const int found = FindPrefix(*a.state, index, ParamAs<const char>(lParam));
            if (found != LB_ERR) SelectRow(a, found);
            return found;
        }

        case LB_FINDSTRING: return FindPrefix(*a.state, index, ParamAs<const char>(lParam));

        case LB_GETTOPINDEX: return a.list->verticalScrollBar()->value();

        case LB_SETTOPINDEX:
            if (index < 0 || index >= count) return LB_ERR;
            ScrollTo(a.list, index);
            return 0;

        case LB_DIR: {
            LPCSTR pathSpec = ParamAs<const char>(lParam);
            auto entries = ListDirectoryEntries(pathSpec ? pathSpec : "*.*", wParam);
            if (!entries) return LB_ERR;
            LRESULT last = LB_ERR;
            // Going through LB_ADDSTRING keeps LBS_SORT in force. The result is the position of
            // the last name added, or LB_ERR when there were none.
            for (const auto& entry : *entries) last = ListProc(hWnd, LB_ADDSTRING, 0, PointerToParam(entry.c_str()));
            return last;
        }

        case WM_VSCROLL: {
            const int top = a.list->verticalScrollBar()->value();
            const int page = VisibleRows(a.list);
            switch (wParam) {
                case SB_LINEUP: ScrollTo(a.list, top - 1); break;
                case SB_LINEDOWN: ScrollTo(a.list, top + 1); break;
                // A page keeps one row in view: with 6 visible rows it moves 5, and with a single
                // one it still moves 1.
                case SB_PAGEUP: ScrollTo(a.list, top - std::max(1, page - 1)); break;
                case SB_PAGEDOWN: ScrollTo(a.list, top + std::max(1, page - 1)); break;
                case SB_TOP: ScrollTo(a.list, 0); break;
                // One past the last row; ScrollTo clamps it to the last possible top.
                case SB_BOTTOM: ScrollTo(a.list, count); break;
                case SB_THUMBPOSITION:
                case SB_THUMBTRACK: ScrollTo(a.list, static_cast<INT16>(LOWORD(lParam))); break;
                default: break;
            }
            return 0;
        }

        case WM_KEYDOWN:
            switch (wParam) {
                case VK_UP:
                case VK_DOWN:
                case VK_LEFT:
                case VK_RIGHT:
                case VK_HOME:
                case VK_END:
                case VK_PRIOR:
                case VK_NEXT:
                    if (a.list->currentRow() < 0 && count > 0 && (wParam == VK_DOWN || wParam == VK_RIGHT)) {
                        // Windows selects the first entry when nothing was selected.
                        SelectRow(a, 0);
                        if (Notifies(hWnd)) NotifyParent(hWnd, LBN_SELCHANGE);
                        return 0;
                    }
                    // The flag is clear here, so a row change made by the key reaches the parent
                    // through currentRowChanged.
                    DeliverKeyDown(a.list, static_cast<WORD>(wParam), false, false);
                    // Makes the selection follow the current row if the key left it unselected,
                    // without a second notification.
                    if (a.list->currentItem() && !a.list->currentItem()->isSelected()) {
                        a.state->programmatic = true;
                        a.list->currentItem()->setSelected(true);
                        a.state->programmatic = false;
                    }
                    return 0;
                default: return 0;
            }

        case WM_CHAR: {
            // Type-ahead: the next entry beginning with the character.
            const char prefix[2] = {static_cast<char>(LOBYTE(wParam)), 0};
            if (LOBYTE(wParam) < 32) return 0;
            // Starting after the current row lets a repeated letter step through its matches. If
            // the only match is the current row, nothing changes and nothing is sent.
            const int found = FindPrefix(*a.state, a.list->currentRow(), prefix);
            if (found != LB_ERR && found != a.list->currentRow()) {
                SelectRow(a, found);
                // SelectRow silenced the signal, so the user's change is reported by hand.
                if (Notifies(hWnd)) NotifyParent(hWnd, LBN_SELCHANGE);
            }
            return 0;
        }

        case WM_SETFOCUS:
            if (!a.list->hasFocus()) a.list->setFocus(Qt::OtherFocusReason);
            NoteControlFocus(hWnd, true);
            return 0;

        case WM_KILLFOCUS: NoteControlFocus(hWnd, false); return 0;

        default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterListBoxClass() { RegisterBuiltinClass("LISTBOX", CS_DBLCLKS, ListProc, CreateListWidget); }

}  // namespace platform
