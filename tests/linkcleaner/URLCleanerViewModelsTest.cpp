#include "TestEnvironment.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "linkcleaner/URLCleanerPageModel.h"
#include "linkcleaner/URLCleanerRulesModel.h"
#include "linkcleaner/URLCleanerService.h"
#include "platform/core/SimClock.h"
#include "platform/pasteboard/SimPasteboard.h"
#include "platform/settings/SimUserDefaults.h"

#include <gtest/gtest.h>

namespace {

using platform::Pasteboard;

QString q(const char* text) { return QString::fromUtf8(text); }

struct Pages {
    Pages() { defaults.registerDefaults(Defaults::registeredDefaults()); }
    void settle() {
        ASSERT_TRUE(access.waitUntilIdle(10000));
        testsupport::drainMainQueue();
    }
    QString stored(const QString& key) const { return defaults.stringValue(key).value_or(QString()); }
    QVariantMap group(const QString& site) const {
        for (const QVariant& g : rules.groups()) {
            if (g.toMap().value(QStringLiteral("site")).toString() == site)
                return g.toMap();
        }
        return {};
    }
    // The names of a group with their switches, "name" or "-name" when off.
    QStringList entries(const QString& site) const {
        QStringList list;
        for (const QVariant& e : group(site).value(QStringLiteral("entries")).toList()) {
            const QVariantMap entry = e.toMap();
            list << (entry.value(QStringLiteral("isEnabled")).toBool() ? QString() : QStringLiteral("-")) +
                        entry.value(QStringLiteral("name")).toString();
        }
        return list;
    }

    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    platform::SimPasteboard board;
    platform::GeneralPasteboardAccess access{board};
    URLCleanerService service{URLCleanerService::Services{defaults, clock, access, [] { return true; }}};
    URLCleanerPageModel page{service, defaults, access};
    URLCleanerRulesModel rules{defaults};
};

} // namespace

TEST(URLCleanerPageModel, CleansPastesCopiesAndClears) {
    Pages p;
    EXPECT_FALSE(p.page.canClearInput());
    EXPECT_EQ(p.page.statusText(), q("The clean URL appears here"));

    struct Case {
        const char* input;
        const char* output;
        const char* message;
    };
    const std::vector<Case> cases{
        {"no link here", "", "Paste a valid URL."},
        {"  https://example.com/a?b=1 ", "https://example.com/a?b=1", "Nothing to clean."},
        {"https://example.com/a?", "https://example.com/a", "URL cleaned."},
        {"https://example.com/a?utm_source=x&gclid=y&b=1", "https://example.com/a?b=1", "Removed utm_source, gclid"},
    };
    for (const Case& c : cases) {
        p.page.setInput(q(c.input));
        p.page.clean();
        EXPECT_EQ(p.page.output(), q(c.output)) << c.input;
        EXPECT_EQ(p.page.message(), q(c.message)) << c.input;
        EXPECT_EQ(p.page.statusText(), q(c.message)) << c.input;
        EXPECT_EQ(p.page.canCopy(), *c.output != '\0') << c.input;
        EXPECT_TRUE(p.page.canClearInput());
    }

    // Blanks only: nothing to clean, something to clear.
    p.page.clear();
    EXPECT_FALSE(p.page.canClearInput());
    EXPECT_FALSE(p.page.hasMessage());
    p.page.setInput(q("   "));
    EXPECT_FALSE(p.page.canClean());
    EXPECT_TRUE(p.page.canClearInput());

    // Paste replaces what was typed and cleans at once.
    p.board.copyFromOther({{Pasteboard::utf8Text, "https://youtu.be/x?si=a&pp=b"}});
    p.page.paste();
    p.settle();
    EXPECT_EQ(p.page.input(), q("https://youtu.be/x?si=a&pp=b"));
    EXPECT_EQ(p.page.output(), q("https://youtu.be/x"));
    EXPECT_EQ(p.page.message(), q("Removed si, pp"));

    // Copy puts the output on the clipboard and only changes the message.
    p.page.copy();
    p.settle();
    EXPECT_EQ(p.board.contentOf(Pasteboard::utf8Text), QByteArray("https://youtu.be/x"));
    EXPECT_EQ(p.page.message(), q("Copied."));
    EXPECT_EQ(p.page.input(), q("https://youtu.be/x?si=a&pp=b"));
    EXPECT_EQ(p.service.lastCleaned(), q("https://youtu.be/x"));

    // An empty clipboard pastes as nothing.
    p.board.clear();
    p.page.paste();
    p.settle();
    EXPECT_EQ(p.page.input(), QString());
    EXPECT_EQ(p.page.output(), QString());
    EXPECT_EQ(p.page.message(), q("Paste a valid URL."));
    EXPECT_EQ(p.page.statusText(), q("Paste a valid URL."));
}

TEST(URLCleanerPageModel, TheSwitchSyncsTheServiceAndShowsWhileItRuns) {
    Pages p;
    EXPECT_FALSE(p.page.isActive());
    p.page.setAutoClean(true);
    p.settle();
    EXPECT_TRUE(p.defaults.boolValue(DefaultsKey::urlCleanerEnabled));
    EXPECT_TRUE(p.service.isRunning());
    EXPECT_TRUE(p.page.isActive());
    EXPECT_EQ(p.page.lastRemovedText(), QString());

    p.board.copyFromOther({{Pasteboard::utf8Text, "https://example.com/?fbclid=1"}});
    p.clock.advance(URLCleanerService::pollInterval);
    p.settle();
    EXPECT_EQ(p.page.lastRemovedText(), q("Removed fbclid"));
    p.page.setAutoClean(false);
    EXPECT_FALSE(p.service.isRunning());
    EXPECT_FALSE(p.page.isActive());
    EXPECT_EQ(p.page.lastRemovedText(), QString());

    EXPECT_EQ(p.page.middleCut(q("abcdefghij"), 20), q("abcdefghij"));
    EXPECT_EQ(p.page.middleCut(q("abcdefghij"), 5), q("ab…ij"));
}

