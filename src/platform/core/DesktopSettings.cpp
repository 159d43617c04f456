#include "platform/core/DesktopSettings.h"

#include "platform/core/Log.h"
#include "platform/core/SerialQueue.h"

#include <gio/gio.h>
#include <memory>

namespace platform::DesktopSettings {

namespace {
struct SettingsDeleter {
    void operator()(GSettings* settings) const { g_object_unref(settings); }
};
using SettingsPtr = std::unique_ptr<GSettings, SettingsDeleter>;

// The settings object of the key's schema, when the schema is installed and has the key.
SettingsPtr open(Key key) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, key.schema, TRUE) : nullptr;
    if (!schema)
        return nullptr;
    SettingsPtr settings;
    if (g_settings_schema_has_key(schema, key.key))
        settings.reset(g_settings_new_full(schema, nullptr, nullptr));
    g_settings_schema_unref(schema);
    return settings;
}

bool written(Key key, bool accepted) {
    if (!accepted) {
        qCWarning(lcPlatform) << "desktop setting not written:" << key.schema << key.key;
        return false;
    }
    confirmWrites();
    return true;
}

// g_settings_sync() waits for the settings service without a bound of its own.
SerialQueue& syncQueue() {
    static SerialQueue queue(QStringLiteral("desktop-settings"));
    // At the end of the process a service that never answered is not waited for.
    queue.setShutdownWaitMs(0);
    return queue;
}
} // namespace

void confirmWrites() {
    syncQueue().post([] { g_settings_sync(); });
}

bool finishWrites(int timeoutMs) {
    confirmWrites();
    if (syncQueue().waitUntilIdle(timeoutMs))
        return true;
    qCWarning(lcPlatform) << "the desktop's settings service did not confirm the last changes within" << timeoutMs
                          << "ms; they may be lost";
    return false;
}

bool has(Key key) { return open(key) != nullptr; }

std::optional<bool> boolValue(Key key) {
    const SettingsPtr settings = open(key);
    if (!settings)
        return std::nullopt;
    return g_settings_get_boolean(settings.get(), key.key) != FALSE;
}

bool setBool(Key key, bool value) {
    const SettingsPtr settings = open(key);
    return settings && written(key, g_settings_set_boolean(settings.get(), key.key, value ? TRUE : FALSE));
}

std::optional<QString> stringValue(Key key) {
    const SettingsPtr settings = open(key);
    if (!settings)
        return std::nullopt;
    gchar* text = g_settings_get_string(settings.get(), key.key);
    QString value = QString::fromUtf8(text);
    g_free(text);
    return value;
}

bool setString(Key key, const QString& value) {
    const SettingsPtr settings = open(key);
    return settings && written(key, g_settings_set_string(settings.get(), key.key, value.toUtf8().constData()));
}

} // namespace platform::DesktopSettings
