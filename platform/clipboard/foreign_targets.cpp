/*
 * Asks the CLIPBOARD owner for its TARGETS and turns the returned atoms into MIME type names.
 * Types() looks up the current owner, then Ask() sends the request and runs the event loop until
 * nativeEventFilter() sees the reply, reads the property and clears m_waiting, or until the limit
 * ends the wait. The list is kept together with the owner's window and serves later calls until
 * that window differs or Forget() drops it. The free functions at the end reach the one shared
 * object through Instance().
 */
#include "platform/clipboard/foreign_targets.h"

#include "platform/window/x_connection.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace platform::clipboard {
namespace {

using x11::InternAtom;

// The requests of this process's window for the CLIPBOARD selection's
// TARGETS, answered by SelectionNotify events that the event loop brings.
class Targets : public QAbstractNativeEventFilter {
public:
    // Built on first use, and a failure is kept too: without a connection, the needed atoms or a
    // hidden window, this stays null for the rest of the process.
    static Targets* Instance() {
        static std::unique_ptr<Targets> instance = [] {
            std::unique_ptr<Targets> made;
            if (xcb_connection_t* connection = x11::Connection()) made.reset(new Targets(connection));
            if (made && !made->m_window) made.reset();
            return made;
        }();
        return instance.get();
    }

    // Static destruction can come after the application object is gone, hence the check of
    // qGuiApp.
    ~Targets() override {
        if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
    }

    QStringList Types() {
        const xcb_window_t owner = Owner();
        if (owner == XCB_WINDOW_NONE) return {};
        // An empty list counts as known, so an owner that refused or timed out is not asked again.
        if (m_known && m_knownOwner == owner) return *m_known;
        m_knownOwner = owner;
        m_known = Ask();
        return *m_known;
    }

    void Forget() { m_known.reset(); }

