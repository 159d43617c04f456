#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <memory>
#include <optional>

struct xkb_keymap;

namespace platform {

// One keyboard layout: a compiled XKB keymap and one of its groups. Immutable once made; made and
// used on the main thread.
class XkbLayout {
public:
    // Takes its own reference of `keymap`.
    XkbLayout(xkb_keymap* keymap, quint32 group, QString id, QString name);
    ~XkbLayout();
    XkbLayout(const XkbLayout&) = delete;
    XkbLayout& operator=(const XkbLayout&) = delete;

    // Compiles layouts from the system's keyboard data by name ("us", "de,ru" with variants
    // ",phonetic"), without a display; none when a name is unknown or the data is missing.
    static std::shared_ptr<const XkbLayout> fromNames(const QString& layouts, const QString& variants = {},
                                                      quint32 group = 0);
    // The same keymap with another of its groups.
    std::shared_ptr<const XkbLayout> withGroup(quint32 group, QString id, QString name) const;

    // The short name of the layout ("us", "de(nodeadkeys)") and its long name ("German").
    QString id() const { return m_id; }
    QString name() const { return m_name; }
    quint32 group() const { return m_group; }
    quint32 groupCount() const;
    // The long name the keymap gives a group.
    QString groupName(quint32 group) const;

    // What the key types in this group with Super (command), Shift and Caps Lock as given; empty
    // for a key without text (a dead key, a modifier) and for a code no key has.
    QString text(qint64 virtualKeyCode, bool command, bool shift, bool capsLock) const;
    // The key that types the named key symbol ("h", "Tab", "Page_Up") in this group, preferring the
    // key that types it without Shift.
    std::optional<qint64> virtualKeyCode(QStringView keysymName) const;
    // Whether every letter a to z is typed by some key of this group without Shift.
    bool isAsciiCapable() const;

    xkb_keymap* keymap() const { return m_keymap; }

private:
    xkb_keymap* m_keymap;
    quint32 m_group;
    QString m_id;
    QString m_name;
};

} // namespace platform
