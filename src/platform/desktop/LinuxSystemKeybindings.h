#pragma once

#include "platform/desktop/SystemKeybindings.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <functional>
#include <memory>

namespace platform {

class XkbLayout;

// The desktop's shortcut table where it is GNOME's: the key bindings of the window manager
// (org.gnome.desktop.wm.keybindings) and of the settings daemon's media keys
// (org.gnome.settings-daemon.plugins.media-keys), read and written through GSettings.
//
// A key holds a list of accelerators; each position of the list has an id of its own, and the ids
// of the application-switching and window-cycling positions are the ones the rest of the
// application knows (1, 2, 27, 220). Switching a position off empties it in place, so that the
// other positions keep their ids; what it held is written to `heldFile` first, and switching it on
// puts it back. A position the user changed meanwhile is left as the user set it.
class LinuxSystemKeybindings final : public SystemKeybindings {
public:
    using LayoutSource = std::function<std::shared_ptr<const XkbLayout>()>;

    // `layout` gives the keyboard layout that turns key names into keys, at each read.
    LinuxSystemKeybindings(LayoutSource layout, QString heldFile);
    ~LinuxSystemKeybindings() override;

    // Whether the window manager's key-binding schema is installed.
    static bool isAvailable();

    bool canRead() const override;
    bool canChange() const override;
    QString ownerName() const override { return QStringLiteral("GNOME"); }
    std::optional<Value> value(qint32 id) const override;
    bool isEnabled(qint32 id) const override;
    bool setEnabled(qint32 id, bool on) override;

    struct Position {
        QString schema;
        QString key;
        int index = 0;
        friend bool operator==(const Position&, const Position&) = default;
    };
    static std::optional<Position> position(qint32 id);
    static std::optional<qint32> id(const Position& position);

    // An accelerator in GTK's form ("<Super><Shift>Tab") as a value; none for one this application
    // cannot name (an unknown key, Hyper or Meta).
    static std::optional<Value> parseAccelerator(const QString& accelerator, const XkbLayout* layout);

private:
    struct Held {
        Position position;
        QString accelerator;
    };
    struct Schemas;

    QStringList accelerators(const Position& position, bool* known = nullptr) const;
    bool writeAccelerators(const Position& position, const QStringList& accelerators);
    void loadHeld();
    bool saveHeld() const;

    LayoutSource m_layout;
    QString m_heldFile;
    std::unique_ptr<Schemas> m_schemas;
    QHash<qint32, Held> m_held;
};

} // namespace platform
