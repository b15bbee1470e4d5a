// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/WindowMapping.h"

#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimerEvent>
#include <QWindow>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace zelanor::startup {

namespace {

// How long a shown window may stay unmapped before it is asked for again: a
// window manager at work takes a request within a few milliseconds.
constexpr std::chrono::milliseconds AskAgainAfter{250};

class MapRequests final : public QObject {
public:
    MapRequests(xcb_connection_t* connection, QObject* parent)
        : QObject(parent)
        , connection_(connection)
        , wmState_(Atom("WM_STATE"))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWindowType()) {
            auto* window = static_cast<QWindow*>(watched);
            if (window->isTopLevel() && !waiting_.contains(window)) {
                waiting_.append(window);
                if (!timer_.isActive())
                    timer_.start(static_cast<int>(AskAgainAfter.count()), this);
            }
        }
        return false;
    }

    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != timer_.timerId())
            return;
        waiting_.removeIf([this](const QPointer<QWindow>& window) {
            if (!window || !window->isVisible() || !window->handle())
                return true;
            const auto id = static_cast<xcb_window_t>(window->winId());
            if (MappedOrManaged(id))
                return true;
            xcb_map_window(connection_, id);
            return false;
        });
        xcb_flush(connection_);
        if (waiting_.isEmpty())
            timer_.stop();
    }

private:
    xcb_atom_t Atom(const char* name) const
    {
        const auto cookie = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
        xcb_atom_t atom = XCB_ATOM_NONE;
        if (reply)
            atom = reply->atom;
        std::free(reply);
        return atom;
    }

    // On the screen, or in a window manager's hands: it sets WM_STATE on the
    // windows it manages, also on those it keeps minimised or on another
    // workspace, which are rightly unmapped.
    bool MappedOrManaged(xcb_window_t id) const
    {
        const auto attributesCookie = xcb_get_window_attributes(connection_, id);
        const auto stateCookie = xcb_get_property(connection_, 0, id, wmState_, wmState_, 0, 1);
        xcb_get_window_attributes_reply_t* attributes
            = xcb_get_window_attributes_reply(connection_, attributesCookie, nullptr);
        xcb_get_property_reply_t* state = xcb_get_property_reply(connection_, stateCookie, nullptr);
        // A window that is gone needs nothing more.
        const bool done = !attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED
            || (state && state->type != XCB_ATOM_NONE);
        std::free(attributes);
        std::free(state);
        return done;
    }

    xcb_connection_t* connection_;
    xcb_atom_t wmState_;
    QList<QPointer<QWindow>> waiting_;
    QBasicTimer timer_;
};

} // namespace

void KeepAskingUntilMapped(QApplication& application)
{
    const auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    application.installEventFilter(new MapRequests(x11->connection(), &application));
}

} // namespace zelanor::startup
