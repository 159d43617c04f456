#include "TestEnvironment.h"
#include "clipboard/ClipboardHistoryEditing.h"
#include "clipboard/ClipboardHistoryService.h"
#include "clipboard/ClipboardIgnoredApps.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "platform/core/SimClock.h"
#include "platform/pasteboard/SimPasteboard.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/windows/SimWindowSystem.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::Pasteboard;

QByteArray pngOf(int width, int height, QRgb color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

int modeOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 0777);
}

struct History {
    History() {
        defaults.registerDefaults(Defaults::registeredDefaults());
        defaults.setValue(DefaultsKey::clipboardHistoryEnabled, true);
    }
    ~History() {
        if (service)
            service->flushBeforeTermination();
    }

    ClipboardHistoryService& make() {
        service = std::make_unique<ClipboardHistoryService>(
            ClipboardHistoryService::Services{defaults, clock, access, container, [] { return true; }, ignored});
        return *service;
    }
    void settle() {
        ASSERT_TRUE(access.waitUntilIdle(10000));
        testsupport::drainMainQueue();
    }
    void poll() {
        clock.advance(ClipboardHistoryService::pollInterval);
        settle();
    }
    void copyText(const QString& text) { board.copyFromOther({{Pasteboard::utf8Text, text.toUtf8()}}); }
    void flush() {
        service->flushBeforeTermination();
        testsupport::drainMainQueue();
    }
    QStringList texts() const {
        QStringList list;
        for (const ClipboardHistoryEntry& entry : service->entries())
            list << (entry.kind == ClipboardHistoryEntryKind::text ? entry.text : storedForm(entry.kind));
        return list;
    }
    QString file() const { return QDir(container).filePath(QStringLiteral("ClipboardHistory.json")); }

    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    platform::SimPasteboard board;
    platform::GeneralPasteboardAccess access{board};
    QString container = QDir(testsupport::temporaryHome()).filePath(QStringLiteral("data/com.quorvelle.utils"));
    ClipboardIgnoredApps* ignored = nullptr;
    std::unique_ptr<ClipboardHistoryService> service;
};

} // namespace

