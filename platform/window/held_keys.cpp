/*
 * Maps Qt key events to virtual keys and keeps a table of the keys held right now. The table
 * changes at once, while the state set by SetKeyDown changes through PostInputState, in queue
 * order. A release is stored with its time and message number, so that a press at the same moment
 * can withdraw it as an auto-repeat.
 */
#include "platform/window/held_keys.h"

#include "platform/window/input_state.h"
#include "platform/window/key_delivery.h"
#include "platform/window/queue_sources.h"

#include <QKeyEvent>

namespace platform {
namespace {

constexpr WORD kTextOnlyKey = 0xE7;

// Gives 0 for keypad keys without a code of their own here, such as Home; VirtualKeyOfEvent then
// tries the general table.
WORD KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<WORD>(VK_NUMPAD0 + (key - Qt::Key_0));
    switch (key) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: return 0;
    }
}

}  // namespace

HeldKeys& HeldKeys::Instance() {
    static HeldKeys keys;
    return keys;
}

void HeldKeys::Released(WORD vk, quint64 timestamp, std::uint64_t message) {
    Key& key = m_keys[vk & 0xFF];
    key.down = false;
    key.releaseTime = timestamp;
    key.releaseMessage = message;
}

bool HeldKeys::TakeBackRepeatRelease(WORD vk, quint64 timestamp) {
    Key& key = m_keys[vk & 0xFF];
    // After a release at time 5000, a press at 5000 goes on to withdraw the key-up, and one at
    // 5001 does not. A time of 0 never matches.
    if (key.down || !key.releaseMessage || timestamp == 0 || timestamp != key.releaseTime) return false;
    const std::uint64_t message = key.releaseMessage;
    // Cleared first, so one release can be withdrawn at most once.
    key.releaseMessage = 0;
    return TakeBackUnread(message);
}

WORD VirtualKeyOfEvent(const QKeyEvent& event) {
    WORD vk = (event.modifiers() & Qt::KeypadModifier) ? KeypadKey(event.key()) : 0;
    if (!vk) vk = VirtualKeyFromQtKey(event.key());
    // A key of another layout (an accented letter) types its text through
    // the code later systems call VK_PACKET.
    if (!vk && !event.text().isEmpty()) vk = kTextOnlyKey;
    return vk;
}

void NoteKeyTakenElsewhere(const QKeyEvent& event) {
    const WORD vk = VirtualKeyOfEvent(event);
    if (!vk) return;
    const bool press = event.type() == QEvent::KeyPress;
    if (!press && event.isAutoRepeat()) return;  // the key is still held
    HeldKeys& held = HeldKeys::Instance();
    if (press)
        held.Pressed(vk);
    else
        held.Released(vk, 0, 0);
    PostInputState([vk, press] { SetKeyDown(vk, press); });
}

void ReleaseHeldKeys() {
    // The table is emptied at once, so the next press of a key counts as new and not as a repeat.
    HeldKeys::Instance().Forget();
    PostInputState([] {
        // Keyboard keys only: the mouse buttons come up with their own events.
        for (int vk = VK_BACK; vk < 256; ++vk) SetKeyDown(vk, false);
    });
}

}  // namespace platform
