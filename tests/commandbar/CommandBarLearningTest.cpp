#include "commandbar/CommandBarQueryHabits.h"
#include "commandbar/CommandBarQueryMemory.h"
#include "commandbar/CommandBarUsage.h"
#include "core/settings/DefaultsKey.h"
#include "platform/settings/LinuxUserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr double now = 1'800'000'000;
constexpr double hour = 3600;
constexpr double day = 86400;

using Habits = CommandBarQueryHabits::Store;

const QByteArray& testKey() {
    static const QByteArray key(32, 'k');
    return key;
}

} // namespace

TEST(CommandBarUsage, RecordingCapsCountsAndForgetsTheLeastRecent) {
    CommandBarUsageMap usage;
    for (int i = 0; i < 1000; ++i)
        usage = CommandBarUsage::recording(usage, u"action.lock"_qs, now);
    EXPECT_EQ(usage.value(u"action.lock"_qs)->count, 999);

    usage = {};
    for (int i = 0; i < 200; ++i)
        usage = CommandBarUsage::recording(usage, u"row.%1"_qs.arg(i), now + (i == 0 ? 10'000 : i));
    // row.1 is the oldest now; the 201st id pushes exactly it out.
    usage = CommandBarUsage::recording(usage, u"row.new"_qs, now + 20'000);
    EXPECT_EQ(usage.size(), 200);
    EXPECT_FALSE(usage.value(u"row.1"_qs));
    EXPECT_TRUE(usage.value(u"row.0"_qs));
    EXPECT_TRUE(usage.value(u"row.2"_qs));
    EXPECT_TRUE(usage.value(u"row.new"_qs));
}

TEST(CommandBarUsage, BoostFallsWithAge) {
    const struct {
        int count;
        double age;
        int boost;
    } cases[] = {
        {50, hour, 480}, {50, 3 * day, 200}, {50, 20 * day, 80}, {50, -day, 480},
        {3, hour, 36},   {3, day, 24},       {3, 13 * day, 15},  {0, hour, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandBarUsage::boost(CommandBarUse{c.count, now - c.age}, now), c.boost) << c.count << " " << c.age;
    EXPECT_EQ(CommandBarUsage::boost(std::nullopt, now), 0);
    EXPECT_EQ(CommandBarUsage::boost(CommandBarUse{2, std::nan("")}, now), 24);
}

TEST(CommandBarUsage, StoredFormIsReadWholeOrNotAtAll) {
    const CommandBarUsageMap read =
        CommandBarUsage::decode(uR"({"app.x":{"count":3,"lastUsed":1700000000.5,"extra":1}})"_qs);
    EXPECT_EQ(read.value(u"app.x"_qs), (CommandBarUse{3, 1700000000.5}));
    EXPECT_EQ(CommandBarUsage::decode(CommandBarUsage::encode(read)), read);

    const char16_t* broken[] = {
        uR"({"a":{"count":3,"lastUsed":1},"b":{"count":2}})",   // one entry short of a member
        uR"({"a":{"count":"3","lastUsed":1}})",
        uR"({"a":{"count":1.5,"lastUsed":1}})",
        uR"([{"count":1,"lastUsed":1}])",
        uR"({"a":5})",
        u"not json",
    };
    for (const char16_t* text : broken)
        EXPECT_EQ(CommandBarUsage::decode(QString::fromUtf16(text)).size(), 0) << QString::fromUtf16(text).toStdString();
    EXPECT_EQ(CommandBarUsage::decode(std::nullopt).size(), 0);
}

TEST(CommandBarUsage, SuggestionsAndCategoryOrder) {
    CommandBarUsageMap usage;
    usage = CommandBarUsage::recording(usage, u"action.a"_qs, now - 10);
    usage = CommandBarUsage::recording(usage, u"action.b"_qs, now - 20);
    usage = CommandBarUsage::recording(usage, u"action.b"_qs, now - 20);
    usage = CommandBarUsage::recording(usage, u"action.c"_qs, now - 5);
    usage = CommandBarUsage::recording(usage, u"action.gone"_qs, now);
    usage.uses[u"action.zero"_qs] = {0, now};
    usage.ids.append(u"action.zero"_qs);
    const QSet<QString> available{u"action.a"_qs, u"action.b"_qs, u"action.c"_qs, u"action.zero"_qs,
                                  u"action.screenshot"_qs};
    const QStringList curated{u"action.a"_qs, u"action.zero"_qs, u"action.screenshot"_qs, u"action.darkMode"_qs};

    EXPECT_EQ(CommandBarUsage::suggestionIDs(usage, available, curated, 7),
              (QStringList{u"action.b"_qs, u"action.c"_qs, u"action.a"_qs, u"action.zero"_qs, u"action.screenshot"_qs}));
    EXPECT_EQ(CommandBarUsage::suggestionIDs(usage, available, curated, 2), (QStringList{u"action.b"_qs, u"action.c"_qs}));
    EXPECT_TRUE(CommandBarUsage::suggestionIDs(usage, available, curated, 0).isEmpty());

    const QStringList category{u"action.zero"_qs, u"action.x"_qs, u"action.a"_qs, u"action.c"_qs, u"action.b"_qs};
    EXPECT_EQ(CommandBarUsage::categoryIDs(usage, category),
              (QStringList{u"action.b"_qs, u"action.c"_qs, u"action.a"_qs, u"action.zero"_qs, u"action.x"_qs}));
    EXPECT_EQ(CommandBarUsage::categoryIDs({}, category), category);
}

TEST(CommandBarQueryHabits, DigestIsTwelveBytesOfTheKeyedHash) {
    // The second HMAC-SHA256 test vector of RFC 4231, cut to its first 12 bytes.
    EXPECT_EQ(CommandBarQueryHabits::digest("Jefe", u"what do ya want for nothing?"), u"5bdcc146bf60754e6a042426");
    EXPECT_EQ(CommandBarQueryHabits::sessionKey().size(), 32);
    EXPECT_EQ(&CommandBarQueryHabits::sessionKey(), &CommandBarQueryHabits::sessionKey());
}

TEST(CommandBarQueryHabits, PreparingExtendsAndShortensTheCachedKeys) {
    int digests = 0;
    const CommandBarQueryHabits::Digest counting = [&](const QByteArray& key, QStringView text) {
        ++digests;
        return CommandBarQueryHabits::digest(key, text);
    };
    CommandBarQueryHabits::PreparationCache cache;
    const QString thirty = u"abcdefghijklmnopqrstuvwxyzABCD"_qs;
    const CommandBarQueryHabits::PreparedQuery full = CommandBarQueryHabits::prepare(thirty, testKey(), cache, counting);
    ASSERT_EQ(full.keyCount(), 24);
    EXPECT_EQ(full.keys.front().specificity, 1);
    EXPECT_EQ(full.keys.back().specificity, 24);
    EXPECT_EQ(digests, 24);
    EXPECT_EQ(CommandBarQueryHabits::prepare(thirty + u'E', testKey(), cache, counting), full);
    EXPECT_EQ(digests, 24);

    cache.reset();
    digests = 0;
    const auto five = CommandBarQueryHabits::prepare(u"Safar", testKey(), cache, counting);
    const auto six = CommandBarQueryHabits::prepare(u"Safari", testKey(), cache, counting);
    EXPECT_EQ(digests, 6);
    EXPECT_EQ(six.keys.mid(0, 5), five.keys);
    EXPECT_EQ(six.keys.back().specificity, 6);
    const auto four = CommandBarQueryHabits::prepare(u"Safa", testKey(), cache, counting);
    EXPECT_EQ(digests, 6);
    EXPECT_EQ(four.keys, five.keys.mid(0, 4));
    // Folding makes "SAFA" the same query.
    EXPECT_EQ(CommandBarQueryHabits::prepare(u"SAFA", testKey(), cache, counting), four);
    EXPECT_EQ(digests, 6);

    // A short key gives nothing and forgets the key, so the next proper one starts over.
    EXPECT_EQ(CommandBarQueryHabits::prepare(u"Safa", QByteArray(16, 'k'), cache, counting).keyCount(), 0);
    EXPECT_FALSE(cache.key);
    EXPECT_EQ(CommandBarQueryHabits::prepare(u"Safa", testKey(), cache, counting), four);
    EXPECT_EQ(digests, 10);

    for (const char16_t* nothing : {u"", u"   "}) {
        CommandBarQueryHabits::PreparationCache fresh;
        EXPECT_EQ(CommandBarQueryHabits::prepare(QString::fromUtf16(nothing), testKey(), fresh, counting).keyCount(), 0);
    }
}

TEST(CommandBarQueryHabits, BoostRewardsLongerBeginningsAndFrequentPicks) {
    CommandBarQueryHabits::PreparationCache cache;
    const auto digest = &CommandBarQueryHabits::digest;
    const auto saf = CommandBarQueryHabits::prepare(u"saf", testKey(), cache, digest);
    Habits store = CommandBarQueryHabits::recording({}, saf, u"app.safari"_qs, now - 600);
    EXPECT_EQ(CommandBarQueryHabits::boost(u"app.safari"_qs, saf, store, now), 78);
    const auto sa = CommandBarQueryHabits::prepare(u"sa", testKey(), cache, digest);
    EXPECT_EQ(CommandBarQueryHabits::boost(u"app.safari"_qs, sa, store, now), 72);
    EXPECT_EQ(CommandBarQueryHabits::boost(u"app.other"_qs, saf, store, now), 0);

    // The same picks under another launch's key are worth nothing.
    CommandBarQueryHabits::PreparationCache other;
    const auto relaunched = CommandBarQueryHabits::prepare(u"saf", QByteArray(32, 'n'), other, digest);
    EXPECT_EQ(CommandBarQueryHabits::boost(u"app.safari"_qs, relaunched, store, now), 0);

    const auto longQuery = CommandBarQueryHabits::prepare(u"system monitor panel", testKey(), cache, digest);
    Habits many;
    for (int i = 0; i < 40; ++i)
        many = CommandBarQueryHabits::recording(many, longQuery, u"action.monitor"_qs, now);
    EXPECT_EQ(CommandBarQueryHabits::boost(u"action.monitor"_qs, longQuery, many, now), 720);
}

TEST(CommandBarQueryHabits, StoreKeepsFourRowsPerBeginningAndForgetsCleanly) {
    CommandBarQueryHabits::PreparationCache cache;
    const auto ma = CommandBarQueryHabits::prepare(u"ma", testKey(), cache, &CommandBarQueryHabits::digest);
    Habits store;
    for (int i = 0; i < 5; ++i)
        store = CommandBarQueryHabits::recording(store, ma, u"row.%1"_qs.arg(i), now + i);
    for (const CommandBarUsageMap& picks : store) {
        EXPECT_EQ(picks.size(), 4);
        EXPECT_FALSE(picks.value(u"row.0"_qs));
        EXPECT_TRUE(picks.value(u"row.4"_qs));
    }
    for (int i = 1; i < 5; ++i)
        store = CommandBarQueryHabits::removing(u"row.%1"_qs.arg(i), store);
    EXPECT_TRUE(store.isEmpty());

    Habits full;
    for (int i = 0; i < 330; ++i) {
        const auto q = CommandBarQueryHabits::prepare(u"q%1"_qs.arg(i, 3, 10, QChar(u'0')), testKey(), cache,
                                                      &CommandBarQueryHabits::digest);
        full = CommandBarQueryHabits::recording(full, CommandBarQueryHabits::PreparedQuery{{q.keys.back()}}, u"r"_qs,
                                                now + i);
    }
    EXPECT_EQ(full.size(), 320);
}

TEST(CommandBarQueryMemory, RemembersShortBeginnings) {
    EXPECT_EQ(CommandBarQueryMemory::prefixes(u"Sa Fa"), (QStringList{u"s"_qs, u"sa"_qs, u"sa f"_qs, u"sa fa"_qs}));
    EXPECT_TRUE(CommandBarQueryMemory::prefixes(u"  ").isEmpty());

    CommandBarQueryMemory memory;
    memory.record(u"Safari", u"R"_qs, 1);
    EXPECT_EQ(CommandBarQueryMemory::prefixes(u"Safari").size(), 6);
    EXPECT_EQ(memory.boost(u"SAF", u"R"_qs), 1);
    EXPECT_EQ(memory.boost(u"safari browser", u"R"_qs), 0);
    for (int i = 0; i < 4; ++i)
        memory.record(u"Safari", u"R"_qs, 2 + i);
    EXPECT_EQ(memory.boost(u"safari", u"R"_qs), 3);

    CommandBarQueryMemory capped;
    for (int i = 0; i < 100; ++i)
        capped.record(u"x", u"R"_qs, i);
    capped.forget(u"R"_qs);
    EXPECT_TRUE(capped.isEmpty());

    // Four rows picked twice each keep their places against a fifth picked once.
    CommandBarQueryMemory crowded;
    for (int i = 0; i < 4; ++i) {
        crowded.record(u"ma", u"row.%1"_qs.arg(i), 2 * i);
        crowded.record(u"ma", u"row.%1"_qs.arg(i), 2 * i + 1);
    }
    crowded.record(u"ma", u"row.new"_qs, 100);
    EXPECT_EQ(crowded.boost(u"ma", u"row.new"_qs), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(crowded.boost(u"ma", u"row.%1"_qs.arg(i)), 2);

    CommandBarQueryMemory longQuery;
    longQuery.record(u"abcdefghijklmnop", u"R"_qs, 1);
    EXPECT_EQ(longQuery.boost(u"abcdefghijkl", u"R"_qs), 1);
    EXPECT_EQ(longQuery.boost(u"abcdefghijklm", u"R"_qs), 0);
    EXPECT_EQ(longQuery.boost(u"abcdefghijklmnop", u"R"_qs), 0);

    CommandBarQueryMemory keys;
    for (int i = 0; i < 61; ++i)
        keys.record(QString(QChar(u'\u4e00' + i)), u"R"_qs, i);
    EXPECT_EQ(keys.boost(QString(QChar(u'\u4e00')), u"R"_qs), 0);
    EXPECT_EQ(keys.boost(QString(QChar(u'\u4e01')), u"R"_qs), 1);
}

// What was typed is learned in memory; only row ids and counts reach the settings file.
TEST(CommandBarLearning, NoTypedQueryOrDigestReachesTheDisk) {
    const QString home = QDir::homePath();
    const QString typed = u"zqxfirefoxtyped"_qs;
    CommandBarQueryHabits::PreparationCache cache;
    const CommandBarQueryHabits::PreparedQuery prepared = CommandBarQueryHabits::prepare(typed, cache);
    CommandBarQueryHabitStoreCache habits;
    habits.record(prepared, u"app.firefox"_qs, now);
    CommandBarQueryMemory memory;
    memory.record(typed, u"app.firefox"_qs, 1);
    {
        platform::LinuxUserDefaults defaults;
        const CommandBarUsageMap usage = CommandBarUsage::recording(
            CommandBarUsage::decode(defaults.stringValue(DefaultsKey::commandBarUsage)), u"app.firefox"_qs, now);
        defaults.setValue(DefaultsKey::commandBarUsage, *CommandBarUsage::encode(usage));
        defaults.setValue(DefaultsKey::commandBarQueryHabits, u"left by an older version"_qs);
        CommandBarLearning::discardLegacyQueryHabits(defaults);
        ASSERT_TRUE(defaults.synchronize());
    }
    QStringList needles{typed, typed.left(5)};
    for (const CommandBarQueryHabits::Key& key : prepared.keys)
        needles.append(key.digest);
    int files = 0;
    for (QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray content = file.readAll();
        ++files;
        for (const QString& needle : needles)
            EXPECT_FALSE(content.contains(needle.toUtf8())) << file.fileName().toStdString();
        EXPECT_FALSE(content.contains("older version"));
    }
    EXPECT_GT(files, 0);
    EXPECT_EQ(CommandBarQueryHabits::boost(u"app.firefox"_qs, prepared, habits.store, now), 5 * 12 + 6 * 15);

    platform::LinuxUserDefaults reread;
    EXPECT_TRUE(CommandBarUsage::decode(reread.stringValue(DefaultsKey::commandBarUsage)).value(u"app.firefox"_qs));
    CommandBarLearning::forgetAll(reread);
    EXPECT_FALSE(reread.isStored(DefaultsKey::commandBarUsage));
}
