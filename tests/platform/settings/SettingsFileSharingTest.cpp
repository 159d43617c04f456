// The settings file shared between processes: saves merge per key under a lock, the store takes in
// what others wrote, and saves are few.

#include "MainLoopStall.h"
#include "SettingsTestSupport.h"
#include "TestEnvironment.h"
#include "platform/settings/LinuxUserDefaults.h"
#include "platform/settings/PlistCodec.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using namespace platform;
using namespace settingstest;

namespace {

QString settingsPath() { return testsupport::temporaryHome() + "/.config/quorvelle-test/settings.plist"; }

QVariantMap onDisk(const QString& path) {
    const auto decoded = PlistCodec::decode(readAll(path));
    return decoded ? decoded.value().toMap() : QVariantMap{{"<unreadable>", true}};
}

void writeDomain(const QString& path, const QVariantMap& domain) {
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(writeAll(path, PlistCodec::encodeXml(domain).value()));
}

// The other process: runs settings-writer on `path` with `arguments`.
class Writer {
public:
    Writer(const QString& path, const QStringList& arguments) {
        m_process.start(QStringLiteral(QUORVELLE_SETTINGS_WRITER), QStringList{path} + arguments);
    }
    // Waits until it has read the file.
    bool loaded() {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return false;
        }
        return m_process.readLine() == "loaded\n";
    }
    void go() { m_process.write("go\n"); }
    int finish() {
        if (!m_process.waitForFinished(10000))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QByteArray errors() { return m_process.readAllStandardError(); }

private:
    QProcess m_process;
};

QStringList announced(const QSignalSpy& spy) {
    QStringList keys;
    for (const QList<QVariant>& call : spy)
        keys += call.at(0).toStringList();
    return keys;
}

} // namespace

TEST(SettingsFileSharing, TwoProcessesKeepEachOthersChangesAndRemovals) {
    const QString path = settingsPath();
    writeDomain(path, {{"C", "c"}, {"D", "d"}, {"kept", qlonglong(1)}});
    LinuxUserDefaults app(path);
    QSignalSpy spy(&app, &UserDefaults::valuesChanged);

    // The other process reads the file, then waits while this one saves A and removes D.
    Writer other(path, {"--wait", "set", "B", "b", "remove", "C"});
    ASSERT_TRUE(other.loaded());
    app.setValue("A", qlonglong(1));
    app.removeValue("D");
    ASSERT_TRUE(app.synchronize());
    other.go();
    ASSERT_EQ(other.finish(), 0) << other.errors().toStdString();

    // Its stale copy of A and D came back nowhere.
    const QVariantMap expected{{"A", qlonglong(1)}, {"B", "b"}, {"kept", qlonglong(1)}};
    EXPECT_EQ(onDisk(path), expected);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.persistentDomain() == expected; }))
        << "in memory: " << QStringList(app.persistentDomain().keys()).join(',').toStdString();
    testsupport::drainMainQueue();
    QStringList keys = announced(spy);
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"A", "B", "C", "D"})); // this process's own two and the other's two

    // A key this process changed but has not saved yet keeps its value here; the rest comes in.
    spy.clear();
    app.setValue("A", qlonglong(2));
    Writer again(path, {"set", "A", "theirs", "set", "E", "e"});
    ASSERT_EQ(again.finish(), 0) << again.errors().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.stringValue("E") == QStringLiteral("e"); }));
    EXPECT_EQ(app.integerValue("A"), 2);
    ASSERT_TRUE(app.synchronize());
    EXPECT_EQ(onDisk(path), (QVariantMap{{"A", qlonglong(2)}, {"B", "b"}, {"E", "e"}, {"kept", qlonglong(1)}}));
}

TEST(SettingsFileSharing, AProcessThatChangesNothingLeavesTheFileAsItWas) {
    const QString path = settingsPath();
    QDir().mkpath(QFileInfo(path).path());
    // Written by hand, in a layout the store would not produce, and a day old.
    const QByteArray bytes = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n"
                             "  <!-- mine -->\n  <key>mode</key><string>dark</string>\n"
                             "  <key>count</key><integer>3</integer>\n</dict></plist>\n";
    ASSERT_TRUE(writeAll(path, bytes));
    const struct utimbuf dayOld {1700000000, 1700000000};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &dayOld), 0);

    {
        LinuxUserDefaults defaults(path);
        defaults.registerDefaults({{"mode", "light"}, {"fresh", true}});
        defaults.setValue("mode", "dark");   // the value it has
        defaults.setValue("probe", "x");     // set and removed again: nothing new
        defaults.removeValue("probe");
        defaults.removeValue("never stored");
        EXPECT_TRUE(defaults.synchronize());
    }
    EXPECT_EQ(readAll(path), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1700000000);
}

