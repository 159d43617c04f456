#include "platform/desktop/LinuxSystemKeybindings.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/DesktopSettings.h"
#include "platform/core/Log.h"
#include "platform/core/PrivateFolder.h"
#include "platform/input/XkbLayout.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <array>
#include <gio/gio.h>

namespace platform {

namespace {

const char kWindowManager[] = "org.gnome.desktop.wm.keybindings";
const char kMediaKeys[] = "org.gnome.settings-daemon.plugins.media-keys";

// Positions per key of each schema. The lists only ever grow at their ends: ids are stored.
constexpr int kWindowManagerPositions = 3;
constexpr int kMediaKeyPositions = 2;

constexpr std::array<const char*, 85> kWindowManagerKeys{
    "switch-to-workspace-1", "switch-to-workspace-2", "switch-to-workspace-3", "switch-to-workspace-4",
    "switch-to-workspace-5", "switch-to-workspace-6", "switch-to-workspace-7", "switch-to-workspace-8",
    "switch-to-workspace-9", "switch-to-workspace-10", "switch-to-workspace-11", "switch-to-workspace-12",
    "switch-to-workspace-left", "switch-to-workspace-right", "switch-to-workspace-up", "switch-to-workspace-down",
    "switch-to-workspace-last", "switch-group", "switch-group-backward", "switch-applications",
    "switch-applications-backward", "switch-windows", "switch-windows-backward", "switch-panels",
    "switch-panels-backward", "cycle-group", "cycle-group-backward", "cycle-windows", "cycle-windows-backward",
    "cycle-panels", "cycle-panels-backward", "show-desktop", "panel-main-menu", "panel-run-dialog", "set-spew-mark",
    "activate-window-menu", "toggle-fullscreen", "toggle-maximized", "toggle-above", "maximize", "unmaximize",
    "toggle-shaded", "minimize", "close", "begin-move", "begin-resize", "toggle-on-all-workspaces",
    "move-to-workspace-1", "move-to-workspace-2", "move-to-workspace-3", "move-to-workspace-4",
    "move-to-workspace-5", "move-to-workspace-6", "move-to-workspace-7", "move-to-workspace-8",
    "move-to-workspace-9", "move-to-workspace-10", "move-to-workspace-11", "move-to-workspace-12",
    "move-to-workspace-last", "move-to-workspace-left", "move-to-workspace-right", "move-to-workspace-up",
    "move-to-workspace-down", "move-to-monitor-left", "move-to-monitor-right", "move-to-monitor-up",
    "move-to-monitor-down", "raise-or-lower", "raise", "lower", "maximize-vertically", "maximize-horizontally",
    "move-to-corner-nw", "move-to-corner-ne", "move-to-corner-sw", "move-to-corner-se", "move-to-side-n",
    "move-to-side-s", "move-to-side-e", "move-to-side-w", "move-to-center", "switch-input-source",
    "switch-input-source-backward", "always-on-top",
};

constexpr std::array<const char*, 52> kMediaKeyKeys{
    "calculator", "control-center", "email", "eject", "help", "home", "media", "next", "pause", "play", "logout",
    "previous", "screensaver", "search", "stop", "volume-down", "volume-mute", "volume-up", "volume-down-quiet",
    "volume-mute-quiet", "volume-up-quiet", "volume-down-precise", "volume-up-precise", "mic-mute", "www",
    "screenreader", "on-screen-keyboard", "increase-text-size", "decrease-text-size", "toggle-contrast", "magnifier",
    "magnifier-zoom-in", "magnifier-zoom-out", "touchpad-toggle", "touchpad-on", "touchpad-off", "playback-rewind",
    "playback-forward", "playback-repeat", "playback-random", "rotate-video-lock", "power", "hibernate", "suspend",
    "screen-brightness-up", "screen-brightness-down", "screen-brightness-cycle", "keyboard-brightness-up",
    "keyboard-brightness-down", "keyboard-brightness-toggle", "battery-status", "rfkill",
};

// The first positions of application switching and window cycling keep the numbers the app
// switcher asks for.
struct Named {
    const char* key;
    qint32 id;
};
constexpr Named kNamed[] = {
    {"switch-applications", 1}, {"switch-applications-backward", 2}, {"switch-group", 27}, {"switch-group-backward", 220}};
constexpr qint32 kFirstAssignedId = 100;

constexpr quint64 kShift = 0x20000;
constexpr quint64 kControl = 0x40000;
constexpr quint64 kOption = 0x80000;
constexpr quint64 kCommand = 0x100000;
constexpr quint32 kNoKey = 0xFFFF;

// The key above Tab, whatever it types; the window manager's own name for it.
constexpr qint64 kAboveTab = 50;

struct Table {
    QHash<qint32, LinuxSystemKeybindings::Position> byId;
    QHash<QString, qint32> idByPosition;

