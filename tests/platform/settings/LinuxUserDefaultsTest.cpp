#include "SettingsTestSupport.h"
#include "TestEnvironment.h"
#include "platform/Platform.h"
#include "platform/core/Paths.h"
#include "platform/settings/LinuxUserDefaults.h"
#include "platform/settings/PlistCodec.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <sys/resource.h>

using namespace platform;
using namespace settingstest;

namespace {

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

QString settingsPath() { return testsupport::temporaryHome() + "/.config/quorvelle-test/settings.plist"; }

// A value of every type, with the edges each type has.
QVariantMap everyType() {
    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(static_cast<char>(i));
    return {
        {"bool", true},
        {"boolFalse", false},
        {"int", qlonglong(1)},
        {"intNegative", qlonglong(-1)},
        {"intMin", std::numeric_limits<qlonglong>::min()},
        {"intMax", std::numeric_limits<qlonglong>::max()},
        {"doubleWhole", 1.0},
        {"double", 0.1},
        {"doubleHuge", 1e300},
        {"doubleTiny", 5e-324},
        {"doubleInfinite", -std::numeric_limits<double>::infinity()},
        {"string", QStringLiteral("ünïcødé 😀 <&> ]]> \"quoted\"\ttab\nline\r\nwindows\rmac")},
        {"stringEmpty", QString()},
        {"data", allBytes},
        {"dataEmpty", QByteArray()},
        {"date", utc(2024, 2, 29, 13, 14, 15)},
        {"dateEarly", utc(999, 3, 4, 5, 6, 7)},
        {"array", QVariantList{QStringLiteral("a"), qlonglong(2), QVariantList{}, QVariantMap{{"x", 2.5}}}},
        {"arrayEmpty", QVariantList{}},
        {"dictionary", QVariantMap{{"shortcut", "control+option+command:21"}, {"nested", QVariantMap{{"on", true}}}}},
        {"dictionaryEmpty", QVariantMap{}},
        {"featureAvailable.fanControl", false},
    };
}

struct PythonRun {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

PythonRun python(const QString& script, const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    PythonRun run;
    run.started = process.waitForStarted();
    if (run.started && process.waitForFinished(-1)) {
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
    }
    return run;
}

// Python's view of a plist file: each value tagged with its type, as JSON.
const char* const kTaggedDump = R"(
import base64, datetime, json, plistlib, sys
def tag(v):
    if isinstance(v, bool): return ['bool', v]
    if isinstance(v, int): return ['int', str(v)]
    if isinstance(v, float): return ['real', repr(v)]
    if isinstance(v, str): return ['string', v]
    if isinstance(v, bytes): return ['data', base64.b64encode(v).decode()]
    if isinstance(v, datetime.datetime): return ['date', v.isoformat()]
    if isinstance(v, list): return ['array', [tag(x) for x in v]]
    if isinstance(v, dict): return ['dict', {k: tag(x) for k, x in v.items()}]
    return ['unknown', repr(v)]
with open(sys.argv[1], 'rb') as f:
    print(json.dumps(tag(plistlib.load(f))))
)";

// Back from the tagged form to a canonical value.
QVariant untag(const QJsonValue& tagged) {
    const QJsonArray pair = tagged.toArray();
    const QString type = pair.at(0).toString();
    const QJsonValue v = pair.at(1);
    if (type == "bool")
        return v.toBool();
    if (type == "int")
        return v.toString().toLongLong();
    if (type == "real") {
        const QString text = v.toString();
        if (text == "inf" || text == "-inf")
            return (text == "inf" ? 1 : -1) * std::numeric_limits<double>::infinity();
        return text.toDouble();
    }
    if (type == "string")
        return v.toString();
    if (type == "data")
        return QByteArray::fromBase64(v.toString().toLatin1());
    if (type == "date") {
        QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        d.setTimeSpec(Qt::UTC); // plistlib gives naive UTC times
        return d;
    }
    if (type == "array") {
        QVariantList list;
        for (const QJsonValue& e : v.toArray())
            list.append(untag(e));
        return list;
    }
    if (type == "dict") {
        QVariantMap map;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            map.insert(it.key(), untag(it.value()));
        return map;
    }
    return QStringLiteral("unknown: ") + v.toString();
}

std::string show(const QVariant& value) {
    QString text;
    QDebug(&text) << value;
    return text.toStdString();
}

void expectSameDomain(const QVariantMap& actual, const QVariantMap& expected) {
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_TRUE(Plist::equal(actual.value(it.key()), it.value()))
            << it.key().toStdString() << ": " << show(actual.value(it.key())) << " expected " << show(it.value());
}

} // namespace

TEST(LinuxUserDefaults, EveryValueTypeRoundTripsThroughTheFile) {
    const QString path = settingsPath();
    {
        LinuxUserDefaults defaults(path);
        EXPECT_TRUE(defaults.persistentDomain().isEmpty()); // a missing file is an empty domain
        ASSERT_TRUE(defaults.applyChanges(everyType()));
        ASSERT_TRUE(defaults.synchronize());
    }
    EXPECT_TRUE(readAll(path).startsWith("<?xml"));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(path).path()), 0700u); // made by the store

    LinuxUserDefaults reread(path);
    expectSameDomain(reread.persistentDomain(), everyType());
}

