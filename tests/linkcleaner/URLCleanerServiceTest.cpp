#include "TestEnvironment.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "linkcleaner/URLCleanerService.h"
#include "platform/core/SimClock.h"
#include "platform/pasteboard/SimPasteboard.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtTest/QSignalSpy>
#include <future>
#include <gtest/gtest.h>

namespace {

using platform::Pasteboard;
using platform::PasteboardItem;

const QString tracked = QStringLiteral("https://example.com/a?id=1&utm_source=news&fbclid=x");
const QString cleaned = QStringLiteral("https://example.com/a?id=1");

struct Cleaner {
    Cleaner() {
        defaults.registerDefaults(Defaults::registeredDefaults());
        defaults.setValue(DefaultsKey::urlCleanerEnabled, true);
    }

    URLCleanerService& make() {
        service = std::make_unique<URLCleanerService>(
            URLCleanerService::Services{defaults, clock, access, [this] { return available; }});
        return *service;
    }
    // Starts automatic cleaning and lets the baseline read finish.
    URLCleanerService& started() {
        make().syncWithPreferences();
        settle();
        return *service;
    }
    void settle() {
        ASSERT_TRUE(access.waitUntilIdle(10000));
        testsupport::drainMainQueue();
    }
    void tick() {
        clock.advance(URLCleanerService::pollInterval);
        settle();
    }
    void copyText(const QString& text, const QStringList& extraTypes = {}) {
        QList<PasteboardItem> items{{Pasteboard::utf8Text, text.toUtf8()}};
        for (const QString& type : extraTypes)
            items << PasteboardItem{type, QByteArray("x")};
        board.copyFromOther(items);
    }
    QString clipboardText() const { return QString::fromUtf8(board.contentOf(Pasteboard::utf8Text).value_or(QByteArray())); }
    // Holds the pasteboard queue until the returned promise is set: a job posted meanwhile stays queued.
    std::shared_ptr<std::promise<void>> holdQueue() {
        auto gate = std::make_shared<std::promise<void>>();
        std::shared_future<void> opened = gate->get_future().share();
        access.async([opened] { opened.wait(); });
        return gate;
    }

    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    platform::SimPasteboard board;
    platform::GeneralPasteboardAccess access{board};
    bool available = true;
    std::unique_ptr<URLCleanerService> service;
};

} // namespace

TEST(URLCleanerService, LeavesWhatWasThereAndCleansTheNextCopy) {
    Cleaner c;
    c.copyText(tracked);
    URLCleanerService& service = c.started();
    EXPECT_TRUE(service.isRunning());
    c.tick();
    EXPECT_EQ(c.clipboardText(), tracked) << "a link on the clipboard at start is left alone";
    EXPECT_FALSE(service.lastCleaned());

    QSignalSpy cleanedSpy(&service, &URLCleanerService::lastCleanedChanged);
    c.copyText(QStringLiteral("  ") + tracked + QStringLiteral("\n"));
    c.tick();
    EXPECT_EQ(c.clipboardText(), cleaned);
    EXPECT_EQ(QString::fromUtf8(*c.board.contentOf(Pasteboard::uriList)), cleaned + QStringLiteral("\r\n"));
    EXPECT_EQ(service.lastCleaned(), cleaned);
    EXPECT_EQ(service.lastRemoved(), (QStringList{QStringLiteral("utm_source"), QStringLiteral("fbclid")}));
    EXPECT_EQ(cleanedSpy.size(), 1);
    EXPECT_EQ(service.lastChangeCount(), c.board.changeCount()) << "our own write is not examined again";

    // A clean link, blanks around it or not, is not written back; one only re-serialised is.
    const qint64 before = c.board.changeCount();
    c.copyText(QStringLiteral(" https://example.com/?a=1 "));
    c.tick();
    EXPECT_EQ(c.board.changeCount(), before + 1);
    EXPECT_EQ(service.lastCleaned(), cleaned);
    c.copyText(QStringLiteral("https://example.com/?"));
    c.tick();
    EXPECT_EQ(c.clipboardText(), QStringLiteral("https://example.com/"));
    EXPECT_TRUE(service.lastRemoved().isEmpty());
}

TEST(URLCleanerService, NeverReplacesConcealedFilesOrImages) {
    Cleaner c;
    URLCleanerService& service = c.started();
    const std::vector<std::pair<QString, QList<PasteboardItem>>> cases{
        {QStringLiteral("password manager"),
         {{Pasteboard::utf8Text, tracked.toUtf8()}, {QStringLiteral("x-kde-passwordManagerHint"), "secret"}}},
        {QStringLiteral("concealed"),
         {{Pasteboard::utf8Text, tracked.toUtf8()}, {QStringLiteral("org.nspasteboard.ConcealedType"), ""}}},
        {QStringLiteral("files"),
         {{Pasteboard::utf8Text, tracked.toUtf8()}, {Pasteboard::uriList, "file:///home/u/a.txt\r\n"},
          {Pasteboard::gnomeCopiedFiles, "copy\nfile:///home/u/a.txt"}}},
        {QStringLiteral("image"), {{Pasteboard::utf8Text, tracked.toUtf8()}, {Pasteboard::png, "\x89PNG"}}},
    };
    for (const auto& [what, items] : cases) {
        c.board.copyFromOther(items);
        c.tick();
        EXPECT_EQ(c.board.contents().size(), items.size()) << what.toStdString();
        EXPECT_EQ(c.clipboardText(), tracked) << what.toStdString();
        EXPECT_FALSE(c.board.ownsContents()) << what.toStdString();
    }
    EXPECT_FALSE(service.lastCleaned());

    // Rich text whose text is one link becomes the plain link; a link list alone is cleaned too.
    c.board.copyFromOther({{QStringLiteral("text/html"), "<a href=x>y</a>"}, {Pasteboard::utf8Text, tracked.toUtf8()}});
    c.tick();
    EXPECT_EQ(c.clipboardText(), cleaned);
    EXPECT_FALSE(c.board.contentOf(QStringLiteral("text/html")));
    c.board.copyFromOther({{Pasteboard::uriList, "# from a browser\r\n" + tracked.toUtf8() + "\r\n"}});
    c.tick();
    EXPECT_EQ(c.clipboardText(), cleaned);
}