    static QString name(const LinuxSystemKeybindings::Position& p) {
        return p.schema + u'/' + p.key + u'/' + QString::number(p.index);
    }
    void add(qint32 id, const LinuxSystemKeybindings::Position& p) {
        byId.insert(id, p);
        idByPosition.insert(name(p), id);
    }
    Table() {
        QHash<QString, qint32> named;
        for (const Named& n : kNamed)
            named.insert(QString::fromLatin1(n.key), n.id);
        qint32 next = kFirstAssignedId;
        const auto assign = [&](const char* schema, const auto& keys, int positions) {
            for (const char* key : keys) {
                for (int index = 0; index < positions; ++index) {
                    const LinuxSystemKeybindings::Position p{QString::fromLatin1(schema), QString::fromLatin1(key), index};
                    const auto known = named.constFind(p.key);
                    if (index == 0 && known != named.constEnd() && p.schema == QLatin1String(kWindowManager)) {
                        add(*known, p);
                        continue;
                    }
                    while (byId.contains(next) || next == 220)
                        ++next;
                    add(next++, p);
                }
            }
        };
        assign(kWindowManager, kWindowManagerKeys, kWindowManagerPositions);
        assign(kMediaKeys, kMediaKeyKeys, kMediaKeyPositions);
    }
};

const Table& table() {
    static const Table t;
    return t;
}

bool isEmptyAccelerator(const QString& accelerator) {
    return accelerator.isEmpty() || accelerator == QLatin1String("disabled");
}

} // namespace

// The installed schemas, each with its settings object.
struct LinuxSystemKeybindings::Schemas {
    QHash<QString, GSettings*> settings;
    QHash<QString, GSettingsSchema*> schemas;
    ~Schemas() {
        for (GSettings* s : std::as_const(settings))
            g_object_unref(s);
        for (GSettingsSchema* s : std::as_const(schemas))
            g_settings_schema_unref(s);
    }
};

LinuxSystemKeybindings::LinuxSystemKeybindings(LayoutSource layout, QString heldFile)
    : m_layout(std::move(layout)), m_heldFile(std::move(heldFile)), m_schemas(std::make_unique<Schemas>()) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    for (const char* id : {kWindowManager, kMediaKeys}) {
        GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, id, TRUE) : nullptr;
        if (!schema)
            continue;
        m_schemas->schemas.insert(QString::fromLatin1(id), schema);
        m_schemas->settings.insert(QString::fromLatin1(id), g_settings_new_full(schema, nullptr, nullptr));
    }
    loadHeld();
}

LinuxSystemKeybindings::~LinuxSystemKeybindings() = default;

bool LinuxSystemKeybindings::isAvailable() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, kWindowManager, TRUE) : nullptr;
    if (!schema)
        return false;
    g_settings_schema_unref(schema);
    return true;
}

bool LinuxSystemKeybindings::canRead() const { return m_schemas->settings.contains(QLatin1String(kWindowManager)); }

bool LinuxSystemKeybindings::canChange() const {
    GSettings* settings = m_schemas->settings.value(QLatin1String(kWindowManager));
    return settings && g_settings_is_writable(settings, "switch-applications");
}

