// The clipboard as this process sees it: who has it open, the data this
// process put there (the clipboard's own blocks until it is emptied), and
// the handles made for data read from other programs, which last until the
// clipboard is closed.
#pragma once

#include "platform/win16.h"

#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

class QMimeData;

namespace platform::clipboard {

class Session : public QObject {
public:
    static Session& Get();

    bool Open(HWND hWnd);
    bool Close();
    bool Empty();
    HANDLE Set(UINT format, HANDLE h);
    HANDLE Data(UINT format);
    bool Available(UINT format);
    std::vector<UINT> Formats();
    HWND Owner() const { return m_owned ? m_owner : 0; }
    HWND Opener() const { return m_open ? m_opener : 0; }
    bool IsOpen() const { return m_open; }

private:
    Session();
    // The desktop's clipboard still holds what this process put there.
    bool Owned();
    void ReleaseOwn();
    void ReleaseRead();
    void LostOwnership();

    bool m_open = false;
    HWND m_opener = 0;
    bool m_changed = false;  // emptied or set since it was opened: publish on close
    bool m_owned = false;
    HWND m_owner = 0;
    std::vector<std::pair<UINT, HANDLE>> m_own;   // in the order they were set
    std::vector<std::pair<UINT, HANDLE>> m_read;  // made from other programs' data
    const QMimeData* m_published = nullptr;       // what was handed to Qt (Qt owns it)
    bool m_publishing = false;
};

}  // namespace platform::clipboard
