#pragma once

#include "platform/input/GlobalHotkeys.h"
#include "platform/input/HotkeyRegistry.h"
#include "platform/input/XcbConnection.h"

#include <QtCore/QSet>
#include <vector>

struct _XCBKeySymbols;

namespace platform {

// Hot keys as passive key grabs on the X root window. A combination is grabbed once for every
// state of the lock keys (Caps Lock, Num Lock, Scroll Lock), so it fires whichever of them are on;
// the server refuses a combination another client grabbed (BadAccess). Holding the keys fires once.
class LinuxGlobalHotkeys final : public GlobalHotkeys {
    Q_OBJECT
public:
    // None without an X server.
    static std::unique_ptr<LinuxGlobalHotkeys> open(const QByteArray& display = {});
    ~LinuxGlobalHotkeys() override;

    Result<Handle, Error> registerHotKey(qint64 virtualKeyCode, quint32 modifiers, HotKeyID id) override;
    void unregisterHotKey(Handle handle) override;

private:
    struct Grab {
        quint8 keycode = 0;
        std::vector<quint16> masks;
    };

    explicit LinuxGlobalHotkeys(std::unique_ptr<XcbConnection> connection);
    void readLockMasks();
    std::vector<quint16> lockVariants() const;
    void ungrab(const Grab& grab);
    void handle(xcb_generic_event_t* event);

    std::unique_ptr<XcbConnection> m_connection;
    _XCBKeySymbols* m_symbols = nullptr;
    HotkeyRegistry m_registry;
    std::map<Handle, Grab> m_grabs;
    quint16 m_numLockMask = 0;
    quint16 m_scrollLockMask = 0;
    QSet<quint8> m_down;
};

} // namespace platform
