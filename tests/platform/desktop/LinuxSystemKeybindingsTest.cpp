#include "platform/desktop/LinuxSystemKeybindings.h"
#include "platform/input/XkbLayout.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gio/gio.h>
#include <gtest/gtest.h>

// GNOME's key bindings in GSettings' memory backend, with the installed schemas.

using platform::LinuxSystemKeybindings;
using Value = platform::SystemKeybindings::Value;

namespace {
constexpr quint64 kShift = 0x20000, kControl = 0x40000, kOption = 0x80000, kCommand = 0x100000;
const char kWm[] = "org.gnome.desktop.wm.keybindings";

QStringList read(const char* schema, const char* key) {
    GSettings* settings = g_settings_new(schema);
    gchar** values = g_settings_get_strv(settings, key);
    QStringList list;
    for (gchar** v = values; *v; ++v)
        list << QString::fromUtf8(*v);
    g_strfreev(values);
    g_object_unref(settings);
    return list;
}

void write(const char* schema, const char* key, const QStringList& list) {
    GSettings* settings = g_settings_new(schema);
    std::vector<QByteArray> bytes;
    std::vector<const gchar*> values;
    for (const QString& s : list)
        bytes.push_back(s.toUtf8());
    for (const QByteArray& b : bytes)
        values.push_back(b.constData());
    values.push_back(nullptr);
    g_settings_set_strv(settings, key, values.data());
    g_object_unref(settings);
}

qint32 idOf(const char* schema, const char* key, int index) {
    return LinuxSystemKeybindings::id({QString::fromLatin1(schema), QString::fromLatin1(key), index}).value_or(-1);
}

struct Fixture {
    QTemporaryDir dir;
    QString heldFile = dir.filePath("shortcuts/held.json");
    std::shared_ptr<const platform::XkbLayout> us = platform::XkbLayout::fromNames("us");

    Fixture() {
        qputenv("GSETTINGS_BACKEND", "memory");
    }
    std::unique_ptr<LinuxSystemKeybindings> open() {
        return std::make_unique<LinuxSystemKeybindings>([this] { return us; }, heldFile);
    }
};
} // namespace

TEST(LinuxSystemKeybindings, ReadsTheDesktopsBindingsAsNumberedShortcuts) {
    Fixture f;
    ASSERT_TRUE(LinuxSystemKeybindings::isAvailable()) << "gsettings-desktop-schemas is not installed";
    auto table = f.open();
    ASSERT_TRUE(table->canRead());
    EXPECT_TRUE(table->canChange());

    // Application switching and window cycling keep the numbers the switcher knows.
    EXPECT_EQ(LinuxSystemKeybindings::position(1), (LinuxSystemKeybindings::Position{kWm, "switch-applications", 0}));
    EXPECT_EQ(LinuxSystemKeybindings::position(220),
              (LinuxSystemKeybindings::Position{kWm, "switch-group-backward", 0}));
    const struct {
        qint32 id;
        quint32 keyCode;
        quint64 flags;
    } cases[] = {
        {1, 48, kCommand},                                                            // <Super>Tab
        {idOf(kWm, "switch-applications", 1), 48, kOption},                           // <Alt>Tab
        {2, 48, kShift | kCommand},                                                   // <Shift><Super>Tab
        {27, 50, kCommand},                                                           // <Super>Above_Tab
        {idOf(kWm, "switch-to-workspace-left", 2), 123, kControl | kOption},          // <Control><Alt>Left
        {idOf(kWm, "minimize", 0), 4, kCommand},                                      // <Super>h
        {idOf(kWm, "show-desktop", 0), 0xFFFF, 0},                                    // unset
        {idOf(kWm, "switch-input-source", 1), 0xFFFF, 0},                             // XF86Keyboard: no such key here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto value = table->value(c.id);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->keyCode, c.keyCode);
        EXPECT_EQ(value->flags, c.flags);
        EXPECT_EQ(table->isEnabled(c.id), c.keyCode != 0xFFFF || c.id == idOf(kWm, "switch-input-source", 1));
    }
    if (g_settings_schema_source_lookup(g_settings_schema_source_get_default(),
                                        "org.gnome.settings-daemon.plugins.media-keys", TRUE)) {
        const auto lock = table->value(idOf("org.gnome.settings-daemon.plugins.media-keys", "screensaver", 0));
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock->keyCode, 37u); // <Super>l
        EXPECT_EQ(lock->flags, kCommand);
    }
    // Every id lies in the range the application scans.
    for (qint32 id = 0; id < 1024; ++id) {
        if (LinuxSystemKeybindings::position(id)) {
            EXPECT_LT(id, 512);
        }
    }
}

