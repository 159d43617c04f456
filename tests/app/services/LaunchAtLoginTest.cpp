#include "TestEnvironment.h"
#include "app/services/LaunchAtLogin.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/desktop/LinuxAutostart.h"
#include "platform/desktop/SimAutostart.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <gtest/gtest.h>

using LaunchAtLoginSupport::Registration;
using LaunchAtLoginSupport::StartupAction;
using platform::Autostart;
using ItemStatus = platform::Autostart::ItemStatus;

TEST(LaunchAtLoginSupport, RepairRule) {
    struct Row {
        Registration registration;
        std::optional<bool> wanted;   // none: any
        std::optional<bool> unstable; // none: any
        StartupAction action;
    };
    const Row table[] = {
        {Registration::enabled, false, std::nullopt, StartupAction::adoptEnabled},
        {Registration::enabled, true, std::nullopt, StartupAction::none},
        {Registration::needsApproval, std::nullopt, std::nullopt, StartupAction::none},
        {Registration::off, true, false, StartupAction::register_},
        {Registration::off, true, true, StartupAction::none},
        {Registration::off, false, std::nullopt, StartupAction::none},
    };
    for (const Row& row : table) {
        for (const bool wanted : {false, true}) {
            for (const bool unstable : {false, true}) {
                if ((row.wanted && *row.wanted != wanted) || (row.unstable && *row.unstable != unstable))
                    continue;
                EXPECT_EQ(LaunchAtLoginSupport::startupAction(wanted, row.registration, unstable), row.action)
                    << int(row.registration) << " wanted " << wanted << " unstable " << unstable;
            }
        }
    }
}

namespace {

class LaunchAtLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Platform::shared().useUserDefaults(&defaults);
        platform::Platform::shared().useAutostart(&autostart);
    }
    void TearDown() override {
        platform::Platform::shared().useAutostart(nullptr);
        platform::Platform::shared().useUserDefaults(nullptr);
    }

    std::optional<bool> wish() const {
        const QVariant v = defaults.persistentValue(DefaultsKey::launchAtLoginWanted);
        return v.isValid() ? std::optional<bool>(v.toBool()) : std::nullopt;
    }
    void setWish(bool wanted) { defaults.setValue(DefaultsKey::launchAtLoginWanted, wanted); }

    static QString description(const platform::Status<LaunchAtLogin::Error>& status) {
        return status ? QString() : LaunchAtLogin::localizedDescription(status.error());
    }

    platform::SimUserDefaults defaults;
    platform::SimAutostart autostart;
};

const QString needsApplications = QStringLiteral(
    "The app is running from a place that cannot open at login. Drag Quorvelle to the Applications folder, open "
    "it from there and turn this on again.");
const QString needsApproval = QString::fromUtf8(
    "The login item is registered but still switched off in the desktop’s settings. Open the desktop’s startup "
    "applications and turn Quorvelle on.");

} // namespace

TEST_F(LaunchAtLoginTest, RegistrationFollowsTheService) {
    const std::pair<ItemStatus, Registration> cases[] = {
        {ItemStatus::Enabled, Registration::enabled},
        {ItemStatus::RequiresApproval, Registration::needsApproval},
        {ItemStatus::NotRegistered, Registration::off},
    };
    for (const auto& [status, registration] : cases) {
        autostart.setStatus(status);
        EXPECT_EQ(LaunchAtLogin::registration(), registration);
        EXPECT_EQ(LaunchAtLogin::isEnabled(), registration == Registration::enabled);
    }
}

