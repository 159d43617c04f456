#include "core/settings/DefaultsKey.h"
#include "platform/core/Clock.h"
#include "platform/core/PrivateFileStore.h"
#include "platform/settings/SimUserDefaults.h"
#include "scratchpad/ScratchpadStore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString title = QStringLiteral("Scratchpad");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct StoreTest : testing::Test {
    QString folder = *platform::PrivateFileStore::containerURL();
    QString file = folder + QStringLiteral("/Scratchpad.json");
    QString textFile = folder + QStringLiteral("/Scratchpad.txt");
    platform::SimUserDefaults defaults;
    ScratchpadStore store{folder, defaults};

    void SetUp() override { QDir().mkpath(folder); }
};

const QByteArray legacyJson = QByteArrayLiteral(
    R"({"pads":[{"id":"00000000-0000-4000-8000-000000000001","name":"Old","text":"from settings"}],"selectedID":"00000000-0000-4000-8000-000000000001"})");

} // namespace

TEST_F(StoreTest, FreshStoreRefusesToSave) {
    EXPECT_FALSE(store.save(ScratchpadDocument::initial(title, QUuid::createUuid(), QString(), std::nullopt)));
    EXPECT_FALSE(QFile::exists(file));
    ScratchpadStore noFolder(std::nullopt, defaults);
    const auto loaded = noFolder.load(title, ScratchpadRetention::never, 0);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), ScratchpadStore::LoadError::noFolder);
}

TEST_F(StoreTest, FirstLoadWritesAPrivateFileAndRereadsIt) {
    const auto loaded = store.load(title, ScratchpadRetention::never, 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.value().names(), QStringList{QStringLiteral("Scratchpad 1")});
    EXPECT_EQ(readAll(file), *loaded.value().encoded());
    EXPECT_EQ(QFileInfo(file).permissions() & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ScratchpadStore again(folder, defaults);
    EXPECT_EQ(again.load(title, ScratchpadRetention::never, 0).value(), loaded.value());
}

TEST_F(StoreTest, SavingTheSameDocumentWritesOnce) {
    ScratchpadDocument doc = store.load(title, ScratchpadRetention::never, 0).value();
    doc.updateSelectedText(QStringLiteral("hello"), 10);
    ASSERT_TRUE(store.save(doc));
    // Replace the file behind the store's back: an unchanged document is not written again.
    writeFile(file, "outside");
    EXPECT_TRUE(store.save(doc));
    EXPECT_EQ(readAll(file), QByteArray("outside"));
    doc.updateSelectedText(QStringLiteral("hello!"), 11);
    EXPECT_TRUE(store.save(doc));
    EXPECT_EQ(ScratchpadDocument::decoded(readAll(file), title), doc);
}

TEST_F(StoreTest, CorruptFileStaysByteForByte) {
    const QByteArray corrupt = QByteArrayLiteral("{\"pads\":[{\"id\":\"zz\"}],\x01 half written");
    writeFile(file, corrupt);
    defaults.setValue(DefaultsKey::scratchpadDocument, legacyJson);
    const auto loaded = store.load(title, ScratchpadRetention::never, 0);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), ScratchpadStore::LoadError::undecodable);
    EXPECT_FALSE(store.canSave());
    EXPECT_FALSE(store.save(ScratchpadDocument::initial(title, QUuid::createUuid(), QStringLiteral("x"), 1.0)));
    EXPECT_EQ(readAll(file), corrupt);
    EXPECT_TRUE(defaults.object(DefaultsKey::scratchpadDocument).isValid()) << "nothing is migrated from a failed load";
}

