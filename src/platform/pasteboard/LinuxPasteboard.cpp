#include "platform/pasteboard/LinuxPasteboard.h"

#include "platform/core/Log.h"
#include "platform/windows/X11Connection.h"

#include <QtCore/QHash>
#include <array>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

template <class T> struct Freed {
    T* p;
    explicit Freed(T* reply) : p(reply) {}
    ~Freed() { std::free(p); }
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

struct PropertyValue {
    xcb_atom_t type = XCB_ATOM_NONE;
    int format = 0;
    QByteArray bytes;
    bool tooLarge = false;
};

// What one conversion request learnt: whether the owner answered in time, and where it put the value.
struct Conversion {
    bool answered = false;
    xcb_atom_t property = XCB_ATOM_NONE;
};

constexpr int ownershipWaitMs = 1000;
// A transfer in pieces that its requestor stopped taking is given up after this long.
constexpr double staleTransferSeconds = 30;

} // namespace

struct LinuxPasteboard::State {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_NONE;
    xcb_window_t window = XCB_NONE;
    uint8_t xfixesEvent = 0;
    bool hasResources = false;
    int wakeFd = -1;
    int incrThreshold = 256 * 1024;

    xcb_atom_t clipboard = XCB_ATOM_NONE, targets = XCB_ATOM_NONE, timestamp = XCB_ATOM_NONE,
               multiple = XCB_ATOM_NONE, incr = XCB_ATOM_NONE, atomPair = XCB_ATOM_NONE, manager = XCB_ATOM_NONE,
               saveTargets = XCB_ATOM_NONE, timeProperty = XCB_ATOM_NONE;
    std::array<xcb_atom_t, 4> readProperties{};
    size_t nextReadProperty = 0;

    std::atomic<qint64> changeCount{0};
    std::atomic<bool> owns{false};

    std::thread thread;
    std::mutex jobsMutex;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;

    // Everything below is the worker thread's own.
    QHash<xcb_atom_t, QByteArray> ownedData;
    std::vector<xcb_atom_t> ownedTargets;
    xcb_timestamp_t ownedSince = XCB_CURRENT_TIME;

    struct PendingConversion {
        xcb_atom_t selection;
        xcb_atom_t target;
        xcb_atom_t property;
        bool done = false;
        xcb_atom_t answeredProperty = XCB_ATOM_NONE;
    };
    std::optional<PendingConversion> pending;
    xcb_atom_t incrProperty = XCB_ATOM_NONE;
    int incrNewValues = 0;

    struct Outgoing {
        xcb_window_t requestor;
        xcb_atom_t property;
        xcb_atom_t type;
        QByteArray data;
        qsizetype offset = 0;
        Clock::time_point lastStep;
    };
    std::vector<Outgoing> outgoing;

    bool timestampArrived = false;
    xcb_timestamp_t lastTimestamp = XCB_CURRENT_TIME;
    quint64 ownershipEvents = 0;
    xcb_window_t lastOwner = XCB_NONE;
    xcb_timestamp_t lastOwnershipTime = 0;

    QHash<xcb_atom_t, QString> atomNames;
    QHash<QString, xcb_atom_t> atomsByName;

    ~State() {
        if (thread.joinable()) {
            {
                std::lock_guard lock(jobsMutex);
                stopping = true;
            }
            wake();
            thread.join();
        }
        if (c) {
            if (window != XCB_NONE)
                xcb_destroy_window(c, window);
            xcb_disconnect(c);
        }
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

    void wake() const {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFd, &one, sizeof one);
    }

    template <class T> T call(std::function<T()> job) {
        auto promise = std::make_shared<std::promise<T>>();
        std::future<T> result = promise->get_future();
        {
            std::lock_guard lock(jobsMutex);
            jobs.push_back([promise, job = std::move(job)] { promise->set_value(job()); });
        }
        wake();
        return result.get();
    }

    // ---- the worker thread

