#include "PrivateBus.h"
#include "TestEnvironment.h"
#include "platform/permissions/LinuxPermissionProbes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusContext>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusVariant>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using platform::CaptureDevice;
using platform::DeviceAuthorization;
using platform::LinuxPermissionProbes;
using platform::SettingsPane;

namespace {

LinuxPermissionProbes::Setup setup(const QString& display, const QStringList& desktops = {QStringLiteral("none")}) {
    LinuxPermissionProbes::Setup made;
    made.display = display;
    made.desktops = desktops;
    return made;
}

// What xdpyinfo says the server at `display` offers.
QStringList extensionsOf(const QString& display) {
    QProcess xdpyinfo;
    xdpyinfo.start(QStringLiteral("xdpyinfo"), {QStringLiteral("-display"), display});
    if (!xdpyinfo.waitForFinished(10000) || xdpyinfo.exitCode() != 0)
        return {};
    const QString output = QString::fromLocal8Bit(xdpyinfo.readAllStandardOutput());
    const qsizetype start = output.indexOf(QLatin1String("number of extensions:"));
    const qsizetype end = output.indexOf(QLatin1String("default screen number"));
    QStringList names;
    for (const QString& line : output.mid(start, end - start).split(QLatin1Char('\n')).mid(1))
        if (!line.trimmed().isEmpty())
            names << line.trimmed();
    return names;
}

// An Xvfb of the test's own, started with `arguments` on a display number nobody uses.
class PrivateXServer {
public:
    explicit PrivateXServer(const QStringList& arguments) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return;
        for (int attempt = 0; attempt < 20 && m_display.isEmpty(); ++attempt) {
            const int number = 300 + int(QRandomGenerator::global()->bounded(600));
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_process.start(program, QStringList{QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"),
                                                 QStringLiteral("tcp")} + arguments);
            if (!m_process.waitForStarted(5000))
                return;
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QTest::qWaitFor([&] { return QFile::exists(socket) || m_process.state() == QProcess::NotRunning; },
                                10000) &&
                m_process.state() == QProcess::Running)
                m_display = QStringLiteral(":%1").arg(number);
        }
    }
    ~PrivateXServer() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

} // namespace

TEST(LinuxPermissionProbesX11, TheTestDisplayAnswersAsItsServerOffersXTestAndRecord) {
    const QString display = qEnvironmentVariable("DISPLAY");
    QUORVELLE_REQUIRE(!display.isEmpty(), "an X display");
    const QStringList extensions = extensionsOf(display);
    QUORVELLE_REQUIRE(!extensions.isEmpty(), "xdpyinfo");

    LinuxPermissionProbes probes(setup(display));
    EXPECT_EQ(probes.isAccessibilityTrusted(),
              extensions.contains(QLatin1String("XTEST")) && extensions.contains(QLatin1String("RECORD")));
    EXPECT_TRUE(probes.isScreenCaptureAllowed());
    // There is nothing to ask for: a request answers the same.
    EXPECT_EQ(probes.requestAccessibility(), probes.isAccessibilityTrusted());
    EXPECT_TRUE(probes.requestScreenCapture());
}

TEST(LinuxPermissionProbesX11, AServerWithoutTheInputExtensionsCannotBeTrustedForAccessibility) {
    // Xvfb turns XTEST and RECORD off together.
    PrivateXServer server({QStringLiteral("-extension"), QStringLiteral("XTEST")});
    QUORVELLE_REQUIRE(!server.display().isEmpty(), "Xvfb");
    const QStringList extensions = extensionsOf(server.display());
    ASSERT_TRUE(extensions.contains(QLatin1String("RANDR"))) << "the server answered";
    ASSERT_FALSE(extensions.contains(QLatin1String("XTEST")));

    LinuxPermissionProbes probes(setup(server.display()));
    EXPECT_FALSE(probes.isAccessibilityTrusted());
    EXPECT_TRUE(probes.isScreenCaptureAllowed());
}

TEST(LinuxPermissionProbesX11, WithoutAnXServerNothingIsGranted) {
    LinuxPermissionProbes probes(setup(QStringLiteral(":4987")));
    EXPECT_FALSE(probes.isAccessibilityTrusted());
    EXPECT_FALSE(probes.isScreenCaptureAllowed());
}

