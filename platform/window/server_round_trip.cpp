/*
 * Runs a callback once a numbered marker has travelled to the X server and back.
 * AfterServerRoundTrip hands the callback to the one RoundTrips object, whose Send queues it under
 * a new serial and sends that serial to a hidden window. Qt passes the returning event to
 * nativeEventFilter, which runs the waiting callbacks up to that serial. The queue has no lock, so
 * sending and event delivery must share a thread.
 */
#include "platform/window/server_round_trip.h"

#include "platform/window/x_connection.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>

namespace platform {
namespace {

constexpr char kMarkerAtom[] = "_ORVANE_ROUND_TRIP";

class RoundTrips : public QAbstractNativeEventFilter {
public:
    // The one instance for the application's X connection, or nullptr.
    static RoundTrips* Instance() {
        // The first call decides for the whole process: a nullptr is kept and not tried again.
        static std::unique_ptr<RoundTrips> instance = [] {
            std::unique_ptr<RoundTrips> made;
            if (xcb_connection_t* connection = x11::Connection()) made.reset(new RoundTrips(connection));
            if (made && !made->m_window) made.reset();
            return made;
        }();
        return instance.get();
    }

    ~RoundTrips() override {
        // A static can outlive the application, in which case qGuiApp is already null.
        if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
    }

    void Send(std::function<void()> done) {
        const std::uint32_t serial = ++m_lastSent;
        m_waiting.emplace_back(serial, std::move(done));
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = m_window;
        event.type = m_atom;
        event.data.data32[0] = serial;
        // No event mask: the event goes to the window's creator, this client.
        xcb_send_event(m_connection, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(m_connection);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* generic = static_cast<xcb_generic_event_t*>(message);
        // Events made by a send request carry the top bit, so the marker arrives as 161 and
        // matches 33 only once masked.
        if ((generic->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
        auto* event = static_cast<xcb_client_message_event_t*>(message);
        if (event->window != m_window || event->type != m_atom) return false;
        // The signed difference below survives wrap-around: serial 1 against a waiting 0xFFFFFFFF
        // gives 2, so that entry counts as reached.
        const std::uint32_t serial = event->data.data32[0];
        // Markers come back in the order they were sent.
        while (!m_waiting.empty() && static_cast<std::int32_t>(serial - m_waiting.front().first) >= 0) {
            auto done = std::move(m_waiting.front().second);
            // Removed before it runs, because the callback may call Send and append to this same
            // queue.
            m_waiting.pop_front();
            if (done) done();
        }
        return true;
    }

private:
    explicit RoundTrips(xcb_connection_t* connection) : m_connection(connection) {
        m_atom = x11::InternAtom(connection, kMarkerAtom);
        // m_window stays 0 here, which Instance takes as failure.
        if (m_atom == XCB_ATOM_NONE) return;
        // Never mapped: it only receives the markers.
        m_window = x11::CreateHiddenWindow(connection);
        if (m_window) qGuiApp->installNativeEventFilter(this);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_atom = 0;
    std::uint32_t m_lastSent = 0;
    std::deque<std::pair<std::uint32_t, std::function<void()>>> m_waiting;
};

}  // namespace

bool AfterServerRoundTrip(std::function<void()> done) {
    RoundTrips* trips = RoundTrips::Instance();
    if (!trips) return false;
    trips->Send(std::move(done));
    return true;
}

}  // namespace platform
