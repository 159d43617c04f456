#include "TestEnvironment.h"
#include "core/settings/DefaultsKey.h"
#include "platform/core/SimClock.h"
#include "platform/desktop/SimSystemKeybindings.h"
#include "platform/session/SimSessionActivity.h"
#include "platform/settings/LinuxUserDefaults.h"
#include "platform/settings/SimUserDefaults.h"
#include "shortcuts/SystemShortcutTakeover.h"
#include "shortcuts/SystemShortcutTakeoverSupport.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using M = GlobalShortcutModifiers;
using Value = platform::SystemKeybindings::Value;
namespace Support = SystemShortcutTakeoverSupport;

constexpr quint64 kCommand = 0x100000, kControl = 0x40000, kOption = 0x80000;
const QString keepAwakeKey = QStringLiteral("keepAwakeShortcut");
const QString shelfKey = QStringLiteral("shelfShortcut");
const GlobalShortcut controlOptionCommandK(40, M::control | M::option | M::command);

QVariantList storedIds(const platform::UserDefaults& defaults) {
    return defaults.arrayValue(DefaultsKey::systemShortcutsSuppressed).value_or(QVariantList());
}

struct Fixture {
    platform::SimUserDefaults defaults;
    platform::SimSystemKeybindings table;
    platform::SimSessionActivity session;
    platform::SimClock clock;
    std::unique_ptr<SystemShortcutTakeover> takeover;

    Fixture() {
        // 1: command-Tab; 30 and 31: two desktop shortcuts on control-option-command-K.
        table.setEntry(1, Value{0, 48, kCommand}, true);
        table.setEntry(30, Value{0, 40, kControl | kOption | kCommand}, true);
        table.setEntry(31, Value{0, 40, kControl | kOption | kCommand}, true);
        restart();
    }
    // A new instance on the same stored settings and desktop, as after a crash.
    void restart() {
        takeover = std::make_unique<SystemShortcutTakeover>(defaults, table, &session, clock);
    }
};
} // namespace

TEST(SystemShortcutTakeover, OnlyTakenOverKeysSwitchOffAndTheLastWanterBringsItBack) {
    Fixture f;
    f.takeover->claim(keepAwakeKey, controlOptionCommandK);
    EXPECT_TRUE(f.table.isEnabled(30)); // claimed, but not taken over
    f.takeover->setTakeOver(keepAwakeKey, true);
    EXPECT_FALSE(f.table.isEnabled(30));
    EXPECT_FALSE(f.table.isEnabled(31));
    EXPECT_EQ(f.takeover->suppressed(), (QSet<qint32>{30, 31}));
    EXPECT_EQ(storedIds(f.defaults), (QVariantList{30LL, 31LL}));
    EXPECT_TRUE(f.takeover->isObservingWake());

    // A second key on the same shortcut: the first release keeps the desktop's shortcut off.
    f.takeover->setTakeOver(shelfKey, true);
    f.takeover->claim(shelfKey, controlOptionCommandK);
    f.takeover->release(keepAwakeKey);
    EXPECT_FALSE(f.table.isEnabled(30));
    f.takeover->release(shelfKey);
    EXPECT_TRUE(f.table.isEnabled(30));
    EXPECT_TRUE(f.table.isEnabled(31));
    EXPECT_FALSE(f.defaults.isStored(DefaultsKey::systemShortcutsSuppressed));
    EXPECT_FALSE(f.takeover->isObservingWake());

    // The switcher and a key want the same id: off until both let go.
    f.takeover->claim(keepAwakeKey, controlOptionCommandK);
    f.takeover->setWanted({30}, SystemShortcutTakeover::switcherSource);
    f.takeover->release(keepAwakeKey);
    EXPECT_FALSE(f.table.isEnabled(30));
    EXPECT_TRUE(f.table.isEnabled(31));
    f.takeover->setWanted({}, SystemShortcutTakeover::switcherSource);
    EXPECT_TRUE(f.table.isEnabled(30));

    // Withdrawing the last take-over keeps an empty list stored.
    f.takeover->setTakeOver(keepAwakeKey, false);
    f.takeover->setTakeOver(shelfKey, false);
    EXPECT_EQ(f.defaults.stringArrayValue(DefaultsKey::systemShortcutTakeOverKeys), QStringList());
}

