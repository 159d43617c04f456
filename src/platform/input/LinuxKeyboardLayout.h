#pragma once

#include "platform/input/KeyboardLayout.h"
#include "platform/input/XcbConnection.h"

struct xkb_context;

namespace platform {

// The X server's keyboard through XKB: its keymap with the layout names the session set
// (setxkbmap, the desktop's input sources), the group in use, and changes of either.
class LinuxKeyboardLayout final : public KeyboardLayout {
    Q_OBJECT
public:
    // None without an X server that has the XKB extension.
    static std::unique_ptr<LinuxKeyboardLayout> open(const QByteArray& display = {});
    ~LinuxKeyboardLayout() override;

    std::shared_ptr<const XkbLayout> currentLayout() const override { return m_current; }
    QList<Group> groups() const override { return m_groups; }
    std::optional<int> currentGroup() const override;
    bool selectGroup(int index) override;

private:
    LinuxKeyboardLayout(std::unique_ptr<XcbConnection> connection, xkb_context* context, int deviceId,
                        quint8 eventBase);
    void reloadKeymap();
    void setGroup(quint32 group);
    void handle(xcb_generic_event_t* event);
    QStringList layoutIds(quint32 count) const;

    std::unique_ptr<XcbConnection> m_connection;
    xkb_context* m_context;
    int m_deviceId;
    quint8 m_eventBase;
    std::shared_ptr<const XkbLayout> m_keymap; // the whole keymap, group 0
    std::shared_ptr<const XkbLayout> m_current;
    QList<Group> m_groups;
};

} // namespace platform