TEST_F(LaunchAtLoginTest, RepairAtStartup) {
    struct Case {
        const char* name;
        std::optional<bool> wish; // none: never stored
        ItemStatus status;
        bool unstable;
        std::optional<bool> wishAfter;
        int registerCalls;
    };
    const Case cases[] = {
        {"enabled by the user while the wish was off", false, ItemStatus::Enabled, false, true, 0},
        {"enabled, never asked", std::nullopt, ItemStatus::Enabled, true, true, 0},
        {"removed by the user while the wish was on", true, ItemStatus::NotRegistered, false, true, 1},
        {"removed, but running from an unstable place", true, ItemStatus::NotRegistered, true, true, 0},
        {"waiting for approval", true, ItemStatus::RequiresApproval, false, true, 0},
        {"in step", true, ItemStatus::Enabled, false, true, 0},
        {"off and not wanted", std::nullopt, ItemStatus::NotRegistered, false, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        platform::SimUserDefaults store;
        platform::SimAutostart item;
        platform::Platform::shared().useUserDefaults(&store);
        platform::Platform::shared().useAutostart(&item);
        if (c.wish)
            store.setValue(DefaultsKey::launchAtLoginWanted, *c.wish);
        item.setStatus(c.status);
        item.setLocationIsUnstable(c.unstable);

        LaunchAtLogin::repairAtStartup();
        const QVariant after = store.persistentValue(DefaultsKey::launchAtLoginWanted);
        EXPECT_EQ(after.isValid() ? std::optional<bool>(after.toBool()) : std::nullopt, c.wishAfter) << c.name;
        EXPECT_EQ(item.registerCalls(), c.registerCalls) << c.name;
        EXPECT_EQ(item.unregisterCalls(), 0) << c.name;
    }
    platform::Platform::shared().useUserDefaults(&defaults);
    platform::Platform::shared().useAutostart(&autostart);

    // A failed registration at start is dropped; the next start tries again.
    setWish(true);
    autostart.setRegisterError(Autostart::Error{"no"});
    LaunchAtLogin::repairAtStartup();
    LaunchAtLogin::repairAtStartup();
    EXPECT_EQ(autostart.registerCalls(), 2);
    EXPECT_EQ(wish(), true);
}

TEST_F(LaunchAtLoginTest, SwitchingOnFromAnUnstablePlaceIsRefusedAndChangesNothing) {
    autostart.setLocationIsUnstable(true);
    const auto result = LaunchAtLogin::setEnabled(true);
    ASSERT_FALSE(result);
    EXPECT_TRUE(std::holds_alternative<LaunchAtLogin::UnstableLocationError>(result.error()));
    EXPECT_EQ(description(result), needsApplications);
    EXPECT_EQ(wish(), std::nullopt);
    EXPECT_EQ(autostart.registerCalls(), 0);

    // Switching off is always allowed.
    autostart.setStatus(ItemStatus::Enabled);
    EXPECT_TRUE(LaunchAtLogin::setEnabled(false));
    EXPECT_EQ(autostart.status(), ItemStatus::NotRegistered);
    EXPECT_EQ(wish(), false);
}

TEST_F(LaunchAtLoginTest, SwitchingOn) {
    struct Case {
        const char* name;
        ItemStatus before;
        ItemStatus afterRegistering;
        std::optional<QString> registerError;
        QString description; // empty: success
        bool wishAfter;
    };
    const Case cases[] = {
        {"registers", ItemStatus::NotRegistered, ItemStatus::Enabled, std::nullopt, {}, true},
        {"needs approval", ItemStatus::NotRegistered, ItemStatus::RequiresApproval, std::nullopt, needsApproval, true},
        {"needs approval, the error is dropped", ItemStatus::RequiresApproval, ItemStatus::Enabled, "denied",
         needsApproval, true},
        {"fails but is enabled anyway", ItemStatus::Enabled, ItemStatus::Enabled, "busy", {}, true},
        {"fails", ItemStatus::NotRegistered, ItemStatus::Enabled, "disk full", "disk full", false},
    };
    for (const Case& c : cases) {
        platform::SimUserDefaults store;
        platform::SimAutostart item;
        platform::Platform::shared().useUserDefaults(&store);
        platform::Platform::shared().useAutostart(&item);
        item.setStatus(c.before);
        item.setStatusAfterRegistering(c.afterRegistering);
        if (c.registerError)
            item.setRegisterError(Autostart::Error{*c.registerError});

        const auto result = LaunchAtLogin::setEnabled(true);
        EXPECT_EQ(bool(result), c.description.isEmpty()) << c.name;
        EXPECT_EQ(description(result), c.description) << c.name;
        EXPECT_EQ(store.persistentValue(DefaultsKey::launchAtLoginWanted), QVariant(c.wishAfter)) << c.name;
    }
}

TEST_F(LaunchAtLoginTest, SwitchingOff) {
    struct Case {
        const char* name;
        std::optional<QString> unregisterError;
        bool stillEnabled; // the state a failure leaves
        bool ok;
        bool wishAfter;
    };
    const Case cases[] = {
        {"unregisters", std::nullopt, false, true, false},
        {"fails while the item stays enabled", "refused", true, false, true},
        {"fails but the item is gone", "already gone", false, true, false},
    };
    for (const Case& c : cases) {
        platform::SimUserDefaults store;
        platform::SimAutostart item;
        platform::Platform::shared().useUserDefaults(&store);
        platform::Platform::shared().useAutostart(&item);
        store.setValue(DefaultsKey::launchAtLoginWanted, true);
        item.setStatus(c.stillEnabled ? ItemStatus::Enabled : ItemStatus::NotRegistered);
        if (c.unregisterError)
            item.setUnregisterError(Autostart::Error{*c.unregisterError});

        const auto result = LaunchAtLogin::setEnabled(false);
        EXPECT_EQ(bool(result), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(description(result), *c.unregisterError) << c.name;
        }
        EXPECT_EQ(store.persistentValue(DefaultsKey::launchAtLoginWanted), QVariant(c.wishAfter)) << c.name;
    }
}

// The real entry in the temporary HOME, through the user's changes to it.
TEST(LaunchAtLoginOnTheDesktop, TheAutostartEntryIsWrittenAndRepaired) {
    platform::SimUserDefaults defaults;
    platform::Platform::shared().useUserDefaults(&defaults);
    platform::LinuxAutostart autostart("com.quorvelle.utils", "Quorvelle", "/bin/sh");
    ASSERT_FALSE(autostart.locationIsUnstable());
    platform::Platform::shared().useAutostart(&autostart);
    const QString entry = testsupport::temporaryHome() + "/.config/autostart/com.quorvelle.utils.desktop";
    const auto wish = [&] { return defaults.boolValue(DefaultsKey::launchAtLoginWanted); };

    ASSERT_TRUE(LaunchAtLogin::setEnabled(true));
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(LaunchAtLogin::isEnabled());

    // The user removed the entry: the next start writes it again.
    QFile::remove(entry);
    LaunchAtLogin::repairAtStartup();
    EXPECT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(LaunchAtLogin::isEnabled());

    // The user switched it off in the desktop's settings: left alone, and switching on explains.
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("Hidden=true\n");
    file.close();
    const QByteArray switchedOff = [&] {
        QFile f(entry);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    LaunchAtLogin::repairAtStartup();
    EXPECT_EQ(LaunchAtLogin::registration(), Registration::needsApproval);
    const auto approval = LaunchAtLogin::setEnabled(true);
    ASSERT_FALSE(approval);
    EXPECT_TRUE(std::holds_alternative<LaunchAtLogin::NeedsApprovalError>(approval.error()));
    QFile check(entry);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), switchedOff);

    // Switching off removes the entry.
    ASSERT_TRUE(LaunchAtLogin::setEnabled(false));
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(wish());

    // Another tool put an enabled entry there while the wish was off: the wish follows.
    ASSERT_TRUE(autostart.registerApplication());
    LaunchAtLogin::repairAtStartup();
    EXPECT_TRUE(wish());

    platform::Platform::shared().useAutostart(nullptr);
    platform::Platform::shared().useUserDefaults(nullptr);
}
