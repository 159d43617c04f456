#include "commandbar/CommandBarOrder.h"
#include "commandbar/CommandBarPreferences.h"
#include "commandbar/CommandBarRowShortcuts.h"

#include <gtest/gtest.h>

namespace P = CommandBarPreferences;
namespace RS = CommandBarRowShortcuts;
using S = CommandBarSource;

TEST(CommandBarPreferences, SourcesOfRowsAndSwitchedOffSources) {
    EXPECT_EQ(P::disabledSources(u" apps ,menus,,bogus,actions"), (QSet<S>{S::apps, S::menus}));
    EXPECT_TRUE(P::disabledSources(u"").isEmpty());
    EXPECT_EQ(P::storageValue({S::menus, S::actions, S::apps}), u"apps,menus");
    EXPECT_EQ(P::storageValue({}), QString());
    EXPECT_TRUE(P::isEnabled(S::actions, u"actions"));
    EXPECT_FALSE(P::isEnabled(S::macSettings, u"macSettings"));

    const struct {
        const char16_t* id;
        S source;
    } rows[] = {
        {u"app.x", S::apps},           {u"macsettings.x", S::macSettings}, {u"macSettings.x", S::actions},
        {u"action.lock", S::actions},  {u"emoji.browse", S::emoji},        {u"kill.browse", S::killProcess},
        {u"settings.general", S::settingsPages}, {u"toggle.darkMode", S::actions},
    };
    for (const auto& r : rows)
        EXPECT_EQ(P::source(QString::fromUtf16(r.id)), r.source) << QString::fromUtf16(r.id).toStdString();
    EXPECT_EQ(P::rankBias(S::apps), 80);
    EXPECT_EQ(P::rankBias(S::menus), -80);
    EXPECT_EQ(P::rankBias(S::files), -40);

    EXPECT_EQ(P::emojiIdentity(u"emoji."), std::nullopt);
    EXPECT_EQ(P::emojiIdentity(u"app.emoji.x"), std::nullopt);
    EXPECT_EQ(P::emojiIdentity(u"emoji.browse"), u"browse"_qs);
    EXPECT_EQ(P::emojiRowID(u"1F600"), u"emoji.1F600");

    EXPECT_EQ(P::skinTone(u"medium"), CommandBarSkinTone::medium);
    EXPECT_EQ(P::skinTone(u"none"), CommandBarSkinTone::none);
    EXPECT_EQ(P::skinTone(u""), CommandBarSkinTone::none);
    EXPECT_EQ(P::skinTone(u"purple"), CommandBarSkinTone::none);
    EXPECT_EQ(P::skinToneValue(CommandBarSkinTone::none), QString());
}

TEST(CommandBarPreferences, PositionOffsetAndPanelOrigin) {
    const struct {
        const char16_t* stored;
        platform::Size offset;
    } decoded[] = {
        {u"12.5,-3", {12.5, -3}}, {u"1,2,3", {}}, {u"1,", {}},    {u",2", {}},
        {u" 1,2", {}},            {u"nan,1", {}}, {u"inf,0", {}}, {u"", {}},
    };
    for (const auto& c : decoded)
        EXPECT_EQ(P::decodePositionOffset(QString::fromUtf16(c.stored)), c.offset)
            << QString::fromUtf16(c.stored).toStdString();

    EXPECT_EQ(P::encodePositionOffset({0.4, -0.4}), QString());
    EXPECT_EQ(P::encodePositionOffset({10.5, 0}), u"11,0");
    EXPECT_EQ(P::encodePositionOffset({-2.5, 7.2}), u"-3,7");
    EXPECT_EQ(P::encodePositionOffset({1e300, 1}), QString());

    const platform::Rect frame(0, 0, 1000, 800);
    EXPECT_EQ(P::clampedPanelOrigin({600, 400}, frame, {}), (platform::Point{200, 176}));
    EXPECT_EQ(P::clampedPanelOrigin({600, 400}, frame, {1000, -1000}), (platform::Point{384, 16}));
    EXPECT_EQ(P::clampedPanelOrigin({1200, 900}, frame, {}), (platform::Point{16, 16}));
}