    void run() {
        for (;;) {
            drainEvents();
            std::function<void()> job;
            {
                std::lock_guard lock(jobsMutex);
                if (!jobs.empty()) {
                    job = std::move(jobs.front());
                    jobs.pop_front();
                } else if (stopping) {
                    return;
                }
            }
            if (job) {
                job();
                continue;
            }
            dropStaleTransfers();
            if (xcb_connection_has_error(c)) {
                // Nothing more will come; answer the callers still queued from what we know.
                waitForWake(1000);
                continue;
            }
            xcb_flush(c);
            pollOnce(outgoing.empty() ? -1 : 1000, true);
        }
    }

    void waitForWake(int timeoutMs) {
        pollfd fd{wakeFd, POLLIN, 0};
        if (::poll(&fd, 1, timeoutMs) > 0)
            clearWake();
    }

    void clearWake() {
        uint64_t value = 0;
        [[maybe_unused]] const ssize_t n = ::read(wakeFd, &value, sizeof value);
    }

    void pollOnce(int timeoutMs, bool withWake) {
        pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, withWake ? 2 : 1, timeoutMs) > 0 && withWake && (fds[1].revents & POLLIN))
            clearWake();
    }

    void drainEvents() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            handle(event);
            std::free(event);
        }
    }

    // Handles events until `done` holds or `deadline` passes; answers whether it holds.
    bool waitUntil(const std::function<bool()>& done, Clock::time_point deadline) {
        for (;;) {
            drainEvents();
            if (done())
                return true;
            if (xcb_connection_has_error(c))
                return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return done();
            xcb_flush(c);
            pollOnce(static_cast<int>(left), false);
        }
    }

    void handle(xcb_generic_event_t* event) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
            auto* e = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
            if (e->selection != clipboard)
                return;
            changeCount.fetch_add(1);
            ++ownershipEvents;
            lastOwner = e->owner;
            lastOwnershipTime = e->selection_timestamp;
            if (e->owner != window)
                dropOwned();
            return;
        }
        switch (type) {
        case XCB_SELECTION_REQUEST:
            serve(reinterpret_cast<xcb_selection_request_event_t*>(event));
            break;
        case XCB_SELECTION_CLEAR: {
            auto* e = reinterpret_cast<xcb_selection_clear_event_t*>(event);
            if (e->selection == clipboard)
                dropOwned();
            break;
        }
        case XCB_SELECTION_NOTIFY: {
            auto* e = reinterpret_cast<xcb_selection_notify_event_t*>(event);
            if (e->requestor != window)
                break;
            if (pending && !pending->done && e->selection == pending->selection && e->target == pending->target &&
                (e->property == XCB_ATOM_NONE || e->property == pending->property)) {
                pending->done = true;
                pending->answeredProperty = e->property;
            } else if (e->property != XCB_ATOM_NONE) {
                // An answer that came after its reader gave up: nobody takes it.
                xcb_delete_property(c, window, e->property);
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            auto* e = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (e->window == window && e->atom == timeProperty && e->state == XCB_PROPERTY_NEW_VALUE) {
                lastTimestamp = e->time;
                timestampArrived = true;
            }
            if (e->window == window && e->atom == incrProperty && incrProperty != XCB_ATOM_NONE &&
                e->state == XCB_PROPERTY_NEW_VALUE)
                ++incrNewValues;
            if (e->state == XCB_PROPERTY_DELETE)
                continueTransfer(e->window, e->atom);
            break;
        }
        default:
            break;
        }
    }

    // ---- atoms

    xcb_atom_t atom(const QString& name) {
        if (auto it = atomsByName.constFind(name); it != atomsByName.constEnd())
            return *it;
        const QByteArray bytes = name.toUtf8();
        Freed reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(bytes.size()), bytes.constData()),
                                          nullptr));
        if (!reply)
            return XCB_ATOM_NONE;
        atomsByName.insert(name, reply->atom);
        atomNames.insert(reply->atom, name);
        return reply->atom;
    }

    QString atomName(xcb_atom_t a) {
        if (auto it = atomNames.constFind(a); it != atomNames.constEnd())
            return *it;
        Freed reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr));
        if (!reply)
            return {};
        const QString name = QString::fromUtf8(xcb_get_atom_name_name(reply.p), xcb_get_atom_name_name_length(reply.p));
        atomNames.insert(a, name);
        atomsByName.insert(name, a);
        return name;
    }

    // ---- reading

    PropertyValue takeProperty(xcb_window_t from, xcb_atom_t property) {
        PropertyValue value;
        const uint32_t longs = static_cast<uint32_t>(Pasteboard::maxReadBytes / 4 + 1);
        Freed reply(xcb_get_property_reply(c, xcb_get_property(c, 1, from, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs),
                                           nullptr));
        if (!reply)
            return value;
        value.type = reply->type;
        value.format = reply->format;
        if (reply->bytes_after > 0) {
            value.tooLarge = true;
            xcb_delete_property(c, from, property);
            return value;
        }
        value.bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply.p)),
                                 xcb_get_property_value_length(reply.p));
        return value;
    }

    Conversion convert(xcb_atom_t selection, xcb_atom_t target, Clock::time_point deadline) {
        const xcb_atom_t property = readProperties[nextReadProperty++ % readProperties.size()];
        xcb_delete_property(c, window, property);
        pending = PendingConversion{selection, target, property};
        xcb_convert_selection(c, window, selection, target, property, XCB_CURRENT_TIME);
        const bool answered = waitUntil([this] { return pending->done; }, deadline);
        Conversion result{answered, answered ? pending->answeredProperty : xcb_atom_t(XCB_ATOM_NONE)};
        pending.reset();
        return result;
    }

    std::optional<PropertyValue> read(xcb_atom_t target) {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(Pasteboard::readTimeoutMs);
        const Conversion conversion = convert(clipboard, target, deadline);
        if (!conversion.answered || conversion.property == XCB_ATOM_NONE)
            return std::nullopt;
        incrProperty = conversion.property;
        incrNewValues = 0;
        PropertyValue first = takeProperty(window, conversion.property);
        if (first.tooLarge || first.type != incr) {
            incrProperty = XCB_ATOM_NONE;
            if (first.tooLarge || first.type == XCB_ATOM_NONE)
                return std::nullopt;
            return first;
        }
        // In pieces: each new value is the next piece, an empty one ends it.
        PropertyValue whole;
        for (;;) {
            if (!waitUntil([this] { return incrNewValues > 0; }, deadline)) {
                incrProperty = XCB_ATOM_NONE;
                xcb_delete_property(c, window, conversion.property);
                return std::nullopt;
            }
            --incrNewValues;
            PropertyValue piece = takeProperty(window, conversion.property);
            if (piece.tooLarge || whole.bytes.size() + piece.bytes.size() > Pasteboard::maxReadBytes) {
                incrProperty = XCB_ATOM_NONE;
                return std::nullopt;
            }
            if (piece.bytes.isEmpty())
                break;
            whole.type = piece.type;
            whole.format = piece.format;
            whole.bytes += piece.bytes;
        }
        incrProperty = XCB_ATOM_NONE;
        return whole;
    }

    QStringList readTypes() {
        const std::optional<PropertyValue> value = read(targets);
        QStringList names;
        if (!value || value->format != 32)
            return names;
        const auto* atoms = reinterpret_cast<const xcb_atom_t*>(value->bytes.constData());
        const qsizetype count = value->bytes.size() / qsizetype(sizeof(xcb_atom_t));
        for (qsizetype i = 0; i < count; ++i) {
            const QString name = atomName(atoms[i]);
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
        return names;
    }

    // ---- owning

    xcb_timestamp_t serverTime() {
        timestampArrived = false;
        xcb_change_property(c, XCB_PROP_MODE_APPEND, window, timeProperty, XCB_ATOM_STRING, 8, 0, nullptr);
        waitUntil([this] { return timestampArrived; }, Clock::now() + std::chrono::milliseconds(ownershipWaitMs));
        return timestampArrived ? lastTimestamp : XCB_CURRENT_TIME;
    }

    xcb_window_t currentOwner(xcb_atom_t selection) {
        Freed reply(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
        return reply ? reply->owner : XCB_NONE;
    }

    void dropOwned() {
        ownedData.clear();
        ownedTargets.clear();
        owns = false;
    }

    std::optional<qint64> take(const QList<PasteboardItem>& items) { return take(items, serverTime()); }

    // Takes the clipboard only while nobody has changed it since the count was `expected`. A change
    // already sent to us moves the count here; one still on its way is refused by the server
    // itself: the request carries the time of the last change we counted, and the server ignores
    // a request older than the selection's latest change.
    std::optional<qint64> takeIfUnchanged(const QList<PasteboardItem>& items, qint64 expected) {
        // A round trip, so that every change the server made before now has reached us.
        const xcb_window_t owner = currentOwner(clipboard);
        drainEvents();
        if (changeCount.load() != expected)
            return std::nullopt;
        const bool knowsLastChange = ownershipEvents > 0 && lastOwner == owner && lastOwnershipTime != 0;
        return take(items, knowsLastChange ? lastOwnershipTime : serverTime());
    }

    std::optional<qint64> take(const QList<PasteboardItem>& items, xcb_timestamp_t time) {
        dropOwned();
        for (const PasteboardItem& item : items) {
            const xcb_atom_t a = atom(item.type);
            if (a == XCB_ATOM_NONE || ownedData.contains(a))
                continue;
            ownedData.insert(a, item.data);
            ownedTargets.push_back(a);
        }
        ownedSince = time;
        xcb_set_selection_owner(c, window, clipboard, time);
        if (currentOwner(clipboard) != window) {
            dropOwned();
            return std::nullopt;
        }
        owns = true;
        waitForOwnershipEvent(window, time);
        return changeCount.load();
    }

    qint64 giveUp() {
        const xcb_timestamp_t time = serverTime();
        dropOwned();
        xcb_set_selection_owner(c, XCB_NONE, clipboard, time);
        waitForOwnershipEvent(XCB_NONE, time);
        return changeCount.load();
    }

    // The XFixes event of our own change bumps the count; the count handed back must include it.
    void waitForOwnershipEvent(xcb_window_t owner, xcb_timestamp_t time) {
        const quint64 before = ownershipEvents;
        waitUntil(
            [&] {
                return ownershipEvents > before && lastOwner == owner &&
                       (time == XCB_CURRENT_TIME || lastOwnershipTime == time);
            },
            Clock::now() + std::chrono::milliseconds(ownershipWaitMs));
    }

    // ---- serving requests

    void serve(const xcb_selection_request_event_t* e) {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = e->time;
        notify.requestor = e->requestor;
        notify.selection = e->selection;
        notify.target = e->target;
        notify.property = XCB_ATOM_NONE;
        const xcb_atom_t property = e->property == XCB_ATOM_NONE ? e->target : e->property;
        const bool current = e->time == XCB_CURRENT_TIME || ownedSince == XCB_CURRENT_TIME || e->time >= ownedSince;
        if (owns && e->selection == clipboard && e->owner == window && current &&
            provide(e->requestor, e->target, property, true))
            notify.property = property;
        xcb_send_event(c, 0, e->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        xcb_flush(c);
    }

    bool provide(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property, bool allowMultiple) {
        if (target == targets) {
            std::vector<xcb_atom_t> list{targets, timestamp, multiple};
            list.insert(list.end(), ownedTargets.begin(), ownedTargets.end());
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                                static_cast<uint32_t>(list.size()), list.data());
            return true;
        }
        if (target == timestamp) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1, &ownedSince);
            return true;
        }
        if (target == multiple) {
            if (!allowMultiple)
                return false;
            Freed reply(xcb_get_property_reply(
                c, xcb_get_property(c, 0, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
            if (!reply || reply->format != 32)
                return false;
            const int count = xcb_get_property_value_length(reply.p) / 4;
            std::vector<xcb_atom_t> pairs(static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.p)),
                                          static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.p)) + count);
            for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
                if (!provide(requestor, pairs[i], pairs[i + 1], false))
                    pairs[i + 1] = XCB_ATOM_NONE;
            }
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, atomPair, 32,
                                static_cast<uint32_t>(pairs.size()), pairs.data());
            return true;
        }
        const auto it = ownedData.constFind(target);
        if (it == ownedData.constEnd())
            return false;
        const QByteArray& data = *it;
        if (data.size() <= incrThreshold) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, target, 8,
                                static_cast<uint32_t>(data.size()), data.constData());
            return true;
        }
        // Too large for one request: announce the size and hand it over piece by piece as the
        // requestor deletes each one.
        if (requestor != window) {
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, requestor, XCB_CW_EVENT_MASK, &mask);
        }
        const uint32_t size = static_cast<uint32_t>(data.size());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, incr, 32, 1, &size);
        outgoing.push_back(Outgoing{requestor, property, target, data, 0, Clock::now()});
        return true;
    }

    void continueTransfer(xcb_window_t requestor, xcb_atom_t property) {
        for (auto it = outgoing.begin(); it != outgoing.end(); ++it) {
            if (it->requestor != requestor || it->property != property)
                continue;
            const qsizetype length = std::min<qsizetype>(incrThreshold, it->data.size() - it->offset);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, it->type, 8,
                                static_cast<uint32_t>(length), it->data.constData() + it->offset);
            it->offset += length;
            it->lastStep = Clock::now();
            if (length == 0) {
                outgoing.erase(it);
                stopWatching(requestor);
            }
            xcb_flush(c);
            return;
        }
    }

    void stopWatching(xcb_window_t requestor) {
        if (requestor == window)
            return;
        for (const Outgoing& o : outgoing) {
            if (o.requestor == requestor)
                return;
        }
        const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(c, requestor, XCB_CW_EVENT_MASK, &none);
    }

    void dropStaleTransfers() {
        const auto now = Clock::now();
        for (auto it = outgoing.begin(); it != outgoing.end();) {
            if (std::chrono::duration<double>(now - it->lastStep).count() > staleTransferSeconds) {
                const xcb_window_t requestor = it->requestor;
                it = outgoing.erase(it);
                stopWatching(requestor);
            } else {
                ++it;
            }
        }
    }

    std::optional<qint64> pidOfOwner() {
        const xcb_window_t owner = currentOwner(clipboard);
        if (owner == XCB_NONE || !hasResources)
            return std::nullopt;
        if (auto pid = X11Connection::localClientPid(c, owner))
            return *pid;
        return std::nullopt;
    }

    bool handOver(int timeoutMs) {
        if (!owns || currentOwner(manager) == XCB_NONE)
            return false;
        // The manager asks for our types while we wait, and answers once it holds a copy.
        const Conversion conversion =
            convert(manager, saveTargets, Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs)));
        if (conversion.property != XCB_ATOM_NONE)
            xcb_delete_property(c, window, conversion.property);
        xcb_flush(c);
        return conversion.answered && conversion.property != XCB_ATOM_NONE;
    }
};

