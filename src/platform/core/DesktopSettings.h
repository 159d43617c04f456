#pragma once

#include <QtCore/QString>
#include <optional>

namespace platform {

// The desktop's own settings where they live in GSettings (GNOME and GTK desktops): read and
// written per key of an installed schema. A schema or key this machine does not have reads as
// none and refuses writes.
//
// Writes take effect in this process at once and reach the settings service in the background:
// the main thread never waits for the service, which may hang. finishWrites() waits a bounded
// time for them before the process ends.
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

// After writes through GSettings (here or elsewhere in this process): has the settings service
// confirm them, in the background.
void confirmWrites();
// Waits until the writes so far are confirmed, at most `timeoutMs`; false when they were not.
bool finishWrites(int timeoutMs);

} // namespace DesktopSettings
} // namespace platform