TEST(CommandBarPreferences, Aliases) {
    QMap<QString, QString> aliases;
    aliases = P::settingAlias(u"  mb  ", u"app.mail"_qs, aliases);
    EXPECT_EQ(aliases.value(u"app.mail"_qs), u"mb");
    aliases = P::settingAlias(QString(70, u'x'), u"app.mail"_qs, aliases);
    EXPECT_EQ(aliases.value(u"app.mail"_qs), QString(60, u'x'));
    aliases = P::settingAlias(QString(61, u'x').replace(0, 1, u"👩\u200D💻"_qs), u"app.mail"_qs, aliases);
    EXPECT_EQ(aliases.value(u"app.mail"_qs), u"👩\u200D💻"_qs + QString(59, u'x'));   // the sequence is one
    aliases = P::settingAlias(u" \n\t", u"app.mail"_qs, aliases);
    EXPECT_TRUE(aliases.isEmpty());

    for (const char16_t* broken : {u"[\"a\"]", u"{\"a\":1}", u"not json"})
        EXPECT_TRUE(P::decodeAliases(QString::fromUtf16(broken)).isEmpty());
    EXPECT_EQ(P::decodeAliases(uR"({"a":"   ","b":" mail "})"_qs), (QMap<QString, QString>{{u"b"_qs, u"mail"_qs}}));
    const QMap<QString, QString> stored{{u"app.mail"_qs, u"Mail Box"_qs}};
    EXPECT_EQ(P::decodeAliases(P::encodeAliases(stored)), stored);

    EXPECT_EQ(P::aliasHit(u"Mail Box", u"box"), P::AliasHit::exact);
    EXPECT_EQ(P::aliasHit(u"Mail Box", u"bo"), P::AliasHit::prefix);
    EXPECT_EQ(P::aliasHit(u"Mail Box", u"mail box"), std::nullopt);
    EXPECT_EQ(P::aliasHit(u"Mail Box", u""), std::nullopt);
    EXPECT_EQ(P::aliasHit(u"boxes box", u"box"), P::AliasHit::exact);
    EXPECT_EQ(P::aliasHit(u"box boxes", u"box"), P::AliasHit::exact);

    const QMap<QString, QString> taken{{u"app.mail"_qs, u"Mail"_qs}, {u"app.self"_qs, u"work"_qs}};
    EXPECT_EQ(P::rowUsingAlias(u"work MAIL", taken, u"app.self"_qs), u"app.mail"_qs);
    EXPECT_EQ(P::rowUsingAlias(u"mailbox", taken, u"app.self"_qs), std::nullopt);
    EXPECT_EQ(P::rowUsingAlias(u"work", taken, u"app.self"_qs), std::nullopt);

    EXPECT_TRUE(P::acceptsAlias(u"quit.org.x"));
    EXPECT_FALSE(P::acceptsAlias(u"window.3"));
    EXPECT_TRUE(P::acceptsPin(u"window.3"));
    EXPECT_FALSE(P::acceptsPin(u"emoji.1F600"));
}

