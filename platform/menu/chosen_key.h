// The rest of the key that chose a menu command. The menu acts on the key
// press; the key's release, and the presses the keyboard repeats while the
// key is still held, belong to the menu as well: none of them may reach the
// program or the window the command opens (a dialog would type the repeated
// letter, or take a repeated Return as its own). The next fresh key press
// ends this.
#pragma once

#include <QObject>

namespace platform {

class ChosenKeyGuard : public QObject {
public:
    static ChosenKeyGuard& Instance();

    // `qtKey` chose a command: its release and repeats are taken from now on.
    void Arm(int qtKey);
    bool Armed() const { return m_key != 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Disarm();

    int m_key = 0;
    quint64 m_releaseTime = 0;  // when the chosen key last came up (0: never)
};

}  // namespace platform