TEST(ClipboardHistoryCapture, RecordsCopiesButNotWhatWasThereBeforeNorSecrets) {
    History h;
    h.copyText(QStringLiteral("before start"));
    ClipboardHistoryService& service = h.make();
    service.syncWithPreferences();
    h.settle();
    EXPECT_TRUE(service.isRunning());
    EXPECT_TRUE(service.entries().isEmpty()) << "the baseline read records nothing";

    h.copyText(QStringLiteral("  first \n"));
    h.poll();
    h.copyText(QStringLiteral("second"));
    h.poll();
    EXPECT_EQ(h.texts(), (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
    ASSERT_TRUE(service.latestPasteboardEntry());
    EXPECT_EQ(service.latestPasteboardEntry()->text, QStringLiteral("second"));

    // Copying again moves the entry up with its identity.
    const QUuid firstID = service.entries()[1].id;
    h.copyText(QStringLiteral("first"));
    h.poll();
    EXPECT_EQ(h.texts(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(service.entries()[0].id, firstID);

    // Refused: concealed contents, a password manager's secret, a token; each change is consumed.
    h.board.copyFromOther({{Pasteboard::utf8Text, "concealed"}, {QStringLiteral("org.nspasteboard.ConcealedType"), ""}});
    h.poll();
    h.board.copyFromOther({{Pasteboard::utf8Text, "hunter2"}, {QStringLiteral("x-kde-passwordManagerHint"), "secret"}});
    h.poll();
    h.copyText(QStringLiteral("ghp_a1B2c3D4e5F6g7H8i9J0"));
    h.poll();
    EXPECT_EQ(h.texts(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(service.lastChangeCount(), h.board.changeCount());
    EXPECT_FALSE(service.latestPasteboardEntry());

    // Stopped, nothing is read any more.
    h.defaults.setValue(DefaultsKey::clipboardHistoryEnabled, false);
    service.syncWithPreferences();
    h.copyText(QStringLiteral("while stopped"));
    h.poll();
    EXPECT_FALSE(service.isRunning());
    EXPECT_EQ(service.entries().size(), 2);
}

TEST(ClipboardHistoryCapture, ImagesAndFiles) {
    History h;
    ClipboardHistoryService& service = h.make();
    service.syncWithPreferences();
    h.settle();
    const QByteArray png = pngOf(3, 2, qRgb(200, 10, 10));
    h.board.copyFromOther({{Pasteboard::png, png}});
    h.poll();
    h.copyText(QStringLiteral("between"));
    h.poll();
    h.board.copyFromOther({{Pasteboard::png, png}});
    h.poll();
    ASSERT_EQ(h.texts(), (QStringList{QStringLiteral("image"), QStringLiteral("between")}));
    const ClipboardHistoryEntry image = service.entries().first();
    EXPECT_EQ(image.imageDimensionsLabel(), QStringLiteral("3\u00d72"));
    ASSERT_TRUE(image.imageFile);
    const QString stored = QDir(*service.imageStore().directory()).filePath(*image.imageFile);
    EXPECT_EQ(service.imageStore().imageData(*image.imageFile), png);
    EXPECT_EQ(modeOf(stored), 0600);
    EXPECT_EQ(modeOf(*service.imageStore().directory()), 0700);

    // Files: in order; another order is another entry.
    h.board.copyFromOther({{Pasteboard::uriList, "file:///tmp/a%20b.txt\r\nfile:///tmp/c.txt\r\n"}});
    h.poll();
    h.board.copyFromOther({{Pasteboard::gnomeCopiedFiles, "copy\nfile:///tmp/c.txt\nfile:///tmp/a%20b.txt"}});
    h.poll();
    ASSERT_EQ(service.entries().size(), 4);
    EXPECT_EQ(service.entries()[0].filePaths, (QStringList{QStringLiteral("/tmp/c.txt"), QStringLiteral("/tmp/a b.txt")}));
    EXPECT_EQ(service.entries()[1].filePaths, (QStringList{QStringLiteral("/tmp/a b.txt"), QStringLiteral("/tmp/c.txt")}));

    // Without images and files only the text offered alongside counts.
    h.defaults.setValue(DefaultsKey::clipboardHistoryIncludeImagesFiles, false);
    h.board.copyFromOther({{Pasteboard::png, pngOf(1, 1, qRgb(0, 0, 0))}});
    h.poll();
    EXPECT_EQ(service.entries().size(), 4);
}

TEST(ClipboardHistoryWriteBack, OurOwnWriteIsNeverRecorded) {
    History h;
    ClipboardHistoryService& service = h.make();
    service.syncWithPreferences();
    h.settle();
    for (const char* text : {"one", "two", "three"}) {
        h.copyText(QString::fromLatin1(text));
        h.poll();
    }
    const ClipboardHistoryEntry two = service.entries()[1];
    h.clock.advance(30);
    h.settle();
    std::vector<bool> results;
    service.copy(two, [&results](bool ok) { results.push_back(ok); });
    service.copy(two, [&results](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false}) << "a second write while one is in flight is refused at once";
    h.settle();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(h.board.contentOf(Pasteboard::utf8Text), QByteArray("two"));
    for (int i = 0; i < 3; ++i)
        h.poll();
    EXPECT_EQ(h.texts(), (QStringList{QStringLiteral("three"), QStringLiteral("two"), QStringLiteral("one")}))
        << "the entry keeps its place";
    EXPECT_GT(service.entries()[1].copiedAt, two.copiedAt);
    ASSERT_TRUE(service.latestPasteboardEntry());
    EXPECT_EQ(service.latestPasteboardEntry()->id, two.id);

    // Nothing left to write: an image whose file is gone.
    ClipboardHistoryEntry gone;
    gone.kind = ClipboardHistoryEntryKind::image;
    gone.imageFile = QStringLiteral("missing.png");
    bool goneResult = true;
    service.copy(gone, [&goneResult](bool ok) { goneResult = ok; });
    EXPECT_FALSE(goneResult);
}

TEST(ClipboardHistoryList, PinEditMoveAndClearWithUndo) {
    History h;
    h.defaults.setValue(DefaultsKey::clipboardHistoryLimit, 20);
    ClipboardHistoryService& service = h.make();
    service.syncWithPreferences();
    h.settle();
    for (int i = 0; i < 5; ++i) {
        h.copyText(QStringLiteral("t%1").arg(i));
        h.poll();
    }
    // t4 t3 t2 t1 t0
    service.togglePin(service.entries()[2]); // t2
    service.togglePin(service.entries()[4]); // t0
    EXPECT_EQ(h.texts(), (QStringList{QStringLiteral("t0"), QStringLiteral("t2"), QStringLiteral("t4"),
                                      QStringLiteral("t3"), QStringLiteral("t1")}));
    // Unpinned, it heads the recent group whatever its copy time.
    service.togglePin(service.entries()[1]);
    EXPECT_EQ(h.texts(), (QStringList{QStringLiteral("t0"), QStringLiteral("t2"), QStringLiteral("t4"),
                                      QStringLiteral("t3"), QStringLiteral("t1")}));
    EXPECT_EQ(service.firstRecentIndex(), 1);

    struct Move {
        int index;
        ClipboardHistoryService::MoveDirection direction;
        bool possible;
    };
    using D = ClipboardHistoryService::MoveDirection;
    for (const Move& m : {Move{0, D::up, false}, Move{0, D::down, false}, Move{1, D::up, false},
                          Move{4, D::down, false}, Move{2, D::up, true}})
        EXPECT_EQ(service.canMove(service.entries()[m.index], m.direction), m.possible) << m.index;
    service.move(service.entries()[2], D::up);
    EXPECT_EQ(service.entries()[1].text, QStringLiteral("t4"));

    // Edits: refused ones change nothing.
    const ClipboardHistoryEntry first = service.entries()[1];
    EXPECT_FALSE(service.updateText(first, QStringLiteral(" \n ")));
    EXPECT_FALSE(service.updateText(first, QString(ClipboardHistoryEditing::maxCharacters + 1, QLatin1Char('x'))));
    EXPECT_TRUE(service.updateText(first, QStringLiteral("t4")));
    EXPECT_TRUE(service.updateText(first, QStringLiteral("edited")));
    EXPECT_EQ(service.entries()[1].text, QStringLiteral("edited"));
    EXPECT_EQ(service.entries()[1].id, first.id);

    service.clearAll();
    EXPECT_EQ(h.texts(), QStringList{QStringLiteral("t0")}) << "clearing keeps the pinned entries";
    service.remove(service.entries()[0]);
    EXPECT_TRUE(service.entries().isEmpty());
}

TEST(ClipboardHistoryStore, WritesOnceAPrivateFileAndReadsItBack) {
    History h;
    {
        ClipboardHistoryService& service = h.make();
        service.syncWithPreferences();
        h.settle();
        const int generation = service.persistenceGeneration();
        for (int i = 0; i < 10; ++i)
            service.save();
        EXPECT_EQ(service.persistenceGeneration(), generation + 10);
        h.copyText(QStringLiteral("kept across runs"));
        h.poll();
        h.flush();
    }
    ASSERT_TRUE(QFileInfo::exists(h.file()));
    EXPECT_EQ(modeOf(h.file()), 0600);
    EXPECT_EQ(modeOf(h.container), 0700);
    EXPECT_FALSE(h.defaults.isStored(DefaultsKey::clipboardHistoryEntries)) << "never in the settings";

    h.service.reset();
    ClipboardHistoryService& again = h.make();
    EXPECT_EQ(h.texts(), QStringList{QStringLiteral("kept across runs")});
    QFile file(h.file());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ClipboardHistoryEditing::encodedHistory(again.entries())->data);
}

TEST(ClipboardHistoryStore, OneBadEntryLosesNothingElse) {
    History h;
    QDir().mkpath(h.container + QStringLiteral("/ClipboardImages"));
    const QByteArray stored =
        "[{\"text\":\"good\",\"kind\":\"text\"},"
        "{\"text\":\"\",\"kind\":\"image\",\"imageFile\":\"A.png\",\"imageWidth\":\"broken\"}]";
    {
        QFile file(h.file());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stored);
        QFile image(h.container + QStringLiteral("/ClipboardImages/A.png"));
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        image.write(pngOf(1, 1, qRgb(1, 2, 3)));
    }
    ClipboardHistoryService& service = h.make();
    EXPECT_EQ(h.texts(), QStringList{QStringLiteral("good")});
    h.flush();

    const QStringList aside = QDir(h.container).entryList({QStringLiteral("ClipboardHistory.json.corrupt-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile original(QDir(h.container).filePath(aside.first()));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), stored) << "moved aside intact";
    EXPECT_TRUE(QFileInfo::exists(h.container + QStringLiteral("/ClipboardImages/A.png")))
        << "the unread entry's image stays this run";
    QFile rewritten(h.file());
    ASSERT_TRUE(rewritten.open(QIODevice::ReadOnly));
    EXPECT_EQ(rewritten.readAll(), ClipboardHistoryEditing::encodedHistory(service.entries())->data);
}

TEST(ClipboardHistoryStore, TheSettingsCopyOfOlderVersionsMovesIntoTheFileOnce) {
    History h;
    h.defaults.setValue(DefaultsKey::clipboardHistoryEntries, QByteArray("[{\"text\":\"from settings\"}]"));
    ClipboardHistoryService& service = h.make();
    EXPECT_EQ(h.texts(), QStringList{QStringLiteral("from settings")});
    h.flush();
    EXPECT_FALSE(h.defaults.isStored(DefaultsKey::clipboardHistoryEntries));
    QFile file(h.file());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("from settings"));
    Q_UNUSED(service);
}

TEST(ClipboardHistorySearchList, FindsImagesByTheirLabelAndFollowsChanges) {
    History h;
    ClipboardHistoryService& service = h.make();
    service.syncWithPreferences();
    h.settle();
    h.board.copyFromOther({{Pasteboard::png, pngOf(2, 2, qRgb(1, 1, 1))}});
    h.poll();
    h.board.copyFromOther({{Pasteboard::uriList, "file:///tmp/photo.jpg\r\n"}});
    h.poll();
    h.copyText(QStringLiteral("an image of text"));
    h.poll();
    h.copyText(QStringLiteral("unrelated"));
    h.poll();
    const auto kinds = [](const ClipboardHistoryEntries& list) {
        QStringList names;
        for (const ClipboardHistoryEntry& entry : list)
            names << storedForm(entry.kind);
        return names;
    };
    EXPECT_EQ(kinds(service.filteredEntries(QStringLiteral("image"), QStringLiteral("Image"))),
              (QStringList{QStringLiteral("files"), QStringLiteral("image"), QStringLiteral("text")}));
    EXPECT_EQ(service.filteredEntries(QString(), QStringLiteral("Image")), service.entries());

    // The next search after a change sees it.
    service.remove(service.entries()[1]);
    EXPECT_EQ(service.filteredEntries(QStringLiteral("image"), QStringLiteral("Image")).size(), 2);
    service.updateText(service.entries()[0], QStringLiteral("an image now"));
    EXPECT_EQ(service.filteredEntries(QStringLiteral("image"), QStringLiteral("Image")).size(), 3);
}

TEST(ClipboardIgnoredApps, RefusesCopiesWhileAListedAppWasInFrontOrOwnedTheClipboard) {
    History h;
    platform::SimWindowSystem windows;
    platform::WindowInfo keePass;
    keePass.id = 1;
    keePass.pid = 4242;
    keePass.applicationId = QStringLiteral("org.keepassxc.KeePassXC");
    keePass.appName = QStringLiteral("KeePassXC");
    platform::WindowInfo editor;
    editor.id = 2;
    editor.pid = 4343;
    editor.appName = QStringLiteral("Gedit");
    windows.addWindow(keePass);
    windows.addWindow(editor);
    windows.setActiveWindow(2);
    h.defaults.setValue(DefaultsKey::clipboardHistoryIgnoredApps,
                        QStringList{QStringLiteral(" org.keepassxc.KeePassXC "), QStringLiteral("org.keepassxc.KeePassXC")});
    ClipboardIgnoredApps ignored({h.defaults, windows, [](qint64 pid) {
                                      return pid == 5000 ? QStringLiteral("/usr/bin/password-store") : QString();
                                  }});
    EXPECT_EQ(ignored.apps(), QStringList{QStringLiteral("org.keepassxc.KeePassXC")});
    EXPECT_EQ(h.defaults.stringArrayValue(DefaultsKey::clipboardHistoryIgnoredApps), ignored.apps())
        << "the cleaned list is stored";
    h.ignored = &ignored;
    ClipboardHistoryService& service = h.make();
    service.syncWithPreferences();
    h.settle();
    EXPECT_TRUE(ignored.isTracking());

    // Copied in the listed app, which was left before the next poll.
    windows.setActiveWindow(1);
    h.settle();
    h.copyText(QStringLiteral("from the password manager"));
    windows.setActiveWindow(2);
    h.settle();
    h.poll();
    EXPECT_TRUE(service.entries().isEmpty());
    h.copyText(QStringLiteral("from the editor"));
    h.poll();
    EXPECT_EQ(h.texts(), QStringList{QStringLiteral("from the editor")});

    // A program in the background that owns the clipboard, named by its path.
    ignored.add(QStringLiteral(" /usr/bin/password-store "));
    h.board.copyFromOther({{Pasteboard::utf8Text, "background secret"}}, 5000);
    h.poll();
    EXPECT_EQ(h.texts(), QStringList{QStringLiteral("from the editor")});
    ignored.remove(QStringLiteral(" /usr/bin/password-store"));
    EXPECT_EQ(ignored.apps().size(), 2) << "removing takes the name as given";

    h.defaults.setValue(DefaultsKey::clipboardHistoryEnabled, false);
    service.syncWithPreferences();
    EXPECT_FALSE(ignored.isTracking());
    EXPECT_FALSE(ignored.excludedSourceSinceLastCheck());
}