TEST(CommandBarPreferences, PinsAndHiddenRows) {
    QStringList thirty;
    for (int i = 0; i < 30; ++i)
        thirty.append(u"app.%1"_qs.arg(i));
    const QStringList added = P::togglingPin(u"app.new"_qs, thirty);
    EXPECT_EQ(added.size(), 30);
    EXPECT_EQ(added.back(), u"app.new");
    EXPECT_FALSE(added.contains(u"app.0"_qs));
    EXPECT_FALSE(P::togglingPin(u"app.5"_qs, thirty).contains(u"app.5"_qs));

    EXPECT_EQ(P::decodePins(u" a \n\nb\na"), (QStringList{u"a"_qs, u"b"_qs}));
    EXPECT_EQ(P::encodePins({u"b"_qs, u"a"_qs}), u"b\na");
    const QStringList pins{u"window.x"_qs, u"app.x"_qs, u"settings.x"_qs, u"snippet.x"_qs, u"action.lock"_qs,
                           u"app.here"_qs};
    EXPECT_EQ(P::listedPins(pins, {u"app.here"_qs}), (QStringList{u"window.x"_qs, u"app.x"_qs, u"app.here"_qs}));
    EXPECT_EQ(P::leadingPins(pins, {u"app.here"_qs, u"action.lock"_qs}), (QStringList{u"action.lock"_qs, u"app.here"_qs}));

    EXPECT_EQ(P::encodeHidden({u"b"_qs, u"a"_qs}), u"a\nb");
    EXPECT_EQ(P::decodeHidden(u" a\t\n\nb\n"), (QSet<QString>{u"a"_qs, u"b"_qs}));
    EXPECT_EQ(P::togglingHidden(u"a"_qs, {u"a"_qs}), QSet<QString>());
    EXPECT_EQ(P::togglingHidden(u"a"_qs, {}), QSet<QString>{u"a"_qs});
}

namespace {

GlobalShortcut shortcut(qint64 key, GlobalShortcutModifiers modifiers = GlobalShortcutModifiers::command) {
    return GlobalShortcut(key, modifiers);
}

RS::Map fullMap() {
    RS::Map map;
    for (int i = 0; i < RS::limit; ++i)
        map.insert(u"app.%1"_qs.arg(i, 2, 10, QChar(u'0')), shortcut(i, GlobalShortcutModifiers::control));
    return map;
}

} // namespace

TEST(CommandBarRowShortcuts, StoredFormAndAssignment) {
    const RS::Map read = RS::decode(uR"({"app.a":"command:0","app.b":"bogus"})"_qs);
    EXPECT_EQ(read, (RS::Map{{u"app.a"_qs, shortcut(0)}}));
    EXPECT_TRUE(RS::decode(uR"(["command:0"])"_qs).isEmpty());
    EXPECT_TRUE(RS::decode(std::nullopt).isEmpty());
    EXPECT_EQ(RS::decode(RS::encode(read)), read);

    const RS::Map two{{u"A"_qs, shortcut(1)}, {u"B"_qs, shortcut(2)}};
    EXPECT_EQ(RS::assignmentIssue(shortcut(1), u"A"_qs, two), std::nullopt);
    EXPECT_EQ(RS::assignmentIssue(shortcut(2), u"A"_qs, two), RS::AssignmentIssue(RS::Occupied{u"B"_qs}));
    EXPECT_EQ(RS::assignmentIssue(shortcut(2, {}), u"A"_qs, two), RS::AssignmentIssue(RS::Invalid{}));

    const RS::Map full = fullMap();
    EXPECT_EQ(RS::assignmentIssue(shortcut(99), u"app.new"_qs, full), RS::AssignmentIssue(RS::Full{}));
    EXPECT_EQ(RS::assignmentIssue(shortcut(99), u"app.03"_qs, full), std::nullopt);
    EXPECT_EQ(RS::setting(shortcut(99), u"app.new"_qs, full), full);
    // Taking another row's shortcut frees that row's place first.
    const RS::Map taken = RS::setting(shortcut(3, GlobalShortcutModifiers::control), u"app.new"_qs, full);
    EXPECT_FALSE(taken.contains(u"app.03"_qs));
    EXPECT_EQ(taken.value(u"app.new"_qs, shortcut(0)), shortcut(3, GlobalShortcutModifiers::control));
    EXPECT_FALSE(RS::setting(std::nullopt, u"app.03"_qs, full).contains(u"app.03"_qs));

    // Hot-key slots: 200 for the first usable entry, 201 for the next, none past 64.
    RS::Map more = full;
    more.insert(u"app.99"_qs, shortcut(99));
    more.insert(u"app.!"_qs, shortcut(98, {}));
    const auto assigned = RS::hotKeySlots(more);
    ASSERT_EQ(assigned.size(), 64);
    EXPECT_EQ(assigned[0], (std::pair<QString, quint32>{u"app.00"_qs, 200}));
    EXPECT_EQ(assigned[1], (std::pair<QString, quint32>{u"app.01"_qs, 201}));
    EXPECT_EQ(assigned.back().first, u"app.63");
}

