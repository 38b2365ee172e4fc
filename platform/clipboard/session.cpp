/*
 * Keeps the program's clipboard handles and exchanges them with Qt's clipboard. Set() collects
 * handles in m_own between Open() and Close(), and Close() publishes them all as one QMimeData.
 * Data() and Formats() answer from m_own while this process owns the clipboard, and otherwise from
 * what the other program offers. Ownership is judged by comparing Qt's current data pointer with
 * m_published, and losing it frees the own handles.
 */
#include "platform/clipboard/session.h"

#include "platform/clipboard/conversion.h"
#include "platform/clipboard/foreign_targets.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

namespace platform::clipboard {
namespace {

QClipboard* System() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

Session& Session::Get() {
    static Session* session = new Session;  // lives as long as the process; Qt's clipboard may go first
    return *session;
}

Session::Session() {
    if (QClipboard* c = System())
        QObject::connect(c, &QClipboard::dataChanged, this, [this] {
            ForgetForeignTypes();
            // setMimeData() can signal the change while m_published still holds the previous
            // pointer; without m_publishing that would look like a loss and free the handles just
            // published.
            if (!m_publishing && m_owned && m_published && System()->mimeData() != m_published) LostOwnership();
        });
}

// More than a query: on finding other data on the clipboard it frees the handles in m_own.
bool Session::Owned() {
    if (!m_owned) return false;
    if (!m_published) return true;  // emptied or set and not yet closed
    QClipboard* c = System();
    if (c && c->mimeData() != m_published) LostOwnership();
    return m_owned;
}

void Session::LostOwnership() {
    // Another program emptied the clipboard: what it held is gone, as on Windows.
    m_published = nullptr;
    m_owned = false;
    ReleaseOwn();
}

void Session::ReleaseOwn() {
    for (auto& [format, h] : m_own) Release(format, h);
    m_own.clear();
}

void Session::ReleaseRead() {
    for (auto& [format, h] : m_read) Release(format, h);
    m_read.clear();
}

// A second Open() fails until Close(), even for the same window; hWnd may be 0, which leaves the
// clipboard without an owner window after Empty().
bool Session::Open(HWND hWnd) {
    if (m_open) return false;
    if (hWnd && !IsWindow(hWnd)) return false;
    m_open = true;
    m_opener = hWnd;
    m_changed = false;
    return true;
}

bool Session::Close() {
    if (!m_open) return false;
    m_open = false;
    ReleaseRead();
    // Opening just to read leaves the desktop's clipboard and its owner untouched.
    if (!m_changed) return true;
    QClipboard* c = System();
    if (!c) return true;
    QMimeData* mime = NewMimeData();
    for (auto& [format, h] : m_own) Publish(*mime, format, h);
    m_publishing = true;
    c->setMimeData(mime);
    m_publishing = false;
    m_published = c->mimeData();
    return true;
}

bool Session::Empty() {
    if (!m_open) return false;
    const HWND previous = Owner();
    ReleaseOwn();
    ReleaseRead();
    // Sent before m_owner changes, so Owner() still names the previous window while it handles the
    // message; its handles are already released.
    if (previous && IsWindow(previous)) SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
    m_owned = true;
    m_owner = m_opener;
    m_published = nullptr;
    m_changed = true;
    return true;
}

// On success the clipboard owns h and frees it later; on 0 it was not stored and stays with the
// caller.
HANDLE Session::Set(UINT format, HANDLE h) {
    if (!m_open || !format || !Acceptable(format, h)) return 0;
    if (!Owned()) {  // set without emptying first: the data joins nothing of another program's
        m_owned = true;
        m_owner = m_opener;
        m_published = nullptr;
    }
    auto it = std::find_if(m_own.begin(), m_own.end(), [&](const auto& e) { return e.first == format; });
    if (it != m_own.end()) {
        // Setting the same handle again must not free it, since it remains the stored one.
        if (it->second != h) Release(format, it->second);
        it->second = h;
    } else {
        m_own.emplace_back(format, h);
    }
    m_changed = true;
    return h;
}

// The handle belongs to the clipboard: repeated calls return the same one, and an imported one is
// freed by Close() or Empty().
HANDLE Session::Data(UINT format) {
    if (!m_open) return 0;
    if (Owned()) {
        for (auto& [f, h] : m_own)
            if (f == format) return h;
        return 0;
    }
    for (auto& [f, h] : m_read)
        if (f == format) return h;
    // Another program's data is asked for only when its owner offers it.
    const bool knowable = ForeignTargetsKnowable();
    // This may run the event loop, so the MIME data is fetched only afterwards.
    if (knowable && !Available(format)) return 0;
    QClipboard* c = System();
    const QMimeData* mime = c ? c->mimeData() : nullptr;
    if (!mime) return 0;
    QElapsedTimer clock;
    clock.start();
    HANDLE h = Import(*mime, format);
    if (h)
        m_read.emplace_back(format, h);
    else if (knowable && clock.elapsed() >= kOwnerAnswerLimitMs)
        ForeignOwnerNotAnswering();
    return h;
}

std::vector<UINT> Session::Formats() {
    std::vector<UINT> out;
    if (Owned()) {
        for (auto& [f, h] : m_own) out.push_back(f);
        return out;
    }
    if (ForeignTargetsKnowable()) {
        // What the owner said it offers, asked once per change.
        QMimeData offered;
        // The types alone matter here, so they are entered with empty data and no content is
        // requested.
        for (const QString& type : ForeignTypes()) offered.setData(type, QByteArray());
        return FormatsIn(offered);
    }
    QClipboard* c = System();
    const QMimeData* mime = c ? c->mimeData() : nullptr;
    return mime ? FormatsIn(*mime) : out;
}

bool Session::Available(UINT format) {
    const std::vector<UINT> formats = Formats();
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

}  // namespace platform::clipboard
