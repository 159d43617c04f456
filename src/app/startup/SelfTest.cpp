#include "app/startup/SelfTest.h"

#include "app/services/BlackHoleGlyph.h"
#include "keepawake/KeepAwakeGlyph.h"
#include "fan/SMCClient.h"
#include "keepawake/KeepAwakeActiveIcon.h"
#include "keepawake/KeepAwakeIconTint.h"
#include "monitor/NetworkSampler.h"
#include "monitor/PowerSampler.h"
#include "monitor/SystemInfo.h"
#include "platform/Platform.h"
#include "platform/core/LinuxClock.h"
#include "platform/desktop/SystemKeybindings.h"
#include "platform/session/LinuxPowerInhibit.h"
#include "platform/session/SimPowerInhibit.h"
#include "platform/session/SystemBus.h"
#include "platform/settings/LinuxUserDefaults.h"
#include "platform/settings/UserDefaults.h"
#include "shortcuts/SymbolicHotKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtGui/QPainter>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

void checkPowerAssertion(const SelfTest::Environment& env, SelfTest::Report& report) {
    const auto assertion =
        env.power->createAndWait(platform::PowerInhibit::Kind::PreventUserIdleSystemSleep, QStringLiteral("Quorvelle selftest"));
    if (!assertion)
        report.failures << QStringLiteral("power assertion (%1)").arg(assertion.error());
    else
        env.power->release(assertion.value());
}

void checkMemory(const SelfTest::Environment& env, SelfTest::Report& report) {
    const auto memory = SystemInfo::memoryUsage(env.root);
    if (!memory) {
        report.failures << QStringLiteral("memory reading");
        return;
    }
    const auto& m = *memory;
    if (m.total == 0 || m.total < m.used || m.total < m.appUsed || m.total < m.compressed || m.total < m.cached)
        report.failures << QStringLiteral("memory bounds");
    else if (m.used == 0)
        report.warnings << QStringLiteral("memory usage unavailable");
    if (!m.swapUsed)
        report.failures << QStringLiteral("swap memory reading");
}

void checkSMCTemperatures(const SelfTest::Environment& env, SelfTest::Report& report) {
    const std::unique_ptr<SMCClient> smc = env.openSMC ? env.openSMC() : nullptr;
    if (!smc) {
        report.warnings << QStringLiteral("AppleSMC unavailable");
        return;
    }
    const auto keys = smc->keys([](const QString& name) {
        return name.startsWith(QLatin1String("Tp")) || name.startsWith(QLatin1String("Te")) ||
               name.startsWith(QLatin1String("Tg"));
    });
    if (keys.isEmpty()) {
        report.warnings << QStringLiteral("no SMC temperature keys");
        return;
    }
    const bool anyValue = std::any_of(keys.begin(), keys.end(), [&](const SMCClient::Key& k) {
        return smc->readValue(k).has_value();
    });
    if (!anyValue)
        report.warnings << QStringLiteral("SMC keys found but unreadable");
}

void checkNetwork(const SelfTest::Environment& env, SelfTest::Report& report) {
    const auto read = [&env] {
        return env.readNetworkCounters ? env.readNetworkCounters() : NetworkSampler::readCounters(env.root);
    };
    const auto first = read();
    const auto second = read();
    if (!first || !second)
        report.warnings << QStringLiteral("network counters unavailable");
    else if (second->received < first->received || second->sent < first->sent)
        report.failures << QStringLiteral("network counters decreased");
}

void checkDisks(const SelfTest::Environment& env, SelfTest::Report& report) {
    if (DiskSampler::readCounters(env.root).isEmpty())
        report.warnings << QStringLiteral("disk counters unavailable");
    DiskSampler sampler(env.root, env.statFileSystem);
    if (sampler.sample(env.uptime, true).devices.isEmpty())
        report.warnings << QStringLiteral("no mounted disk volumes found");
}

void checkPower(const SelfTest::Environment& env, SelfTest::Report& report) {
    const std::unique_ptr<SMCClient> smc = env.openSMC ? env.openSMC() : nullptr;
    PowerSampler sampler(smc.get(), env.root);
    if (sampler.sample().isEmpty())
        report.warnings << QStringLiteral("no power metrics on this Mac");
}

// A probe through the store to its file and back: settings that live only in memory (a read-only
// folder, a full disk) fail here.
void checkSettingsStore(const SelfTest::Environment& env, SelfTest::Report& report) {
    const QString key = QStringLiteral("selftest");
    const QString probe = QStringLiteral("ok %1 %2").arg(QCoreApplication::applicationPid()).arg(env.now.toMSecsSinceEpoch());
    platform::UserDefaults& defaults = *env.defaults;
    defaults.setValue(key, probe);
    bool works = defaults.stringValue(key) == probe && defaults.synchronize();
    if (works && env.readStoredValue)
        works = env.readStoredValue(key) == QVariant(probe);
    defaults.removeValue(key);
    works = defaults.synchronize() && works;
    if (!works)
        report.failures << QStringLiteral("UserDefaults");
}