TEST(CommandBarRowShortcuts, PendingAppLaunch) {
    const RS::Map map{{u"app.a"_qs, shortcut(1)}};
    RS::PendingAppLaunch launch;
    launch.schedule(u"app.a"_qs, map);
    EXPECT_EQ(launch.take(map, true), u"app.a"_qs);
    EXPECT_EQ(launch.take(map, true), std::nullopt);

    launch.schedule(u"app.a"_qs, map);
    EXPECT_EQ(launch.take(map, false), std::nullopt);
    launch.schedule(u"app.a"_qs, map);
    EXPECT_EQ(launch.take({{u"app.a"_qs, shortcut(2)}}, true), std::nullopt);
    launch.schedule(u"app.a"_qs, map);
    EXPECT_EQ(launch.take({}, true), std::nullopt);
    launch.schedule(u"app.none"_qs, map);
    EXPECT_FALSE(launch.pending());
}

TEST(CommandBarOrder, CompletionKeepsWhatWasTyped) {
    EXPECT_EQ(CommandBarCompletion::completedQuery(u":set", u"Settings"_qs, std::nullopt), u":Settings");
    EXPECT_EQ(CommandBarCompletion::completedQuery(u"set", u"Settings"_qs, std::nullopt), u"Settings");
    EXPECT_EQ(CommandBarCompletion::completedQuery(u"set", u"Settings"_qs, u"Preferences"_qs), u"Preferences");
    EXPECT_EQ(CommandBarCompletion::retainedOriginal(u"set"_qs, u"Settings"_qs, u"Settings"_qs), u"set"_qs);
    EXPECT_EQ(CommandBarCompletion::retainedOriginal(u"set"_qs, u"Settings"_qs, u"Settingsx"_qs), std::nullopt);
    EXPECT_EQ(CommandBarCompletion::queryForLearning(u"Settings"_qs, u"set"_qs), u"set");
    EXPECT_EQ(CommandBarCompletion::queryForLearning(u"Settingsx"_qs, std::nullopt), u"Settingsx");
}

namespace {

CommandBarEntry row(const QString& id, const QString& title, bool active = false) {
    CommandBarEntry::Fields f;
    f.id = id;
    f.title = title;
    f.isActive = active;
    f.countsUsage = true;
    return CommandBarEntry(f);
}

} // namespace

TEST(CommandBarOrder, WeightsCombineEveryBoost) {
    CommandBarRankingContext context;
    context.now = 1'800'000'000;
    context.normalizedQuery = u"mb"_qs;
    context.aliases.insert(u"app.mail"_qs, u"mb"_qs);
    context.pins.insert(u"app.mail"_qs);
    context.usage = CommandBarUsage::recording({}, u"app.mail"_qs, context.now);
    context.memory.record(u"mb", u"app.mail"_qs, 1);
    // Alias 2400 (priority and boost), usage 12, memory 1, apps +80, pinned +60.
    EXPECT_EQ(CommandBarOrder::weights(row(u"app.mail"_qs, u"Mail"_qs), context), (CommandBarWeights{2400, 2553}));
    EXPECT_EQ(CommandBarOrder::weights(row(u"menu.1.Mail"_qs, u"Mail"_qs, true), context), (CommandBarWeights{0, -60}));

    // Equal text, one active: the active one first. An alias outranks a title equal to the query.
    const QList<CommandBarEntry> rows = {row(u"toggle.a"_qs, u"Night Shift"_qs), row(u"toggle.b"_qs, u"Night Shift"_qs, true),
                                         row(u"action.c"_qs, u"Nightly"_qs), row(u"action.d"_qs, u"Lamp"_qs)};
    CommandBarRankingContext plain;
    CommandBarIndex index;
    index.update(rows, plain.aliases);
    plain.normalizedQuery = u"night shift"_qs;
    EXPECT_EQ(index.ranked(rows, u"night shift", plain), (QList<int>{1, 0}));
    // The alias is found as a keyword of its row.
    plain.normalizedQuery = u"night"_qs;
    plain.aliases.insert(u"action.d"_qs, u"night"_qs);
    index.clear();
    index.update(rows, plain.aliases);
    EXPECT_EQ(index.ranked(rows, u"night", plain), (QList<int>{3, 1, 0, 2}));
}