std::optional<LinuxSystemKeybindings::Position> LinuxSystemKeybindings::position(qint32 id) {
    const auto it = table().byId.constFind(id);
    if (it == table().byId.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<qint32> LinuxSystemKeybindings::id(const Position& position) {
    const auto it = table().idByPosition.constFind(Table::name(position));
    if (it == table().idByPosition.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<SystemKeybindings::Value> LinuxSystemKeybindings::parseAccelerator(const QString& accelerator,
                                                                               const XkbLayout* layout) {
    quint64 flags = 0;
    QStringView rest(accelerator);
    while (rest.startsWith(u'<')) {
        const qsizetype close = rest.indexOf(u'>');
        if (close < 0)
            return std::nullopt;
        const QString name = rest.mid(1, close - 1).toString().toLower();
        rest = rest.mid(close + 1);
        if (name == QLatin1String("control") || name == QLatin1String("ctrl") || name == QLatin1String("primary"))
            flags |= kControl;
        else if (name == QLatin1String("shift"))
            flags |= kShift;
        else if (name == QLatin1String("alt") || name == QLatin1String("mod1"))
            flags |= kOption;
        else if (name == QLatin1String("super") || name == QLatin1String("mod4"))
            flags |= kCommand;
        else
            return std::nullopt;
    }
    if (rest.isEmpty())
        return std::nullopt;
    std::optional<qint64> key;
    if (rest == QLatin1String("Above_Tab"))
        key = kAboveTab;
    else if (layout)
        key = layout->virtualKeyCode(rest);
    if (!key)
        return std::nullopt;
    return Value{0, static_cast<quint32>(*key), flags};
}

QStringList LinuxSystemKeybindings::accelerators(const Position& position, bool* known) const {
    if (known)
        *known = false;
    GSettings* settings = m_schemas->settings.value(position.schema);
    GSettingsSchema* schema = m_schemas->schemas.value(position.schema);
    const QByteArray key = position.key.toLatin1();
    if (!settings || !g_settings_schema_has_key(schema, key.constData()))
        return {};
    if (known)
        *known = true;
    QStringList result;
    gchar** values = g_settings_get_strv(settings, key.constData());
    for (gchar** v = values; v && *v; ++v)
        result << QString::fromUtf8(*v);
    g_strfreev(values);
    return result;
}

bool LinuxSystemKeybindings::writeAccelerators(const Position& position, const QStringList& accelerators) {
    GSettings* settings = m_schemas->settings.value(position.schema);
    if (!settings)
        return false;
    std::vector<QByteArray> bytes;
    for (const QString& a : accelerators)
        bytes.push_back(a.toUtf8());
    std::vector<const gchar*> values;
    for (const QByteArray& b : bytes)
        values.push_back(b.constData());
    values.push_back(nullptr);
    const QByteArray key = position.key.toLatin1();
    if (!g_settings_set_strv(settings, key.constData(), values.data()))
        return false;
    DesktopSettings::confirmWrites();
    return true;
}

std::optional<SystemKeybindings::Value> LinuxSystemKeybindings::value(qint32 id) const {
    const Value none{0, kNoKey, 0};
    const auto position = LinuxSystemKeybindings::position(id);
    if (!position)
        return none;
    const std::shared_ptr<const XkbLayout> layout = m_layout ? m_layout() : nullptr;
    const auto held = m_held.constFind(id);
    if (held != m_held.constEnd())
        return parseAccelerator(held->accelerator, layout.get()).value_or(none);
    bool known = false;
    const QStringList list = accelerators(*position, &known);
    if (!known)
        return std::nullopt;
    const QString accelerator = list.value(position->index);
    if (isEmptyAccelerator(accelerator))
        return none;
    return parseAccelerator(accelerator, layout.get()).value_or(none);
}

bool LinuxSystemKeybindings::isEnabled(qint32 id) const {
    if (m_held.contains(id))
        return false;
    const auto position = LinuxSystemKeybindings::position(id);
    return position && !isEmptyAccelerator(accelerators(*position).value(position->index));
}

bool LinuxSystemKeybindings::setEnabled(qint32 id, bool on) {
    const auto position = LinuxSystemKeybindings::position(id);
    if (!position)
        return false;
    bool known = false;
    QStringList list = accelerators(*position, &known);
    if (!known)
        return false;
    const qsizetype index = position->index;
    const auto held = m_held.constFind(id);

    if (!on) {
        if (held != m_held.constEnd()) {
            // Ours already; empty the position again should the user have filled it meanwhile.
            if (index < list.size() && list.at(index) == held->accelerator) {
                list[index] = QString();
                return writeAccelerators(*position, list);
            }
            return true;
        }
        if (index >= list.size() || isEmptyAccelerator(list.at(index)))
            return true;
        // On disk before it is switched off: a crash in between leaves it recoverable.
        m_held.insert(id, Held{*position, list.at(index)});
        if (!saveHeld()) {
            m_held.remove(id);
            return false;
        }
        list[index] = QString();
        if (!writeAccelerators(*position, list)) {
            m_held.remove(id);
            saveHeld();
            return false;
        }
        return true;
    }

    if (held == m_held.constEnd())
        return index < list.size() && !isEmptyAccelerator(list.at(index));
    if (index < list.size() && isEmptyAccelerator(list.at(index))) {
        list[index] = held->accelerator;
        if (!writeAccelerators(*position, list))
            return false;
    }
    // Otherwise the user set this position meanwhile: theirs stands.
    m_held.remove(id);
    saveHeld();
    return true;
}

void LinuxSystemKeybindings::loadHeld() {
    QFile file(m_heldFile);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.read(1 << 20);
    file.close();
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject()) {
        // Kept aside for a person to read; never overwritten by an empty record.
        const QString aside =
            m_heldFile + QStringLiteral(".corrupt-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
        QFile::rename(m_heldFile, aside);
        qCWarning(lcPlatform).noquote() << "the record of switched-off desktop shortcuts was unreadable; moved to"
                                        << aside;
        return;
    }
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        bool ok = false;
        const qint32 id = it.key().toInt(&ok);
        const QJsonObject entry = it.value().toObject();
        const auto position = LinuxSystemKeybindings::position(id);
        const QString accelerator = entry.value(QLatin1String("accelerator")).toString();
        if (!ok || !position || accelerator.isEmpty())
            continue;
        m_held.insert(id, Held{*position, accelerator});
    }
}

bool LinuxSystemKeybindings::saveHeld() const {
    if (m_heldFile.isEmpty())
        return false;
    if (m_held.isEmpty())
        return !QFileInfo::exists(m_heldFile) || QFile::remove(m_heldFile);
    QJsonObject root;
    for (auto it = m_held.constBegin(); it != m_held.constEnd(); ++it) {
        root.insert(QString::number(it.key()),
                    QJsonObject{{QStringLiteral("schema"), it->position.schema},
                                {QStringLiteral("key"), it->position.key},
                                {QStringLiteral("index"), it->position.index},
                                {QStringLiteral("accelerator"), it->accelerator}});
    }
    if (!PrivateFolder::makePath(QFileInfo(m_heldFile).absolutePath()))
        return false;
    const auto written = AtomicFile::write(m_heldFile, QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!written)
        qCWarning(lcPlatform).noquote() << "cannot record switched-off desktop shortcuts:" << AtomicFile::describe(written.error());
    return written.ok();
}

} // namespace platform
