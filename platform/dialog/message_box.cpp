// MessageBox on a QMessageBox shown without exec(): the box is modal over its
// owner (which is disabled meanwhile) and our own GetMessage loop runs until a
// button is pressed.
#include "platform/dialog/message_box.h"

#include "platform/core/codepage.h"
#include "platform/dialog/modal_loop.h"
#include "platform/window/held_keys.h"
#include "platform/window/window_record.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace platform {
namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

// Set once a session with windows starts its dialogs: until then no box can
// be shown (and the widgets behind one need not be linked).
using RealBoxShower = int (*)(const MessageBoxRecord&);
RealBoxShower& RealBox() {
    static RealBoxShower shower = nullptr;
    return shower;
}

struct ButtonSpec {
    int id;
    const char* text;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonSpec> ButtonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, "OK", QMessageBox::AcceptRole}, {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "&Abort", QMessageBox::RejectRole},
                    {IDRETRY, "&Retry", QMessageBox::AcceptRole},
                    {IDIGNORE, "&Ignore", QMessageBox::AcceptRole}};
        case MB_YESNOCANCEL:
            return {{IDYES, "&Yes", QMessageBox::YesRole},
                    {IDNO, "&No", QMessageBox::NoRole},
                    {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
        case MB_YESNO: return {{IDYES, "&Yes", QMessageBox::YesRole}, {IDNO, "&No", QMessageBox::NoRole}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, "&Retry", QMessageBox::AcceptRole}, {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
        case MB_OK:
        default: return {{IDOK, "OK", QMessageBox::AcceptRole}};
    }
}

QMessageBox::Icon IconFor(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONASTERISK: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// The answer Escape (and the close button) gives: Cancel when the box has one,
// the only button of a one-button box, nothing otherwise (Yes/No and
// Abort/Retry/Ignore must be answered with a button, as on Windows).
int EscapeAnswer(const std::vector<ButtonSpec>& buttons) {
    if (buttons.size() == 1) return buttons.front().id;
    for (const auto& b : buttons)
        if (b.id == IDCANCEL) return IDCANCEL;
    return 0;
}

// Escape and the close button are decided by us rather than by Qt, whose
// guess would make "No" the escape answer of a Yes/No box.
class EscapeFilter : public QObject {
public:
    explicit EscapeFilter(std::function<void()> onEscape, QObject* parent)
        : QObject(parent), m_onEscape(std::move(onEscape)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_onEscape();
            return true;
        }
        if (event->type() == QEvent::Close) {
            event->ignore();
            m_onEscape();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onEscape;
};

// A key already held down when the box opens does not answer it: its
// auto-repeats (flagged by Qt, or a release and a press at one moment) are
// dropped until the key comes up, so a box is answered only by a key
// pressed while it is shown, and an error is not gone before it was seen.
class HeldKeyFilter : public QObject {
public:
    explicit HeldKeyFilter(QObject* parent) : QObject(parent) {
        for (int vk = 1; vk < 256; ++vk)
            if (HeldKeys::Instance().IsDown(static_cast<WORD>(vk))) m_held.insert(static_cast<WORD>(vk));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (m_held.empty() || (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const WORD vk = VirtualKeyOfEvent(*key);
        if (!m_held.count(vk)) return false;
        if (type == QEvent::KeyRelease) {
            if (!key->isAutoRepeat()) m_releasedAt[vk] = key->timestamp();
            return true;
        }
        auto released = m_releasedAt.find(vk);
        const bool repeat = key->isAutoRepeat() || (released != m_releasedAt.end() && key->timestamp() != 0 &&
                                                    released->second == key->timestamp());
        if (!repeat && type == QEvent::KeyPress) {
            m_held.erase(vk);  // pressed anew while the box is shown
            return false;
        }
        if (type == QEvent::ShortcutOverride) {
            if (!repeat) return false;
            event->accept();  // no button's shortcut either
        }
        return true;
    }

private:
    std::set<WORD> m_held;
    std::map<WORD, quint64> m_releasedAt;
};

// The top-level window a box is modal over: the owner itself or, for a
// child window, the top-level window that contains it.
HWND TopLevelOwner(HWND owner) {
    Window* w = FindWindowRecord(owner);
    while (w && (w->style & WS_CHILD) && FindWindowRecord(w->parent)) w = FindWindowRecord(w->parent);
    return w ? w->hwnd : 0;
}

int ShowRealBox(const MessageBoxRecord& request) {
    const auto buttons = ButtonsFor(request.type);
    HWND owner = TopLevelOwner(request.owner);

    // No Qt parent: the box is a window of its own, so the layer's key filter
    // does not take its keys for the owner. It stays in front of the owner
    // through its transient parent.
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(AnsiToQString(request.caption));
    box->setTextFormat(Qt::PlainText);
    box->setText(AnsiToQString(request.text));
    box->setIcon(IconFor(request.type));

    int answer = 0;
    std::vector<QPushButton*> widgets;
    for (const auto& choice : buttons) {
        QPushButton* button = box->addButton(QString::fromLatin1(choice.text), choice.role);
        button->setProperty("orvaneId", choice.id);
        widgets.push_back(button);
    }
    QObject::connect(box.get(), &QMessageBox::buttonClicked, [&answer](QAbstractButton* button) {
        answer = button->property("orvaneId").toInt();
        WakeModalLoop();
    });
    const int escape = EscapeAnswer(buttons);
    box->installEventFilter(new EscapeFilter(
        [&answer, escape] {
            if (escape) {
                answer = escape;
                WakeModalLoop();
            }
        },
        box.get()));
    // On the buttons too: the focused one takes Return and Space itself.
    auto* heldKeys = new HeldKeyFilter(box.get());
    box->installEventFilter(heldKeys);
    for (QPushButton* button : widgets) button->installEventFilter(heldKeys);

    size_t defIndex = ((request.type & MB_DEFMASK) >> 8);
    if (defIndex >= widgets.size()) defIndex = 0;
    box->setDefaultButton(widgets[defIndex]);

    Window* ownerRecord = FindWindowRecord(owner);
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);

    box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box->winId();  // makes the QWindow so that it can get its transient parent
    if (ownerRecord && ownerRecord->widget && ownerRecord->widget->window()->windowHandle())
        box->windowHandle()->setTransientParent(ownerRecord->widget->window()->windowHandle());
    box->show();
    box->raise();
    box->activateWindow();
    widgets[defIndex]->setFocus();

    const bool ended = RunModalLoop([&answer] { return answer != 0; }, 0);

    box->hide();
    box.reset();
    if (disableOwner && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    return ended ? answer : 0;
}

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

void UseRealMessageBoxes() { RealBox() = ShowRealBox; }

}  // namespace platform

int MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    platform::MessageBoxRecord request{hWndParent, lpCaption ? lpCaption : "Error", lpText ? lpText : "", uType};
    if (const auto& handler = platform::Handler()) return handler(request);
    if (const auto shower = platform::RealBox()) return shower(request);
    return 0;  // no box can be shown, as when Windows has no memory for one
}