TEST(CommandBarOrder, ApplicationTableSort) {
    struct App {
        QString title;
        QString key;
    };
    const QList<App> apps = {{u"Zed"_qs, u"app.zed"_qs}, {u"Files 10"_qs, u"app.f10"_qs}, {u"Files 9"_qs, u"app.f9"_qs},
                             {u"alpha"_qs, u"app.alpha"_qs}};
    const std::function<QString(const App&)> title = [](const App& a) { return a.title; };
    const std::function<QString(const App&)> key = [](const App& a) { return a.key; };
    const auto titles = [](const QList<App>& list) {
        QStringList out;
        for (const App& a : list)
            out.append(a.title);
        return out;
    };
    using Column = CommandBarAppSort::Column;
    EXPECT_EQ(titles(CommandBarAppSort::sorted(apps, Column::name, true, title, key, {}, {}, {})),
              (QStringList{u"alpha"_qs, u"Files 9"_qs, u"Files 10"_qs, u"Zed"_qs}));
    const QMap<QString, QString> aliases{{u"app.zed"_qs, u"b"_qs}, {u"app.f10"_qs, u"a"_qs}};
    for (const bool ascending : {true, false}) {
        const QStringList sorted = titles(CommandBarAppSort::sorted(apps, Column::alias, ascending, title, key, aliases, {}, {}));
        EXPECT_EQ(sorted.mid(2), (QStringList{u"alpha"_qs, u"Files 9"_qs}));
        EXPECT_EQ(sorted.front(), ascending ? u"Files 10" : u"Zed");
    }
    EXPECT_EQ(titles(CommandBarAppSort::sorted(apps, Column::pinned, false, title, key, {}, {}, {u"app.f9"_qs, u"app.zed"_qs})),
              (QStringList{u"alpha"_qs, u"Files 10"_qs, u"Files 9"_qs, u"Zed"_qs}));
}

TEST(CommandBarOrder, PresentationStateDropsLateResults) {
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    using Surface = CommandBarPresentationLifecycle::Surface;
    EXPECT_NE(Surface::home(first), Surface::home(second));
    EXPECT_EQ(Surface::hidden(), Surface::hidden());

    CommandBarPresentationLifecycle lifecycle;
    lifecycle.beginHome(first);
    EXPECT_TRUE(lifecycle.isLoadingHome());
    lifecycle.completeHomeHydration(first, false);
    EXPECT_TRUE(lifecycle.isLoadingHome());
    lifecycle.completeHomeHydration(first, true);
    EXPECT_EQ(lifecycle.surface(), Surface::home(first));
    EXPECT_TRUE(lifecycle.acceptsHomeUpdates(first, true));
    EXPECT_FALSE(lifecycle.acceptsSharedCacheCompletion(second, first, true));
    lifecycle.hide();
    lifecycle.beginHome(second);
    EXPECT_FALSE(lifecycle.acceptsHomeHydration(first, true));

    CommandBarDeferredRowShortcut deferred;
    deferred.schedule(u"app.mail"_qs, first);
    EXPECT_EQ(deferred.key(second), std::nullopt);
    EXPECT_EQ(deferred.key(first), u"app.mail"_qs);
    EXPECT_EQ(deferred.take(first), u"app.mail"_qs);
    EXPECT_EQ(deferred.take(first), std::nullopt);
    deferred.schedule(u"app.mail"_qs, first);
    deferred.cancel();
    EXPECT_EQ(deferred.key(first), std::nullopt);
}