// Whether any pixel of the image's outermost rows and columns, drawn at twice its size, has ink.
bool touchesCanvasEdge(const platform::Image& image) {
    const int w = static_cast<int>(std::lround(image.size().width * 2));
    const int h = static_cast<int>(std::lround(image.size().height * 2));
    QImage bitmap(w, h, QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    QPainter p(&bitmap);
    p.drawImage(QRect(0, 0, w, h), image.bestRepresentation(2));
    p.end();
    auto inked = [&](int x, int y) { return qAlpha(bitmap.pixel(x, y)) / 255.0 > 0.05; };
    for (int x = 0; x < w; ++x)
        if (inked(x, 0) || inked(x, h - 1))
            return true;
    for (int y = 0; y < h; ++y)
        if (inked(0, y) || inked(w - 1, y))
            return true;
    return false;
}

void checkKeepAwakeIcons(SelfTest::Report& report) {
    for (KeepAwakeActiveIcon style : allKeepAwakeActiveIcons) {
        const QString raw = rawValue(style);
        const platform::Image image = KeepAwakeGlyph::activeImage(style, KeepAwakeIconTint::orange);
        if (image.isNull()) {
            report.failures << QStringLiteral("Keep Awake icon ") + raw;
            continue;
        }
        if (image.size() != BlackHoleGlyph::pointSize)
            report.failures << QStringLiteral("Keep Awake icon size ") + raw;
        if (touchesCanvasEdge(image))
            report.failures << QStringLiteral("Keep Awake icon ") + raw + QStringLiteral(" is clipped by its canvas");
    }
}

void checkMenuBarGlyph(const SelfTest::Environment& env, SelfTest::Report& report) {
    if (env.bundle.pathForResource(QStringLiteral("MenuBarIcon"), QStringLiteral("png")).isEmpty()) {
        report.warnings << QStringLiteral("menu bar glyph asset not bundled");
        return;
    }
    const platform::Image idle = KeepAwakeGlyph::image(false);
    if (idle.isNull()) {
        report.failures << QStringLiteral("menu bar glyph representations");
        return;
    }
    const QImage* smallest = nullptr;
    for (const QImage& rep : idle.representations())
        if (!smallest || rep.width() < smallest->width())
            smallest = &rep;
    const auto canvasWidth = static_cast<int>(BlackHoleGlyph::pointSize.width);
    const auto canvasHeight = static_cast<int>(BlackHoleGlyph::pointSize.height);
    if (smallest->width() != canvasWidth || smallest->height() != canvasHeight)
        report.failures << QStringLiteral("menu bar glyph is %1×%2 px at 1x, expected %3×%4")
                               .arg(smallest->width())
                               .arg(smallest->height())
                               .arg(canvasWidth)
                               .arg(canvasHeight);
}

} // namespace

SelfTest::Report SelfTest::run(const Environment& env) {
    Report report;
    checkPowerAssertion(env, report);
    checkMemory(env, report);
    SystemInfo::batterySnapshot(env.root); // read once; its content is not judged
    if (!SystemInfo::wallClockUptimeSeconds(env.now, env.root))
        report.failures << QStringLiteral("uptime reading");
    checkSMCTemperatures(env, report);
    const std::optional<qsizetype> shortcuts = env.systemShortcutCount ? env.systemShortcutCount() : std::nullopt;
    if (!shortcuts || *shortcuts == 0)
        report.warnings << QStringLiteral("symbolic hotkey table unavailable; shortcut conflicts fall back to the plist");
    checkNetwork(env, report);
    checkDisks(env, report);
    checkPower(env, report);
    checkSettingsStore(env, report);
    checkKeepAwakeIcons(report);
    checkMenuBarGlyph(env, report);
    return report;
}

int SelfTest::print(const Report& report, QTextStream& out) {
    for (const QString& warning : report.warnings)
        out << "SELFTEST WARNING: " << warning << '\n';
    if (!report.failures.isEmpty()) {
        out << "SELFTEST FAILED: " << report.failures.join(QStringLiteral(", ")) << '\n';
        out.flush();
        return 1;
    }
    out << "SELFTEST OK\n";
    out.flush();
    return 0;
}

void SelfTest::runAndExit() {
    platform::LinuxClock clock;
    Environment env;
    env.defaults = &platform::Platform::shared().userDefaults();
    if (dynamic_cast<platform::LinuxUserDefaults*>(env.defaults)) {
        env.readStoredValue = [](const QString& key) {
            return platform::LinuxUserDefaults(platform::Paths::preferencesFile()).persistentValue(key);
        };
    }
    std::unique_ptr<platform::PowerInhibit> power;
    const QDBusConnection bus = platform::systemBus();
    if (platform::LinuxPowerInhibit::isAvailable(bus))
        power = std::make_unique<platform::LinuxPowerInhibit>(bus);
    else
        power = std::make_unique<platform::SimPowerInhibit>(); // no logind on this machine
    env.power = power.get();
    env.openSMC = [] { return SMCClient::open(); };
    // GNOME's key bindings where their schemas are installed; elsewhere a table that holds nothing.
    platform::SystemKeybindings& keybindings = platform::Platform::shared().systemKeybindings();
    env.systemShortcutCount = [&keybindings]() -> std::optional<qsizetype> {
        const auto entries = SymbolicHotKeys::liveEntries(keybindings);
        return entries ? std::optional<qsizetype>(entries->size()) : std::nullopt;
    };
    env.now = clock.now();
    env.uptime = clock.uptime();
    QTextStream out(stdout);
    const int status = print(run(env), out);
    std::exit(status);
}