namespace {

const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The desktop portal's camera interface: answers each request with the code the test set, on the
// request object the caller expects.
class FakeCameraPortal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Camera")
    Q_PROPERTY(uint version READ version)
    Q_PROPERTY(bool IsCameraPresent READ isCameraPresent)
public:
    explicit FakeCameraPortal(QDBusConnection bus) : m_bus(std::move(bus)) {}

    uint version() const { return 1; }
    bool isCameraPresent() const { return true; }

    uint answer = 0;
    int requests = 0;

public Q_SLOTS:
    QDBusObjectPath AccessCamera(const QVariantMap& options) {
        ++requests;
        QString sender = message().service();
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') +
                             options.value(QStringLiteral("handle_token")).toString();
        const uint code = answer;
        QTimer::singleShot(0, this, [this, path, code] {
            QDBusMessage response = QDBusMessage::createSignal(path, requestInterface, QStringLiteral("Response"));
            response << code << QVariantMap();
            m_bus.send(response);
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_bus;
};

// The portal's permission store, with the camera table the test set; no table answers NotFound.
class FakePermissionStore final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.impl.portal.PermissionStore")
public:
    std::optional<QMap<QString, QStringList>> camera;

public Q_SLOTS:
    QMap<QString, QStringList> Lookup(const QString& table, const QString& id, QDBusVariant& data) {
        data = QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        if (table != QLatin1String("devices") || id != QLatin1String("camera") || !camera) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("No entry"));
            return {};
        }
        return *camera;
    }
};

class LinuxCameraPermissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        QUORVELLE_REQUIRE(bus.isRunning(), "dbus-daemon for a private bus");
        qDBusRegisterMetaType<QMap<QString, QStringList>>();
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), clientName));
        portalBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), portalName));
        ASSERT_TRUE(client->isConnected());
        ASSERT_TRUE(portalBus->isConnected());
        LinuxPermissionProbes::Setup made = setup({});
        made.bus = *client;
        probes = std::make_unique<LinuxPermissionProbes>(made);
    }
    void TearDown() override {
        probes.reset();
        portal.reset();
        client.reset();
        portalBus.reset();
        QDBusConnection::disconnectFromBus(clientName);
        QDBusConnection::disconnectFromBus(portalName);
    }

    void startPortal() {
        portal = std::make_unique<FakeCameraPortal>(*portalBus);
        ASSERT_TRUE(portalBus->registerObject(LinuxPermissionProbes::portalPath, portal.get(),
                                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(portalBus->registerService(LinuxPermissionProbes::portalService));
        ASSERT_TRUE(portalBus->registerObject(LinuxPermissionProbes::storePath, &store, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(portalBus->registerService(LinuxPermissionProbes::storeService));
    }

    DeviceAuthorization read(CaptureDevice device = CaptureDevice::camera) {
        std::optional<DeviceAuthorization> answer;
        probes->readAuthorization(device, [&](DeviceAuthorization a) { answer = a; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        return answer.value_or(DeviceAuthorization::unknown);
    }

    std::optional<bool> request() {
        std::optional<bool> answer;
        probes->requestAccess(CaptureDevice::camera, [&](bool granted) { answer = granted; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        return answer;
    }

    testsupport::PrivateBus bus;
    const QString clientName = QStringLiteral("permissions-client");
    const QString portalName = QStringLiteral("permissions-portal");
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<QDBusConnection> portalBus;
    std::unique_ptr<FakeCameraPortal> portal;
    FakePermissionStore store;
    std::unique_ptr<LinuxPermissionProbes> probes;
};

} // namespace

TEST_F(LinuxCameraPermissionTest, WithoutAPortalNothingGuardsTheCameraOrTheMicrophone) {
    EXPECT_EQ(read(), DeviceAuthorization::authorized);
    EXPECT_EQ(request(), true);
    EXPECT_EQ(read(CaptureDevice::microphone), DeviceAuthorization::authorized);
}

TEST_F(LinuxCameraPermissionTest, ThePortalsStoreDecidesForThisApplication) {
    startPortal();
    const struct {
        std::optional<QMap<QString, QStringList>> table;
        DeviceAuthorization expected;
    } cases[] = {
        {std::nullopt, DeviceAuthorization::notDetermined},
        {QMap<QString, QStringList>{{QStringLiteral("org.other.App"), {QStringLiteral("yes")}}},
         DeviceAuthorization::notDetermined},
        {QMap<QString, QStringList>{{QString(), {QStringLiteral("yes")}}}, DeviceAuthorization::authorized},
        {QMap<QString, QStringList>{{QString(), {QStringLiteral("no")}}}, DeviceAuthorization::denied},
        {QMap<QString, QStringList>{{QString(), {QStringLiteral("ask")}}}, DeviceAuthorization::notDetermined},
    };
    for (const auto& c : cases) {
        store.camera = c.table;
        EXPECT_EQ(read(), c.expected);
    }
}

TEST_F(LinuxCameraPermissionTest, TheAnswerToThisRunsRequestCountsWhereTheStoreKeepsNone) {
    startPortal();
    EXPECT_EQ(read(), DeviceAuthorization::notDetermined);

    portal->answer = 1; // the user said no
    EXPECT_EQ(request(), false);
    EXPECT_EQ(read(), DeviceAuthorization::denied);

    portal->answer = 0;
    EXPECT_EQ(request(), true);
    EXPECT_EQ(read(), DeviceAuthorization::authorized);
    EXPECT_EQ(portal->requests, 2);

    // What the store says wins over the remembered answer.
    store.camera = QMap<QString, QStringList>{{QString(), {QStringLiteral("no")}}};
    EXPECT_EQ(read(), DeviceAuthorization::denied);
}

TEST(LinuxPermissionSettings, EachDesktopOpensOnlyThePagesItHas) {
    using Command = std::optional<QStringList>;
    const QStringList gnome{QStringLiteral("ubuntu"), QStringLiteral("GNOME")};
    EXPECT_EQ(LinuxPermissionProbes::settingsCommand(gnome, SettingsPane::notifications),
              Command(QStringList{QStringLiteral("gnome-control-center"), QStringLiteral("notifications")}));
    EXPECT_EQ(LinuxPermissionProbes::settingsCommand(gnome, SettingsPane::camera),
              Command(QStringList{QStringLiteral("gnome-control-center"), QStringLiteral("camera")}));
    EXPECT_EQ(LinuxPermissionProbes::settingsCommand(gnome, SettingsPane::accessibility), std::nullopt);
    EXPECT_EQ(LinuxPermissionProbes::settingsCommand({QStringLiteral("KDE")}, SettingsPane::notifications),
              Command(QStringList{QStringLiteral("systemsettings"), QStringLiteral("kcm_notifications")}));
    EXPECT_EQ(LinuxPermissionProbes::settingsCommand({QStringLiteral("KDE")}, SettingsPane::camera), std::nullopt);
    EXPECT_EQ(LinuxPermissionProbes::settingsCommand({}, SettingsPane::notifications), std::nullopt);
}

TEST(LinuxPermissionSettings, TheSettingsProgramStartsWithThePageAndAMissingOneIsNotOpened) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString log = bin.filePath(QStringLiteral("opened"));
    const QString program = bin.filePath(QStringLiteral("gnome-control-center"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(log).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

    LinuxPermissionProbes probes(setup({}, {QStringLiteral("GNOME")}));
    EXPECT_FALSE(probes.openSettings(SettingsPane::accessibility));
    EXPECT_TRUE(probes.openSettings(SettingsPane::microphone));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(log) && QFileInfo(log).size() > 0; }, 10000));
    QFile opened(log);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll().trimmed(), QByteArray("microphone"));

    LinuxPermissionProbes elsewhere(setup({}, {QStringLiteral("XFCE")}));
    EXPECT_FALSE(elsewhere.openSettings(SettingsPane::microphone));
    qputenv("PATH", path);
}

TEST(LinuxPermissionProbes, PermissionsWithoutACounterpartAreOpen) {
    LinuxPermissionProbes probes(setup({}));
    EXPECT_EQ(probes.calendarAuthorization(), platform::CalendarAuthorization::fullAccess);
    EXPECT_EQ(probes.automationConsent(QStringLiteral("com.apple.finder")), platform::AutomationConsent::granted);
    std::optional<bool> fullDisk;
    probes.probeFullDiskAccess([&](bool granted) { fullDisk = granted; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return fullDisk.has_value(); }, 5000));
    EXPECT_EQ(fullDisk, true);
    std::optional<std::optional<QString>> calendarError;
    probes.requestCalendarAccess([&](std::optional<QString> error) { calendarError = error; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendarError.has_value(); }, 5000));
    EXPECT_EQ(*calendarError, std::nullopt);
}

#include "LinuxPermissionProbesTest.moc"