TEST(URLCleanerRulesModel, CountsAndTheGroupSwitch) {
    Pages p;
    EXPECT_EQ(p.rules.groups().size(), 11);
    EXPECT_EQ(p.group(QString()).value(QStringLiteral("title")), q("All sites"));
    EXPECT_EQ(p.group(QString()).value(QStringLiteral("countText")), q("22 parameters"));
    EXPECT_EQ(p.group(q("instagram.com")).value(QStringLiteral("countText")), q("1 parameter"));
    EXPECT_TRUE(p.group(q("instagram.com")).value(QStringLiteral("canSwitchOff")).toBool());

    p.rules.setNameEnabled(q("instagram.com"), q("igsh"), false);
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerDisabledParameters), q("instagram.com|igsh"));
    EXPECT_EQ(p.group(q("instagram.com")).value(QStringLiteral("countText")), q("0 parameters"));
    EXPECT_FALSE(p.group(q("instagram.com")).value(QStringLiteral("canSwitchOff")).toBool());
    p.rules.setNameEnabled(q("instagram.com"), q("igsh"), true);
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerDisabledParameters), QString());

    // A built-in all-sites name goes under the empty site key.
    p.rules.setNameEnabled(QString(), q("fbclid"), false);
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerDisabledParameters), q("|fbclid"));
    EXPECT_EQ(p.group(QString()).value(QStringLiteral("countText")), q("21 parameters"));

    // Switching a group off turns its built-in names off and deletes the user's own.
    p.rules.setDraft(q("youtube.com"), q("List"));
    p.rules.addParameter(q("youtube.com"));
    EXPECT_EQ(p.entries(q("youtube.com")), (QStringList{q("feature"), q("kw"), q("pp"), q("si"), q("list")}));
    p.rules.switchOffGroup(q("youtube.com"));
    EXPECT_EQ(p.entries(q("youtube.com")), (QStringList{q("-feature"), q("-kw"), q("-pp"), q("-si")}));
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerSiteParameters), QString());
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerDisabledParameters),
              q("|fbclid,youtube.com|feature,youtube.com|kw,youtube.com|pp,youtube.com|si"));
}

TEST(URLCleanerRulesModel, EditSequencesOnTheStoredStrings) {
    Pages p;
    // A user name switched off stays unchecked; deleted, it leaves its off mark behind.
    p.rules.setDraft(QString(), q("  Ref "));
    EXPECT_TRUE(p.group(QString()).value(QStringLiteral("canAdd")).toBool());
    EXPECT_EQ(p.group(q("youtube.com")).value(QStringLiteral("draft")), QString()) << "drafts are per group";
    p.rules.addParameter(QString());
    EXPECT_EQ(p.group(QString()).value(QStringLiteral("draft")), QString());
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerCustomParameters), q("ref"));
    p.rules.setNameEnabled(QString(), q("ref"), false);
    EXPECT_EQ(p.entries(QString()).last(), q("-ref"));
    p.rules.deleteName(QString(), q("ref"));
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerCustomParameters), QString());
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerDisabledParameters), q("|ref"));
    EXPECT_EQ(p.entries(QString()).size(), 22);

    // Added again through the add-site row it stays off; through the group's own field it is on.
    p.rules.setSiteDraft(q("https://www.Shop.example/item?id=1"));
    p.rules.setSiteParameterDraft(q("aff"));
    p.rules.setNameEnabled(q("shop.example"), q("aff"), false);
    EXPECT_TRUE(p.rules.canAddSite());
    p.rules.setShowingAddSite(true);
    p.rules.addSite();
    EXPECT_TRUE(p.rules.showingAddSite());
    EXPECT_EQ(p.rules.siteDraft(), QString());
    EXPECT_EQ(p.rules.siteParameterDraft(), QString());
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerSiteParameters), q("shop.example|aff"));
    EXPECT_EQ(p.entries(q("shop.example")), (QStringList{q("-aff")}));
    p.rules.setDraft(q("shop.example"), q("aff"));
    p.rules.addParameter(q("shop.example"));
    EXPECT_EQ(p.entries(q("shop.example")), (QStringList{q("aff")}));
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerDisabledParameters), q("|ref"));

    // Refused input changes nothing and keeps what was typed.
    p.rules.setDraft(q("shop.example"), q("a=b"));
    EXPECT_FALSE(p.group(q("shop.example")).value(QStringLiteral("canAdd")).toBool());
    p.rules.addParameter(q("shop.example"));
    EXPECT_EQ(p.group(q("shop.example")).value(QStringLiteral("draft")), q("a=b"));
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerSiteParameters), q("shop.example|aff"));
    p.rules.setSiteDraft(q("localhost"));
    p.rules.setSiteParameterDraft(q("x"));
    EXPECT_FALSE(p.rules.canAddSite());
    p.rules.addSite();
    EXPECT_EQ(p.rules.siteDraft(), q("localhost"));
    EXPECT_EQ(p.stored(DefaultsKey::urlCleanerSiteParameters), q("shop.example|aff"));

    // A site whose only name the user deleted leaves the list.
    p.rules.deleteName(q("shop.example"), q("aff"));
    EXPECT_TRUE(p.group(q("shop.example")).isEmpty());

    // The service cleans with the edited rules at once.
    p.rules.setNameEnabled(QString(), q("utm_*"), false);
    EXPECT_EQ(p.service.clean(q("https://e.com/?utm_x=1&ref=2"))->url, q("https://e.com/?utm_x=1&ref=2"));
}
