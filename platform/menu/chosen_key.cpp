#include "platform/menu/chosen_key.h"

#include "platform/window/held_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace platform {

ChosenKeyGuard& ChosenKeyGuard::Instance() {
    static ChosenKeyGuard guard;
    return guard;
}

void ChosenKeyGuard::Arm(int qtKey) {
    if (!qtKey || !QCoreApplication::instance()) return;
    // Installed last, the filter sees key events before the layer's input
    // filter turns them into messages.
    if (Armed()) QCoreApplication::instance()->removeEventFilter(this);
    m_key = qtKey;
    m_releaseTime = 0;
    QCoreApplication::instance()->installEventFilter(this);
}

void ChosenKeyGuard::Disarm() {
    if (!Armed()) return;
    m_key = 0;
    m_releaseTime = 0;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool ChosenKeyGuard::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    // Shortcut overrides are left alone: their repeat flag is not reliable,
    // and the key press that follows decides.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool chosenKey = key->key() == m_key;
    if (type == QEvent::KeyRelease) {
        if (!chosenKey) return false;
        m_releaseTime = key->timestamp();
        NoteKeyTakenElsewhere(*key);
        return true;
    }
    // A repeat comes as a release and a press at the same moment; the
    // system does not always flag the first one.
    const bool repeat = key->isAutoRepeat() || (m_releaseTime != 0 && key->timestamp() == m_releaseTime);
    if (chosenKey && repeat) {
        NoteKeyTakenElsewhere(*key);
        return true;
    }
    // A key pressed afresh: the chosen key is over, this one is the user's.
    // (A repeat never follows a fresh press, so the chosen key's repeats are
    // taken even after its release.)
    Disarm();
    return false;
}

}  // namespace platform