TEST(SystemShortcutTakeover, EveryIdIsOnDiskBeforeItIsSwitchedOff) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.plist"));
    auto defaults = std::make_unique<platform::LinuxUserDefaults>(path);
    platform::SimSystemKeybindings table;
    table.setEntry(30, Value{0, 40, kControl | kOption | kCommand}, true);
    platform::SimClock clock;
    QList<bool> onDiskAtSwitchOff;
    table.setChangeObserver([&](qint32 id, bool on) {
        if (!on)
            onDiskAtSwitchOff << storedIds(platform::LinuxUserDefaults(path)).contains(qlonglong(id));
    });
    {
        SystemShortcutTakeover takeover(*defaults, table, nullptr, clock);
        takeover.setTakeOver(keepAwakeKey, true);
        takeover.claim(keepAwakeKey, controlOptionCommandK);
    }
    EXPECT_EQ(onDiskAtSwitchOff, QList<bool>{true});
    ASSERT_FALSE(table.isEnabled(30));

    // The process dies here. The next launch reads the file and gives the shortcut back.
    defaults.reset();
    platform::LinuxUserDefaults nextLaunch(path);
    SystemShortcutTakeover recovered(nextLaunch, table, nullptr, clock);
    recovered.recoverIfNeeded({});
    EXPECT_TRUE(table.isEnabled(30));
    EXPECT_TRUE(recovered.suppressed().isEmpty());
    EXPECT_FALSE(platform::LinuxUserDefaults(path).isStored(DefaultsKey::systemShortcutsSuppressed));
}

TEST(SystemShortcutTakeover, FailuresOfTheDesktopTable) {
    Fixture f;
    // A refused switch-off leaves the id unowned and off the record.
    f.table.setRefusesChange(31, true);
    f.takeover->setTakeOver(keepAwakeKey, true);
    f.takeover->claim(keepAwakeKey, controlOptionCommandK);
    EXPECT_EQ(f.takeover->suppressed(), QSet<qint32>{30});
    EXPECT_EQ(storedIds(f.defaults), QVariantList{30LL});
    EXPECT_TRUE(f.table.isEnabled(31));

    // A refused switch-on stays owned and recorded; quit keeps it for the next launch, which
    // tries again.
    f.table.setRefusesChange(30, true);
    f.takeover->restoreAll();
    EXPECT_EQ(f.takeover->suppressed(), QSet<qint32>{30});
    EXPECT_EQ(storedIds(f.defaults), QVariantList{30LL});
    f.table.setRefusesChange(30, false);
    f.restart();
    f.takeover->recoverIfNeeded({});
    EXPECT_TRUE(f.table.isEnabled(30));
    EXPECT_FALSE(f.defaults.isStored(DefaultsKey::systemShortcutsSuppressed));
    EXPECT_TRUE(f.takeover->isTakenOver(keepAwakeKey)); // quit and launch keep the user's choice

    // A table that cannot be changed: claims are recorded, nothing is switched or written.
    f.table.setChangeable(false);
    const int changesBefore = f.table.changes().size();
    f.takeover->claim(keepAwakeKey, controlOptionCommandK);
    EXPECT_EQ(f.table.changes().size(), changesBefore);
    EXPECT_FALSE(f.defaults.isStored(DefaultsKey::systemShortcutsSuppressed));
}

TEST(SystemShortcutTakeover, NeverSwitchesOnWhatTheUserHadSwitchedOff) {
    Fixture f;
    f.table.setEntry(30, Value{0, 40, kControl | kOption | kCommand}, false);
    f.takeover->setTakeOver(keepAwakeKey, true);
    f.takeover->claim(keepAwakeKey, controlOptionCommandK);
    EXPECT_EQ(f.takeover->suppressed(), QSet<qint32>{31});
    f.takeover->restoreAll();
    EXPECT_FALSE(f.table.isEnabled(30));
    EXPECT_TRUE(f.table.isEnabled(31));
}

TEST(SystemShortcutTakeover, LaunchRecoveryMigratesTheOlderListAndKeepsTheSwitchersIds) {
    Fixture f;
    f.table.setEntry(1, Value{0, 48, kCommand}, false);
    f.table.setEntry(2, Value{0, 48, kCommand | 0x20000}, false);
    f.table.setEntry(30, Value{0, 40, kControl | kOption | kCommand}, false);
    f.defaults.setValue(DefaultsKey::switcherNativeHotkeysSuppressed, QVariantList{1LL, 2LL});
    f.defaults.setValue(DefaultsKey::systemShortcutsSuppressed, QVariantList{30LL, 5000000000LL});
    f.restart();
    f.takeover->recoverIfNeeded({1});
    EXPECT_FALSE(f.table.isEnabled(1)); // kept: the switcher takes it over again
    EXPECT_TRUE(f.table.isEnabled(2));
    EXPECT_TRUE(f.table.isEnabled(30));
    EXPECT_FALSE(f.defaults.isStored(DefaultsKey::switcherNativeHotkeysSuppressed));
    EXPECT_EQ(storedIds(f.defaults), QVariantList{1LL});
    // Adopted as the switcher's want: it comes back when the switcher lets go.
    f.takeover->setWanted({}, SystemShortcutTakeover::switcherSource);
    EXPECT_TRUE(f.table.isEnabled(1));
    EXPECT_FALSE(f.defaults.isStored(DefaultsKey::systemShortcutsSuppressed));
}

