// The keys the user holds down, as the keyboard reports them (GetKeyState
// follows the messages the program reads instead). Qt reports a held key's
// auto-repeat as a release and a press; Windows sends only further key-downs
// with the previous-state bit, and one key-up when the key is let go. This
// record tells the two apart.
#pragma once

#include "platform/win16.h"

#include <QtGlobal>
#include <array>
#include <cstdint>

class QKeyEvent;

namespace platform {

class HeldKeys {
public:
    static HeldKeys& Instance();

    bool IsDown(WORD vk) const { return m_keys[vk & 0xFF].down; }
    void Pressed(WORD vk) { m_keys[vk & 0xFF].down = true; }
    // The key came up; `timestamp` is Qt's, `message` the queued key-up.
    void Released(WORD vk, quint64 timestamp, std::uint64_t message);
    // A press at the moment of the key's last release is the keyboard's
    // repeat even when Qt did not flag it: the key-up is taken back while it
    // is still unread. True when it was.
    bool TakeBackRepeatRelease(WORD vk, quint64 timestamp);
    // Every key counts as up (the application lost the keyboard).
    void Forget() { m_keys = {}; }

private:
    struct Key {
        bool down = false;
        quint64 releaseTime = 0;  // Qt's timestamp of the last release (0: none)
        std::uint64_t releaseMessage = 0;
    };
    std::array<Key, 256> m_keys{};
};

// The virtual key of a Qt key event (0 when it has none).
WORD VirtualKeyOfEvent(const QKeyEvent& event);

// A key event that never becomes a message (a filter of the menus took it,
// or it went to a Qt widget that is no window of ours): the key state still
// follows it, in its turn in the queue, as it does when the system's own
// loops read a key on Windows.
void NoteKeyTakenElsewhere(const QKeyEvent& event);

// The application lost the keyboard: the keys held now come up elsewhere.
// No key-up is sent, and GetKeyState reports them up once the queue reaches
// this point.
void ReleaseHeldKeys();

}  // namespace platform