TEST(SettingsFileSharing, ManyChangesInOneSecondCauseAFewSaves) {
    // The coalescing is the same for every store: the simulation counts saves, the file store
    // shows the last value on disk.
    SimUserDefaults counted;
    const QString path = settingsPath();
    LinuxUserDefaults file(path);

    int changes = 0;
    QEventLoop loop;
    QTimer slider; // a slider bound to a setting, dragged for a second
    slider.setTimerType(Qt::PreciseTimer);
    slider.setInterval(5);
    QObject::connect(&slider, &QTimer::timeout, [&] {
        ++changes;
        counted.setValue("level", changes);
        file.setValue("level", changes);
        if (changes == 200) {
            slider.stop();
            loop.quit();
        }
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QElapsedTimer elapsed;
    elapsed.start();
    slider.start();
    loop.exec();
    const qint64 ms = elapsed.elapsed();
    ASSERT_EQ(changes, 200);
    const int saves = counted.saves();
    std::printf("200 changes in %lld ms: %d saves before synchronize()\n", static_cast<long long>(ms), saves);

    // One save per half second at most, counted from the first change.
    EXPECT_GE(saves, 1);
    EXPECT_LE(saves, ms / UserDefaults::saveDelayMs + 1);
    ASSERT_TRUE(counted.synchronize());
    ASSERT_TRUE(file.synchronize());
    EXPECT_LE(counted.saves(), saves + 1);
    EXPECT_EQ(counted.stored().value("level"), qlonglong(200));
    EXPECT_EQ(onDisk(path).value("level"), qlonglong(200));
}

TEST(SettingsFileSharing, TheSimulationTakesInOutsideChangesLikeTheFileStore) {
    SimUserDefaults defaults;
    QSignalSpy spy(&defaults, &UserDefaults::valuesChanged);
    defaults.setValue("mine", 1);
    defaults.storeFromOutside({{"mine", 5}, {"theirs", true}});
    testsupport::drainMainQueue();
    EXPECT_EQ(defaults.integerValue("mine"), 1); // unsaved here: this process's value wins
    EXPECT_TRUE(defaults.boolValue("theirs"));
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(defaults.stored(), (QVariantMap{{"mine", qlonglong(1)}, {"theirs", true}}));
}

TEST(SettingsFileSharing, ARemovalOfAKeyThisProcessHasNotSeenYetReachesTheFile) {
    const QString path = settingsPath();
    LinuxUserDefaults app(path);
    // Set by another process a moment ago; no event loop has run here since.
    Writer other(path, {"set", "reset", "theirs"});
    ASSERT_EQ(other.finish(), 0) << other.errors().toStdString();
    app.removeValue("reset");
    ASSERT_TRUE(app.synchronize());
    EXPECT_FALSE(onDisk(path).contains("reset"));
    EXPECT_FALSE(app.isStored("reset"));
}

TEST(SettingsFileSharing, ABrokenFileMovedAsideByAnotherProcessGetsBackEveryKeyTheAppHeld) {
    const QByteArray broken = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>half an ed";
    const struct {
        const char* name;
        bool appLooksFirst; // the app's watch sees the broken file before the other process starts
        QStringList other;  // what the other process does after loading
        QVariantMap theirs;
        bool appSavesFirst = false; // the app saves a change of its own before its watch looks
    } cases[] = {
        {"the other process only loads", false, {}, {}},
        {"the other process saves a key of its own", false, {"set", "B", "b"}, {{"B", "b"}}},
        {"the app repairs first", true, {"set", "B", "b"}, {{"B", "b"}}},
        {"the app saves before it looks", false, {}, {{"C", "c"}}, true},
        {"the app saves before it looks, after the other process saved", false, {"set", "B", "b"},
         {{"B", "b"}, {"C", "c"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = settingsPath();
        QDir(QFileInfo(path).path()).removeRecursively();
        QVariantMap held;
        for (int i = 0; i < 10; ++i)
            held.insert(QStringLiteral("key%1").arg(i), QStringLiteral("value %1").arg(i));
        QVariantMap expected = held;
        expected.insert(c.theirs);
        {
            LinuxUserDefaults app(path);
            ASSERT_TRUE(app.applyChanges(held));
            ASSERT_TRUE(app.synchronize());

            ASSERT_TRUE(writeAll(path, broken)); // a hand edit gone wrong
            if (c.appLooksFirst) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return onDisk(path) == held; }));
            }
            // The other process runs to its end while this one turns no event loop.
            Writer other(path, c.other);
            ASSERT_EQ(other.finish(), 0) << other.errors().toStdString();
            if (c.appSavesFirst) {
                app.setValue("C", "c");
                ASSERT_TRUE(app.synchronize());
                EXPECT_EQ(onDisk(path), expected);
            }

            EXPECT_TRUE(QTest::qWaitFor([&] { return onDisk(path) == expected; }))
                << QStringList(onDisk(path).keys()).join(',').toStdString();
            EXPECT_TRUE(QTest::qWaitFor([&] { return app.persistentDomain() == expected; }));
        }
        EXPECT_EQ(onDisk(path), expected); // also after the app ended
        const QStringList aside = asideFiles(path);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(readAll(QFileInfo(path).path() + "/" + aside.first()), broken);
    }
}

TEST(SettingsFileSharing, WithTheLockHeldByAStoppedProcessChangesReturnAtOnceAndAreSavedWhenItIsFree) {
    const QString path = settingsPath();
    writeDomain(path, {{"before", true}});
    LinuxUserDefaults app(path);

    // Another process holds the save lock and is stopped.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const QByteArray lock = QFile::encodeName(path + ".lock");
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = ::open(lock.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(1);
        [[maybe_unused]] const auto n = ::write(ready[1], "x", 1);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    QSignalSpy failed(&app, &UserDefaults::saveFailed);
    {
        testsupport::MainLoopStall stall;
        app.setValue("changed", qlonglong(1));
        // The coalesced save waits for the lock on its own thread and gives up.
        EXPECT_TRUE(failed.wait(15000));
        app.setValue("changed", qlonglong(2));
        const qint64 longest = stall.longestMs();
        std::printf("longest main-loop stall: %lld ms\n", static_cast<long long>(longest));
        EXPECT_LT(longest, testsupport::MainLoopStall::freezeMs);
    }
    EXPECT_EQ(onDisk(path), (QVariantMap{{"before", true}}));

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.hasUnsavedChanges(); }, 30000));
    EXPECT_EQ(onDisk(path).value("changed"), qlonglong(2));
}