TEST(URLCleanerService, ACopyMadeBetweenReadAndWriteIsNotOverwritten) {
    Cleaner c;
    URLCleanerService& service = c.started();
    const QString theirs = QStringLiteral("copied meanwhile");
    bool injected = false;
    c.board.setAfterRead([&](const QString& type) {
        if (type == Pasteboard::utf8Text && !injected) {
            injected = true;
            c.copyText(theirs);
        }
    });
    c.copyText(tracked);
    c.tick();
    EXPECT_TRUE(injected);
    EXPECT_EQ(c.clipboardText(), theirs);
    EXPECT_FALSE(service.lastCleaned());

    // The copy that came in between is examined on the next tick like any other.
    c.board.setAfterRead({});
    bool injectedLink = false;
    c.board.setAfterRead([&](const QString& type) {
        if (type == Pasteboard::utf8Text && !injectedLink) {
            injectedLink = true;
            c.copyText(QStringLiteral("https://youtu.be/abc?si=share"));
        }
    });
    c.copyText(tracked);
    c.tick();
    c.tick();
    EXPECT_EQ(c.clipboardText(), QStringLiteral("https://youtu.be/abc"));
}

TEST(URLCleanerService, CopyAndStopWinOverAQueuedPoll) {
    Cleaner c;
    URLCleanerService& service = c.started();

    // copy() while a poll waits in the queue: the poll writes nothing and its result is dropped.
    c.copyText(tracked);
    auto gate = c.holdQueue();
    c.clock.advance(URLCleanerService::pollInterval);
    EXPECT_TRUE(service.pollInFlight());
    service.copy(QStringLiteral("https://example.org/chosen"));
    EXPECT_FALSE(service.pollInFlight());
    gate->set_value();
    c.settle();
    EXPECT_EQ(c.clipboardText(), QStringLiteral("https://example.org/chosen"));
    EXPECT_EQ(service.lastCleaned(), QStringLiteral("https://example.org/chosen"));
    EXPECT_TRUE(service.lastRemoved().isEmpty());
    EXPECT_EQ(service.lastChangeCount(), c.board.changeCount());
    c.tick();
    EXPECT_EQ(c.clipboardText(), QStringLiteral("https://example.org/chosen")) << "our own clean link stays";

    // stop() while a poll waits: nothing is written.
    c.copyText(tracked);
    gate = c.holdQueue();
    c.clock.advance(URLCleanerService::pollInterval);
    EXPECT_TRUE(service.pollInFlight());
    service.stop();
    gate->set_value();
    c.settle();
    EXPECT_EQ(c.clipboardText(), tracked);
    EXPECT_FALSE(service.isRunning());
    EXPECT_EQ(service.lastCleaned(), QStringLiteral("https://example.org/chosen"));
    c.tick();
    EXPECT_EQ(c.clipboardText(), tracked) << "no timer after stop";
}

TEST(URLCleanerService, FollowsTheSwitchTheFeatureAndTheRules) {
    Cleaner c;
    c.defaults.setValue(DefaultsKey::urlCleanerEnabled, false);
    URLCleanerService& service = c.make();
    QSignalSpy running(&service, &URLCleanerService::isRunningChanged);
    service.syncWithPreferences();
    EXPECT_FALSE(service.isRunning());
    c.defaults.setValue(DefaultsKey::urlCleanerEnabled, true);
    service.syncWithPreferences();
    c.settle();
    EXPECT_TRUE(service.isRunning());
    service.syncWithPreferences();
    EXPECT_EQ(running.size(), 1);

    // A rule switched off applies to the very next copy, and so does one added.
    c.defaults.setValue(DefaultsKey::urlCleanerDisabledParameters, QStringLiteral("|fbclid"));
    c.copyText(tracked);
    c.tick();
    EXPECT_EQ(c.clipboardText(), QStringLiteral("https://example.com/a?id=1&fbclid=x"));
    c.defaults.setValue(DefaultsKey::urlCleanerCustomParameters, QStringLiteral("id"));
    c.copyText(tracked);
    c.tick();
    EXPECT_EQ(c.clipboardText(), QStringLiteral("https://example.com/a?fbclid=x"));
    EXPECT_EQ(service.clean(QStringLiteral("https://example.com/?id=2&k=1"))->url, QStringLiteral("https://example.com/?k=1"));

    // Removing the feature stops it although the switch is still on.
    c.available = false;
    service.syncWithPreferences();
    EXPECT_FALSE(service.isRunning());
    c.copyText(tracked);
    c.tick();
    EXPECT_EQ(c.clipboardText(), tracked);
}