TEST_F(StoreTest, RetentionAppliesAtLoadAndRewritesTheFile) {
    const QByteArray stored = QByteArrayLiteral(
        R"({"pads":[{"id":"00000000-0000-4000-8000-000000000001","name":"A","text":"old","modifiedAt":1000},)"
        R"({"id":"00000000-0000-4000-8000-000000000002","name":"B","text":"edge","modifiedAt":1001},)"
        R"({"id":"00000000-0000-4000-8000-000000000003","name":"C","text":"","modifiedAt":5}],)"
        R"("selectedID":"00000000-0000-4000-8000-000000000002"})");
    writeFile(file, stored);
    const auto loaded = store.load(title, ScratchpadRetention::day, 1001 + 86'400);
    ASSERT_TRUE(loaded);
    const ScratchpadDocument& doc = loaded.value();
    EXPECT_EQ(doc.pads[0].text, QString());
    EXPECT_EQ(doc.pads[0].name, QStringLiteral("A"));
    EXPECT_EQ(doc.pads[1].text, QStringLiteral("edge"));
    EXPECT_FALSE(doc.pads[2].modifiedAt);
    const QByteArray rewritten = readAll(file);
    EXPECT_EQ(rewritten, *doc.encoded());
    EXPECT_EQ(rewritten.count("modifiedAt"), 1);
}

TEST_F(StoreTest, LegacySettingsValueMovesIntoTheFile) {
    defaults.setValue(DefaultsKey::scratchpadDocument, legacyJson);
    const auto loaded = store.load(title, ScratchpadRetention::never, 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.value().pads[0].text, QStringLiteral("from settings"));
    EXPECT_EQ(ScratchpadDocument::decoded(readAll(file), title), loaded.value());
    EXPECT_FALSE(defaults.object(DefaultsKey::scratchpadDocument).isValid());

    // With the file present the file wins, and the settings value is removed all the same.
    defaults.setValue(DefaultsKey::scratchpadDocument, QByteArray(R"({"pads":[],"selectedID":"x"})"));
    ScratchpadStore second(folder, defaults);
    EXPECT_EQ(second.load(title, ScratchpadRetention::never, 0).value(), loaded.value());
    EXPECT_FALSE(defaults.object(DefaultsKey::scratchpadDocument).isValid());
}

TEST_F(StoreTest, LegacyValuesThatDoNotRead) {
    defaults.setValue(DefaultsKey::scratchpadDocument, QStringLiteral("text, not data"));
    auto loaded = store.load(title, ScratchpadRetention::never, 0);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), ScratchpadStore::LoadError::legacyNotData);
    EXPECT_TRUE(defaults.object(DefaultsKey::scratchpadDocument).isValid());
    EXPECT_FALSE(QFile::exists(file));

    defaults.removeValue(DefaultsKey::scratchpadDocument);
    writeFile(textFile, QByteArray("caf\xE9"));
    loaded = store.load(title, ScratchpadRetention::never, 0);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), ScratchpadStore::LoadError::legacyNotUTF8);
    EXPECT_TRUE(QFile::exists(textFile));
}

TEST_F(StoreTest, LegacyTextFileBecomesOnePadWithItsDate) {
    writeFile(textFile, QByteArray("old note \xC3\xBC"));
    const QDateTime modified(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
    {
        QFile f(textFile);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    const double modifiedAt = platform::Clock::absoluteTime(modified);
    const auto loaded = store.load(title, ScratchpadRetention::never, modifiedAt + 10);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded.value().pads.size(), 1);
    EXPECT_EQ(loaded.value().pads[0].text, QStringLiteral("old note ü"));
    EXPECT_EQ(loaded.value().pads[0].modifiedAt, modifiedAt);
    EXPECT_FALSE(QFile::exists(textFile));
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(StoreTest, FailedWriteKeepsBothLegacySources) {
    // The folder is reached through a symbolic link, which the private store refuses to write through.
    const QString real = folder + QStringLiteral("/real");
    const QString linked = folder + QStringLiteral("/linked");
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(real, linked));
    writeFile(real + QStringLiteral("/Scratchpad.txt"), "note");
    ScratchpadStore refused(linked, defaults, folder);
    const auto text = refused.load(title, ScratchpadRetention::never, 0);
    ASSERT_TRUE(text) << "the document is still returned";
    EXPECT_EQ(text.value().pads[0].text, QStringLiteral("note"));
    EXPECT_TRUE(QFile::exists(real + QStringLiteral("/Scratchpad.txt")));
    EXPECT_FALSE(QFile::exists(real + QStringLiteral("/Scratchpad.json")));

    defaults.setValue(DefaultsKey::scratchpadDocument, legacyJson);
    ASSERT_TRUE(refused.load(title, ScratchpadRetention::never, 0));
    EXPECT_TRUE(defaults.object(DefaultsKey::scratchpadDocument).isValid());
    EXPECT_TRUE(QFile::exists(real + QStringLiteral("/Scratchpad.txt")));
    EXPECT_FALSE(refused.lastSavedDocument());
}
