#include "../../platform/settings/SettingsTestSupport.h"
#include "TestEnvironment.h"
#include "app/startup/SettingsSaveNotice.h"
#include "core/localization/FeatureStrings.h"
#include "platform/desktop/SimNotifications.h"
#include "platform/settings/LinuxUserDefaults.h"
#include "platform/settings/PlistCodec.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace settingstest;

namespace {

// Makes a folder read-only for this test, also when the tests run as root: the main thread then
// drops the capabilities that pass over file modes, and takes them back at the end.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : m_folder(QFile::encodeName(folder)) {
        ::chmod(m_folder.constData(), 0500);
        if (::geteuid() == 0 && capabilities(m_saved)) {
            __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
            lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            m_lowered = setCapabilities(lowered);
        }
    }
    ~ReadOnlyFolder() {
        if (m_lowered)
            setCapabilities(m_saved);
        ::chmod(m_folder.constData(), 0700);
    }
    // Whether writing there fails now, as it does for the user it is read-only to.
    bool holds() const {
        const QByteArray probe = m_folder + "/.probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(probe.constData());
        return false;
    }

private:
    static bool capabilities(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool setCapabilities(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    QByteArray m_folder;
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};

} // namespace

TEST(SettingsSaveNotice, AFolderThatCannotBeWrittenIsToldOnceAndLoggedOnce) {
    const QString folder = testsupport::temporaryHome() + "/.config/quorvelle-test";
    const QString path = folder + "/settings.plist";
    QDir().mkpath(folder);
    const QByteArray stored = platform::PlistCodec::encodeXml(QVariantMap{{"a", qlonglong(1)}}).value();
    ASSERT_TRUE(writeAll(path, stored));
    const ReadOnlyFolder readOnly(folder);
    ASSERT_TRUE(readOnly.holds());

    PlatformWarnings warnings;
    platform::SimNotifications notifications;
    platform::LinuxUserDefaults defaults(path);
    const SettingsSaveNotice notice(defaults, notifications);
    EXPECT_EQ(defaults.integerValue("a"), 1);

    // The coalesced save fails, then every later one.
    defaults.setValue("b", true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notifications.delivered().isEmpty(); }));
    for (int i = 0; i < 3; ++i) {
        defaults.setValue("c", i);
        EXPECT_FALSE(defaults.synchronize());
    }
    testsupport::drainMainQueue();

    ASSERT_EQ(notifications.delivered().size(), 1);
    const auto& content = notifications.delivered().first().request.content;
    EXPECT_EQ(content.title, QStringLiteral("Settings aren’t being saved"));
    EXPECT_TRUE(content.body.contains(QStringLiteral("“") + folder + QStringLiteral("”"))) << content.body.toStdString();
    EXPECT_EQ(warnings.lines().size(), 1) << warnings.lines().join('\n').toStdString();
    EXPECT_EQ(readAll(path), stored);
    EXPECT_TRUE(defaults.boolValue("b")); // kept in memory
}

TEST(SettingsSaveNotice, AFailureFromBeforeTheNoticeWasMadeIsToldAtOnce) {
    platform::SimUserDefaults defaults;
    defaults.setSavesFail(true);
    defaults.setValue("a", true);
    EXPECT_FALSE(defaults.synchronize());
    ASSERT_TRUE(defaults.saveFailureFolder());

    platform::SimNotifications notifications;
    const SettingsSaveNotice notice(defaults, notifications);
    defaults.setValue("b", true);
    EXPECT_FALSE(defaults.synchronize());
    testsupport::drainMainQueue();
    ASSERT_EQ(notifications.delivered().size(), 1);
    EXPECT_TRUE(notifications.delivered().first().request.content.body.contains(*defaults.saveFailureFolder()));

    // Both interface languages have the texts.
    for (AppLanguage language : {AppLanguage::enUS, AppLanguage::ptBR})
        EXPECT_TRUE(SettingsStoreStrings::hasLanguage(language)) << AppLanguageSupport::rawValue(language).toStdString();
    EXPECT_EQ(FeatureStrings::settingsStore(AppLanguage::ptBR).saveFailedTitle,
              QStringLiteral("Os ajustes não estão sendo salvos"));
}