TEST(LinuxUserDefaults, SavesAfterAMomentAndOnlyAsASafetyNetWhenDestroyed) {
    const QString path = settingsPath();
    auto defaults = std::make_unique<LinuxUserDefaults>(path);
    defaults->setValue("a", 1);
    defaults->setValue("b", 2);
    testsupport::drainMainQueue();
    EXPECT_FALSE(QFileInfo::exists(path)); // not once per turn
    EXPECT_TRUE(QTest::qWaitFor([&] { return !defaults->hasUnsavedChanges(); }));
    expectSameDomain(LinuxUserDefaults(path).persistentDomain(), {{"a", qlonglong(1)}, {"b", qlonglong(2)}});

    // The owner saves as its last step; a change left to the destructor still lands, and says so.
    defaults->removeValue("a");
    PlatformWarnings warnings;
    defaults.reset();
    EXPECT_EQ(warnings.lines().size(), 1) << warnings.lines().join('\n').toStdString();
    expectSameDomain(LinuxUserDefaults(path).persistentDomain(), {{"b", qlonglong(2)}});
}

TEST(LinuxUserDefaults, PythonReadsTheFileWithTheSameValuesAndTypes) {
    const QString path = settingsPath();
    LinuxUserDefaults defaults(path);
    ASSERT_TRUE(defaults.applyChanges(everyType()));
    ASSERT_TRUE(defaults.synchronize());

    const PythonRun run = python(kTaggedDump, {path});
    ASSERT_TRUE(run.started) << "python3 is needed by this test";
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonDocument dump = QJsonDocument::fromJson(run.out);
    ASSERT_TRUE(dump.isArray()) << run.out.toStdString();
    const QVariant read = untag(dump.array());
    ASSERT_EQ(Plist::typeOf(read), Plist::Type::Dictionary) << run.out.toStdString();
    expectSameDomain(read.toMap(), everyType());
}

TEST(LinuxUserDefaults, ReadsABinaryPlistWrittenByPython) {
    const QString path = settingsPath();
    QDir().mkpath(QFileInfo(path).path());
    const PythonRun run = python(R"(
import datetime, plistlib, sys
value = {
    'bool': True, 'boolFalse': False, 'int': 1, 'intNegative': -1, 'intMin': -2**63, 'intMax': 2**63 - 1,
    'doubleWhole': 1.0, 'double': 0.1, 'string': 'ünïcødé 😀', 'ascii': 'plain', 'data': b'\x00\x01\xff',
    'dataEmpty': b'', 'date': datetime.datetime(2020, 5, 6, 7, 8, 9, 123456),
    'array': [1, 'a', [], {}], 'dictionary': {'k': {'n': 2.5}}, 'sharedA': 'same', 'sharedB': 'same',
}
with open(sys.argv[1], 'wb') as f:
    plistlib.dump(value, f, fmt=plistlib.FMT_BINARY)
)",
                           {path});
    ASSERT_TRUE(run.started) << "python3 is needed by this test";
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(readAll(path).startsWith("bplist00"));

    PlatformWarnings warnings;
    LinuxUserDefaults defaults(path);
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
    expectSameDomain(defaults.persistentDomain(),
                     {
                         {"bool", true},
                         {"boolFalse", false},
                         {"int", qlonglong(1)},
                         {"intNegative", qlonglong(-1)},
                         {"intMin", std::numeric_limits<qlonglong>::min()},
                         {"intMax", std::numeric_limits<qlonglong>::max()},
                         {"doubleWhole", 1.0},
                         {"double", 0.1},
                         {"string", QStringLiteral("ünïcødé 😀")},
                         {"ascii", QStringLiteral("plain")},
                         {"data", QByteArray("\x00\x01\xff", 3)},
                         {"dataEmpty", QByteArray()},
                         {"date", utc(2020, 5, 6, 7, 8, 9, 123)}, // binary dates keep milliseconds
                         {"array", QVariantList{qlonglong(1), QStringLiteral("a"), QVariantList{}, QVariantMap{}}},
                         {"dictionary", QVariantMap{{"k", QVariantMap{{"n", 2.5}}}}},
                         {"sharedA", QStringLiteral("same")},
                         {"sharedB", QStringLiteral("same")},
                     });
}