    // Stores an empty list rather than resetting m_known: a reset would make the next Types() send
    // the request again and wait once more.
    void NotAnswering() {
        m_known = QStringList();
        m_knownOwner = Owner();
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* generic = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client, as a selection reply is: 159 & 0x7F
        // gives 31, XCB_SELECTION_NOTIFY. Without the mask the reply would not be recognised.
        if ((generic->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
        auto* event = static_cast<xcb_selection_notify_event_t*>(message);
        if (event->requestor != m_window) return false;
        if (m_waiting && event->selection == m_clipboard && event->target == m_targets) {
            // No property means the owner refused; that is an answer as well and ends the wait
            // with an empty list.
            m_answer = event->property == XCB_ATOM_NONE ? QStringList() : ReadTargets();
            m_waiting = false;
        }
        // Events for the hidden window stop here, late replies included, so Qt does not handle
        // them.
        return true;
    }

private:
    explicit Targets(xcb_connection_t* connection) : m_connection(connection) {
        m_clipboard = InternAtom(connection, "CLIPBOARD");
        m_targets = InternAtom(connection, "TARGETS");
        m_property = InternAtom(connection, "_ORVANE_TARGETS");
        m_incr = InternAtom(connection, "INCR");
        // Returning early leaves m_window at 0, which makes Instance() discard the object.
        if (!m_clipboard || !m_targets || !m_property) return;
        m_window = x11::CreateHiddenWindow(connection);
        if (m_window) qGuiApp->installNativeEventFilter(this);
    }

    xcb_window_t Owner() {
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr);
        if (!reply) return XCB_WINDOW_NONE;
        const xcb_window_t owner = reply->owner;
        std::free(reply);
        return owner;
    }

    // Sends the request and lets the event loop run (painting and timers,
    // no input) until the answer comes or the limit passes.
    QStringList Ask() {
        m_waiting = true;
        m_answer.reset();
        xcb_convert_selection(m_connection, m_window, m_clipboard, m_targets, m_property, XCB_CURRENT_TIME);
        // xcb only queues the request; unflushed, it could sit in the buffer while the loop waits
        // for its reply.
        xcb_flush(m_connection);
        QElapsedTimer clock;
        clock.start();
        QTimer wake;
        wake.setSingleShot(true);
        while (m_waiting && clock.elapsed() < kOwnerAnswerLimitMs) {
            // WaitForMoreEvents sleeps until something happens, so the timer guarantees a wake-up
            // at the limit. After 1200 ms it is set to 3801 ms, the extra one making sure that the
            // loop condition then fails.
            wake.start(static_cast<int>(kOwnerAnswerLimitMs - clock.elapsed()) + 1);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        }
        m_waiting = false;  // a late answer is dropped
        return m_answer.value_or(QStringList());
    }

    QStringList ReadTargets() {
        QStringList types;
        // Reads at most 4096 32-bit units, that is 4096 atoms, and asks the server to delete the
        // property once it is read to the end.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 1, m_window, m_property, XCB_ATOM_ANY, 0, 4096), nullptr);
        if (!reply) return types;
        // A reply of type INCR announces a transfer in pieces, which is not followed; the list is
        // then empty.
        if (reply->type != m_incr && reply->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
            for (int i = 0; i < count; ++i) {
                const QString type = TypeOf(atoms[i]);
                // Several targets can map to one type: UTF8_STRING and STRING both become
                // text/plain, listed once at the place of the first.
                if (!type.isEmpty() && !types.contains(type)) types.append(type);
            }
        }
        std::free(reply);
        return types;
    }

    // The MIME type Qt gives a target: the text targets are text/plain,
    // a type's own name otherwise.
    QString TypeOf(xcb_atom_t atom) {
        if (atom == XCB_ATOM_STRING) return QStringLiteral("text/plain");
        QString name = NameOf(atom);
        if (name == QLatin1String("UTF8_STRING") || name == QLatin1String("TEXT") ||
            name == QLatin1String("COMPOUND_TEXT"))
            return QStringLiteral("text/plain");
        // These targets describe the selection or act on it and carry no data; the empty result
        // makes ReadTargets() skip them.
        if (name == QLatin1String("TARGETS") || name == QLatin1String("MULTIPLE") ||
            name == QLatin1String("TIMESTAMP") || name == QLatin1String("SAVE_TARGETS"))
            return {};
        if (atom == XCB_ATOM_PIXMAP || atom == XCB_ATOM_BITMAP) return QStringLiteral("image/ppm");
        return name;
    }

    // Each unknown atom costs a round trip to the server, so names are cached. A failed lookup is
    // cached as an empty name, which drops that target from the lists.
    QString NameOf(xcb_atom_t atom) {
        auto it = m_names.find(atom);
        if (it != m_names.end()) return it->second;
        QString name;
        if (xcb_get_atom_name_reply_t* reply =
                xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr)) {
            name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
            std::free(reply);
        }
        m_names.emplace(atom, name);
        return name;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = 0, m_targets = 0, m_property = 0, m_incr = 0;
    bool m_waiting = false;
    // The reply to the request in progress; still unset after the wait when the owner did not
    // answer in time.
    std::optional<QStringList> m_answer;
    std::optional<QStringList> m_known;
    xcb_window_t m_knownOwner = XCB_WINDOW_NONE;
    std::map<xcb_atom_t, QString> m_names;
};

}  // namespace

bool ForeignTargetsKnowable() { return Targets::Instance() != nullptr; }

// Can run the event loop, so timers and paint handlers may execute before it returns.
QStringList ForeignTypes() {
    Targets* targets = Targets::Instance();
    return targets ? targets->Types() : QStringList();
}

void ForgetForeignTypes() {
    if (Targets* targets = Targets::Instance()) targets->Forget();
}

void ForeignOwnerNotAnswering() {
    if (Targets* targets = Targets::Instance()) targets->NotAnswering();
}

}  // namespace platform::clipboard