TEST(LinuxSystemKeybindings, SwitchesOffInPlaceAndPutsBackWhatItHeld) {
    Fixture f;
    auto table = f.open();
    const qint32 altTab = idOf(kWm, "switch-applications", 1);
    ASSERT_TRUE(table->setEnabled(1, false));
    EXPECT_EQ(read(kWm, "switch-applications"), (QStringList{"", "<Alt>Tab"}));
    EXPECT_TRUE(QFile::exists(f.heldFile));
    EXPECT_FALSE(table->isEnabled(1));
    EXPECT_EQ(table->value(1)->keyCode, 48u); // still known, as switched off
    EXPECT_EQ(table->value(altTab)->flags, kOption); // the other position keeps its id
    EXPECT_TRUE(table->setEnabled(1, false)); // again: nothing changes

    // The process ends without switching it on; the next one reads what was held.
    table.reset();
    auto next = f.open();
    EXPECT_FALSE(next->isEnabled(1));
    ASSERT_TRUE(next->setEnabled(1, true));
    EXPECT_EQ(read(kWm, "switch-applications"), (QStringList{"<Super>Tab", "<Alt>Tab"}));
    EXPECT_TRUE(next->isEnabled(1));
    EXPECT_FALSE(QFile::exists(f.heldFile));
    EXPECT_TRUE(next->setEnabled(1, true)); // already on
}

TEST(LinuxSystemKeybindings, ThePersonsOwnChangesStand) {
    Fixture f;
    auto table = f.open();
    ASSERT_TRUE(table->setEnabled(27, false));
    write(kWm, "switch-group", {"<Super>w", "<Alt>Above_Tab"});
    ASSERT_TRUE(table->setEnabled(27, true));
    EXPECT_EQ(read(kWm, "switch-group"), (QStringList{"<Super>w", "<Alt>Above_Tab"}));
    EXPECT_EQ(table->value(27)->keyCode, 13u);

    // An empty position the person emptied is not ours to fill.
    write(kWm, "minimize", {""});
    EXPECT_FALSE(table->setEnabled(idOf(kWm, "minimize", 0), true));
    EXPECT_FALSE(table->setEnabled(99999, false));
}

TEST(LinuxSystemKeybindings, AnUnreadableRecordIsKeptAside) {
    Fixture f;
    QDir().mkpath(QFileInfo(f.heldFile).absolutePath());
    QFile file(f.heldFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    auto table = f.open();
    EXPECT_FALSE(QFile::exists(f.heldFile));
    EXPECT_EQ(QDir(QFileInfo(f.heldFile).absolutePath()).entryList({"held.json.corrupt-*"}).size(), 1);
    EXPECT_TRUE(table->isEnabled(1));
}

TEST(LinuxSystemKeybindings, Accelerators) {
    const auto us = platform::XkbLayout::fromNames("us");
    const struct {
        const char* accelerator;
        std::optional<quint32> keyCode;
        quint64 flags;
    } cases[] = {
        {"<Primary><Shift>a", 0, kControl | kShift},
        {"<Ctrl><Mod1>Delete", 117, kControl | kOption},
        {"<Mod4>space", 49, kCommand},
        {"F2", 120, 0},
        {"<Alt>Above_Tab", 50, kOption},
        {"<Hyper>a", std::nullopt, 0},
        {"<Super>", std::nullopt, 0},
        {"<Super", std::nullopt, 0},
        {"<Super>NoSuchKey", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accelerator);
        const auto value = LinuxSystemKeybindings::parseAccelerator(QString::fromLatin1(c.accelerator), us.get());
        ASSERT_EQ(value.has_value(), c.keyCode.has_value());
        if (value) {
            EXPECT_EQ(value->keyCode, *c.keyCode);
            EXPECT_EQ(value->flags, c.flags);
        }
    }
}