TEST(SettingsFileSharing, SavesKilledHalfWayLeaveNoTemporaryFileBehind) {
    const QString path = settingsPath();
    writeDomain(path, {{"kept", true}});
    const QString folder = QFileInfo(path).path();
    const auto temporaries = [&] {
        return QDir(folder).entryList({".settings.plist.tmp-*"}, QDir::Files | QDir::Hidden);
    };
    // Each writer is killed by the file-size limit in the middle of writing its temporary file.
    const QString big(100 * 1024, QLatin1Char('x'));
    for (int i = 0; i < 60; ++i) {
        QProcess writer;
        writer.setChildProcessModifier([] {
            const struct rlimit small {16 * 1024, 16 * 1024};
            const struct rlimit noCore {0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::setrlimit(RLIMIT_FSIZE, &small);
        });
        writer.start(QStringLiteral(QUORVELLE_SETTINGS_WRITER), {path, "set", QStringLiteral("big%1").arg(i), big});
        ASSERT_TRUE(writer.waitForFinished(10000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);
        // The next save removes what an earlier one left; only the last one's is there.
        ASSERT_EQ(temporaries().size(), 1) << "after writer " << i;
    }
    Writer last(path, {"set", "last", "yes"});
    ASSERT_EQ(last.finish(), 0) << last.errors().toStdString();
    EXPECT_EQ(temporaries(), QStringList());
    EXPECT_EQ(onDisk(path), (QVariantMap{{"kept", true}, {"last", "yes"}}));
}
