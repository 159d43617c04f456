#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <optional>

namespace platform {

// The desktop's own keyboard shortcuts (switching applications, cycling windows, screenshots …),
// numbered as the system numbers them: read their keys and whether they are on, and switch them
// on or off.
class SystemKeybindings {
public:
    struct Value {
        quint32 keyCharacter = 0;
        quint32 keyCode = 0; // 0xFFFF: the id has no key
        quint64 flags = 0;   // event flags: shift 0x20000, control 0x40000, option 0x80000, command 0x100000, fn 0x800000
    };

    virtual ~SystemKeybindings() = default;

    // Whether the table can be read at all (values and on/off state), and changed.
    virtual bool canRead() const = 0;
    virtual bool canChange() const = 0;
    // The name of the desktop whose shortcuts these are, as its makers write it ("GNOME"); a
    // proper name, so it reads the same in every language.
    virtual QString ownerName() const = 0;
    // The id's value; none when reading it fails.
    virtual std::optional<Value> value(qint32 id) const = 0;
    virtual bool isEnabled(qint32 id) const = 0;
    // False when the change was refused.
    virtual bool setEnabled(qint32 id, bool on) = 0;
};

} // namespace platform