std::unique_ptr<LinuxPasteboard> LinuxPasteboard::open(const QByteArray& display) {
    const QByteArray name = display.isEmpty() ? qgetenv("DISPLAY") : display;
    if (name.isEmpty())
        return nullptr;
    auto state = std::make_unique<State>();
    int screenNumber = 0;
    state->c = xcb_connect(name.constData(), &screenNumber);
    if (!state->c || xcb_connection_has_error(state->c))
        return nullptr;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(state->c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return nullptr;
    state->root = it.data->root;

    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(state->c, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present)
        return nullptr;
    state->xfixesEvent = xfixes->first_event;
    Freed version(xcb_xfixes_query_version_reply(state->c, xcb_xfixes_query_version(state->c, 5, 0), nullptr));
    if (!version)
        return nullptr;
    const xcb_query_extension_reply_t* res = xcb_get_extension_data(state->c, &xcb_res_id);
    if (res && res->present) {
        Freed resVersion(xcb_res_query_version_reply(state->c, xcb_res_query_version(state->c, 1, 2), nullptr));
        state->hasResources = resVersion && (resVersion->server_major > 1 ||
                                             (resVersion->server_major == 1 && resVersion->server_minor >= 2));
    }

    state->window = xcb_generate_id(state->c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(state->c, XCB_COPY_FROM_PARENT, state->window, state->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    static constexpr char title[] = "Quorvelle clipboard";
    xcb_change_property(state->c, XCB_PROP_MODE_REPLACE, state->window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof title - 1, title);

    State& s = *state;
    s.clipboard = s.atom(QStringLiteral("CLIPBOARD"));
    s.targets = s.atom(QStringLiteral("TARGETS"));
    s.timestamp = s.atom(QStringLiteral("TIMESTAMP"));
    s.multiple = s.atom(QStringLiteral("MULTIPLE"));
    s.incr = s.atom(QStringLiteral("INCR"));
    s.atomPair = s.atom(QStringLiteral("ATOM_PAIR"));
    s.manager = s.atom(QStringLiteral("CLIPBOARD_MANAGER"));
    s.saveTargets = s.atom(QStringLiteral("SAVE_TARGETS"));
    s.timeProperty = s.atom(QStringLiteral("_QUORVELLE_CLIPBOARD_TIME"));
    for (size_t i = 0; i < s.readProperties.size(); ++i)
        s.readProperties[i] = s.atom(QStringLiteral("_QUORVELLE_CLIPBOARD_%1").arg(i));
    if (s.clipboard == XCB_ATOM_NONE || s.incr == XCB_ATOM_NONE)
        return nullptr;
    xcb_xfixes_select_selection_input(s.c, s.window, s.clipboard,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    const uint32_t maxRequestBytes = xcb_get_maximum_request_length(s.c) * 4;
    s.incrThreshold = static_cast<int>(std::min<uint32_t>(256 * 1024, maxRequestBytes - 1024));
    xcb_flush(s.c);
    if (xcb_connection_has_error(s.c))
        return nullptr;

    s.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (s.wakeFd < 0)
        return nullptr;
    s.thread = std::thread([&s] { s.run(); });
    return std::unique_ptr<LinuxPasteboard>(new LinuxPasteboard(std::move(state)));
}

LinuxPasteboard::LinuxPasteboard(std::unique_ptr<State> state) : m_state(std::move(state)) {}

LinuxPasteboard::~LinuxPasteboard() = default;

qint64 LinuxPasteboard::changeCount() const { return m_state->changeCount.load(); }

bool LinuxPasteboard::ownsContents() const { return m_state->owns.load(); }

QStringList LinuxPasteboard::types() {
    return m_state->call<QStringList>([s = m_state.get()] { return s->readTypes(); });
}

std::optional<QByteArray> LinuxPasteboard::data(const QString& type) {
    return m_state->call<std::optional<QByteArray>>([s = m_state.get(), type]() -> std::optional<QByteArray> {
        const xcb_atom_t target = s->atom(type);
        if (target == XCB_ATOM_NONE)
            return std::nullopt;
        std::optional<PropertyValue> value = s->read(target);
        if (!value)
            return std::nullopt;
        return std::move(value->bytes);
    });
}

std::optional<qint64> LinuxPasteboard::write(const QList<PasteboardItem>& items) {
    return m_state->call<std::optional<qint64>>([s = m_state.get(), items] { return s->take(items); });
}

std::optional<qint64> LinuxPasteboard::writeIfUnchanged(const QList<PasteboardItem>& items, qint64 changeCount) {
    return m_state->call<std::optional<qint64>>(
        [s = m_state.get(), items, changeCount] { return s->takeIfUnchanged(items, changeCount); });
}

qint64 LinuxPasteboard::clear() {
    return m_state->call<qint64>([s = m_state.get()] { return s->giveUp(); });
}

std::optional<qint64> LinuxPasteboard::ownerPid() {
    return m_state->call<std::optional<qint64>>([s = m_state.get()] { return s->pidOfOwner(); });
}

bool LinuxPasteboard::handOverToManager(int timeoutMs) {
    return m_state->call<bool>([s = m_state.get(), timeoutMs] { return s->handOver(timeoutMs); });
}

void LinuxPasteboard::setIncrementalThreshold(int bytes) {
    m_state->call<bool>([s = m_state.get(), bytes] {
        s->incrThreshold = std::max(1, bytes);
        return true;
    });
}

} // namespace platform
