#pragma once

#include <QtCore/QString>
#include <optional>

namespace platform {

// The desktop's own settings where they live in GSettings (GNOME and GTK desktops): read and
// written per key of an installed schema. A schema or key this machine does not have reads as
// none and refuses writes.
namespace DesktopSettings {

struct Key {
    const char* schema;
    const char* key;
};

bool has(Key key);
std::optional<bool> boolValue(Key key);
bool setBool(Key key, bool value);
// Texts, and the names of enumerated keys.
std::optional<QString> stringValue(Key key);
bool setString(Key key, const QString& value);

} // namespace DesktopSettings
} // namespace platform