TEST(SystemShortcutTakeover, AWakeReappliesTheClaimsThreeSecondsLater) {
    Fixture f;
    f.takeover->setTakeOver(keepAwakeKey, true);
    f.takeover->claim(keepAwakeKey, controlOptionCommandK);
    // Asleep, the desktop put one back and the user moved the other to another key.
    f.table.setEntry(30, Value{0, 40, kControl | kOption | kCommand}, true);
    f.table.setEntry(31, Value{0, 41, kControl | kOption | kCommand}, false);
    f.session.wake();
    f.clock.advance(2.9);
    EXPECT_TRUE(f.table.isEnabled(30));
    f.clock.advance(0.2);
    EXPECT_FALSE(f.table.isEnabled(30));
    EXPECT_TRUE(f.table.isEnabled(31)); // no longer equal: given back
    EXPECT_EQ(f.takeover->suppressed(), QSet<qint32>{30});
}

TEST(SystemShortcutTakeover, ConflictsIncludeWhatTheApplicationHoldsOff) {
    Fixture f;
    EXPECT_TRUE(f.takeover->conflictsWithMacOS(controlOptionCommandK, std::nullopt));
    f.takeover->setTakeOver(keepAwakeKey, true);
    f.takeover->claim(keepAwakeKey, controlOptionCommandK);
    // Both are off now, ours: still a conflict for another setting's recorder.
    EXPECT_TRUE(f.takeover->conflictsWithMacOS(controlOptionCommandK, GlobalShortcutRole::shelf));
    // Command-Tab belongs to the switcher.
    EXPECT_FALSE(f.takeover->conflictsWithMacOS(GlobalShortcut::switcherDefault, GlobalShortcutRole::switcher));
    EXPECT_TRUE(f.takeover->conflictsWithMacOS(GlobalShortcut::switcherDefault, GlobalShortcutRole::keepAwake));
}

TEST(SystemShortcutTakeoverSupport, ApplyAndTransitions) {
    EXPECT_EQ(Support::transition({1, 2}, {2, 3, 4}, {3, 5}), (SystemShortcutTransition{{3}, {1}}));
    EXPECT_EQ(Support::recoveryTransition({1, 2, 3}, {2}), (SystemShortcutTransition{{}, {1, 3}}));
    EXPECT_EQ(Support::unionOf({{"a", {1, 2}}, {"b", {2, 3}}}), (QSet<qint32>{1, 2, 3}));
    EXPECT_EQ(Support::migratedMarker(QVariantList{1LL, 2LL}, QVariantList{3LL, -5000000000LL}), (QSet<qint32>{1, 2, 3}));
    EXPECT_EQ(Support::migratedMarker(QVariantList{1LL, QString("2")}, QVariantList{3LL}), QSet<qint32>{3});
    EXPECT_EQ(Support::migratedMarker(std::nullopt, std::nullopt), QSet<qint32>{});

    // Persist before switching off; a failed record means no switch at all.
    QStringList log;
    auto setEnabled = [&](qint32 id, bool on) {
        log << QString("%1 %2").arg(on ? "on" : "off").arg(id);
        return id != 9;
    };
    bool persistWorks = true;
    auto persist = [&](const QSet<qint32>& owned) {
        QList<qint32> ids(owned.begin(), owned.end());
        std::sort(ids.begin(), ids.end());
        QStringList parts;
        for (qint32 id : ids)
            parts << QString::number(id);
        log << "persist [" + parts.join(',') + "]";
        return persistWorks;
    };
    EXPECT_EQ(Support::apply({{4, 9}, {1, 2}}, {1, 2}, setEnabled, persist), (QSet<qint32>{4}));
    EXPECT_EQ(log, (QStringList{"persist [1,2,4]", "off 4", "persist [1,2,4,9]", "off 9", "persist [1,2,4]", "on 1",
                                "persist [2,4]", "on 2", "persist [4]"}));
    log.clear();
    persistWorks = false;
    EXPECT_EQ(Support::apply({{5}, {}}, {}, setEnabled, persist), QSet<qint32>{});
    EXPECT_EQ(log, (QStringList{"persist [5]", "persist []"}));
}

TEST(SystemShortcutTakeoverSupport, RecorderDecisions) {
    const GlobalShortcut s = controlOptionCommandK;
    const GlobalShortcut other(41, M::control);
    using D = RecorderTakeOverDecision;
    EXPECT_EQ(Support::recorderDecision(s, false, true, s), D::save(true));
    EXPECT_EQ(Support::recorderDecision(s, true, false, s), D::offer());
    EXPECT_EQ(Support::recorderDecision(s, true, true, std::nullopt), D::offer());
    EXPECT_EQ(Support::recorderDecision(s, true, true, s), D::save(false));
    EXPECT_EQ(Support::recorderDecision(s, true, true, other), D::offer());
}