TEST(LinuxUserDefaults, AFileThatCannotBeParsedIsMovedAsideUnchanged) {
    const QByteArray validXml = PlistCodec::encodeXml(QVariantMap{{"a", true}, {"b", QStringLiteral("text")}}).value();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text", "this is no property list"},
        {"empty", ""},
        {"truncated", validXml.left(validXml.size() / 2)},
        {"binary junk", QByteArray("bplist00\x01\x02\x03", 11)},
        {"array root", "<plist version=\"1.0\"><array><true/></array></plist>"},
        {"nested too deeply", QByteArray("<plist>") + QByteArray("<dict><key>k</key>").repeated(1000)},
        {"invalid UTF-8", "<plist><dict><key>name</key><string>caf\xe9</string></dict></plist>"},
        {"a key without its value", "<plist><dict><key>a</key><true/><key>b</key></dict></plist>"},
    };
    const QRegularExpression stamp(QStringLiteral("^settings\\.plist\\.corrupt-\\d{8}-\\d{6}$"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = settingsPath();
        QDir(QFileInfo(path).path()).removeRecursively();
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(writeAll(path, c.bytes));

        PlatformWarnings warnings;
        LinuxUserDefaults defaults(path);
        EXPECT_TRUE(defaults.persistentDomain().isEmpty());
        EXPECT_EQ(warnings.lines().size(), 1) << warnings.lines().join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
        const QStringList aside = asideFiles(path);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(stamp.match(aside.first()).hasMatch()) << aside.first().toStdString();
        EXPECT_EQ(readAll(QFileInfo(path).path() + "/" + aside.first()), c.bytes);

        // The store goes on with a fresh file beside the one moved aside.
        defaults.setValue("fresh", true);
        ASSERT_TRUE(defaults.synchronize());
        expectSameDomain(LinuxUserDefaults(path).persistentDomain(), {{"fresh", true}});
        EXPECT_EQ(asideFiles(path).size(), 1);
    }
}

TEST(LinuxUserDefaults, AMoveAsideNeverReplacesAnEarlierOne) {
    const QString path = settingsPath();
    QDir().mkpath(QFileInfo(path).path());
    // Names for this second and the next two are taken already.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    for (int s = 0; s < 3; ++s) {
        taken << path + ".corrupt-" + now.addSecs(s).toString("yyyyMMdd-HHmmss");
        ASSERT_TRUE(writeAll(taken.last(), "earlier " + QByteArray::number(s)));
    }
    ASSERT_TRUE(writeAll(path, "junk"));

    LinuxUserDefaults defaults(path);
    const QStringList aside = asideFiles(path);
    ASSERT_EQ(aside.size(), 4);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(readAll(taken[s]), "earlier " + QByteArray::number(s));
    const auto moved = std::find_if(aside.begin(), aside.end(), [](const QString& n) { return n.endsWith("-1"); });
    ASSERT_NE(moved, aside.end()) << aside.join(' ').toStdString();
    EXPECT_EQ(readAll(QFileInfo(path).path() + "/" + *moved), "junk");
}

TEST(LinuxUserDefaults, AFailedSaveKeepsThePreviousFileAndTheChangesForALaterSave) {
    const QString path = settingsPath();
    LinuxUserDefaults defaults(path);
    defaults.setValue("kept", QStringLiteral("previous"));
    ASSERT_TRUE(defaults.synchronize());
    const QByteArray previous = readAll(path);

    // Files may not grow past 1 KiB, so the new, larger file cannot be written.
    defaults.setValue("large", QByteArray(64 * 1024, 'x'));
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    PlatformWarnings warnings;
    const bool saved = defaults.synchronize();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(warnings.lines().size(), 1);
    EXPECT_EQ(readAll(path), previous);
    // No temporary file is left behind; the lock file stays for the next save.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"settings.plist", "settings.plist.lock"}));

    ASSERT_TRUE(defaults.synchronize()); // the change was still pending
    EXPECT_EQ(LinuxUserDefaults(path).dataValue("large"), QByteArray(64 * 1024, 'x'));
}

TEST(LinuxUserDefaults, ASaveFailsWhileTheFolderPathIsTakenByAFile) {
    const QString blocker = testsupport::temporaryHome() + "/occupied";
    ASSERT_TRUE(writeAll(blocker, "not a folder"));
    const QString path = blocker + "/settings.plist";

    LinuxUserDefaults defaults(path);
    defaults.setValue("key", true);
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_EQ(readAll(blocker), "not a folder");
    EXPECT_TRUE(defaults.boolValue("key")); // nothing is lost in memory

    ASSERT_TRUE(QFile::remove(blocker));
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_TRUE(LinuxUserDefaults(path).boolValue("key"));
}

TEST(LinuxUserDefaults, TheStandardStoreFollowsThePlatformChoice) {
    const struct {
        const char* environment; // nullptr: unset
        bool simulated;
    } cases[] = {{"sim", true}, {"SIM", true}, {"Sim", true}, {nullptr, false}, {"", false}, {"native", false}, {"simulated", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment ? c.environment : "(unset)");
        if (c.environment)
            qputenv("QUORVELLE_PLATFORM", c.environment);
        else
            qunsetenv("QUORVELLE_PLATFORM");
        QFile::remove(Paths::preferencesFile());
        platform::Platform platform;
        UserDefaults* made = &platform.userDefaults();
        EXPECT_EQ(dynamic_cast<SimUserDefaults*>(made) != nullptr, c.simulated);
        EXPECT_EQ(dynamic_cast<LinuxUserDefaults*>(made) != nullptr, !c.simulated);
        made->setValue("probe", true);
        ASSERT_TRUE(made->synchronize());
        EXPECT_EQ(QFileInfo::exists(Paths::preferencesFile()), !c.simulated);
    }
    qunsetenv("QUORVELLE_PLATFORM");
}
