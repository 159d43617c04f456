#include "windowservices/SwitcherSupport.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {
SwitcherItem win(platform::WindowID id, qint32 pid, bool onScreen = true, bool fullscreen = false,
                 Rect frame = Rect(0, 0, 100, 100)) {
    return SwitcherItem::window(id, QStringLiteral("t%1").arg(id), QStringLiteral("App"), pid, std::nullopt, onScreen,
                                false, false, fullscreen, frame);
}

QStringList ids(const QList<SwitcherItem>& items) {
    QStringList result;
    for (const SwitcherItem& item : items)
        result.append(item.id);
    return result;
}
} // namespace

TEST(SwitcherItem, MakesWindowAndApplicationRecords) {
    const SwitcherItem w = SwitcherItem::window(4242, "Report", "Writer", 10, 11, true, false, true, false,
                                                Rect(1, 2, 3, 4));
    EXPECT_EQ(w.id, "w:4242");
    EXPECT_EQ(w.windowID, 4242u);
    EXPECT_EQ(w.previewWindowID(), 4242u);
    EXPECT_EQ(w.pid, 10);
    EXPECT_EQ(w.windowOwnerPID, 11);
    EXPECT_TRUE(w.isOnScreen);
    EXPECT_TRUE(w.isMinimized);
    EXPECT_FALSE(w.isOnHiddenSpace);
    EXPECT_EQ(w.frame, Rect(1, 2, 3, 4));
    EXPECT_EQ(SwitcherItem::window(1, "", "", 10, std::nullopt, false, false, false, false, {}).windowOwnerPID, 10);

    const SwitcherItem a = SwitcherItem::appOnly("Files", 77, true);
    EXPECT_EQ(a.id, "a:77");
    EXPECT_EQ(a.title, "Files");
    EXPECT_EQ(a.appName, "Files");
    EXPECT_EQ(a.windowOwnerPID, 77);
    EXPECT_FALSE(a.windowID);
    EXPECT_FALSE(a.previewWindowID());
    EXPECT_TRUE(a.isAppHidden);
    EXPECT_FALSE(a.isOnScreen || a.isMinimized || a.isFullscreen || a.isOnHiddenSpace);
    EXPECT_EQ(a.frame, Rect());

    const SwitcherItem hidden = w.withHiddenSpaceState(true);
    EXPECT_TRUE(hidden.isOnHiddenSpace);
    EXPECT_NE(hidden, w);
    EXPECT_EQ(hidden.withHiddenSpaceState(false), w);
}

TEST(SwitcherItem, ReadsStoredRulesAndWindowlessMode) {
    const QVariantMap stored{{" org.gnome.Nautilus\n", "showWithoutWindows"},
                             {"org.gnome.Nautilus", "hidden"},
                             {"  ", "hidden"},
                             {"org.kde.dolphin", "sometimes"},
                             {"org.mozilla.firefox", 3},
                             {"org.gimp.GIMP", "windowsOnly"}};
    const auto rules = SwitcherAppRules::rules(stored);
    // " org…" sorts before "org…": the later key wins after trimming.
    EXPECT_EQ(rules, (QHash<QString, SwitcherAppRule>{{"org.gnome.Nautilus", SwitcherAppRule::hidden},
                                                      {"org.gimp.GIMP", SwitcherAppRule::windowsOnly}}));
    EXPECT_TRUE(SwitcherAppRules::rules(std::nullopt).isEmpty());

    using SwitcherWindowlessAppsSupport::mode;
    EXPECT_EQ(mode(QString("off"), true), SwitcherWindowlessApps::all);
    EXPECT_EQ(mode(std::nullopt, false), SwitcherWindowlessApps::finder);
    EXPECT_EQ(mode(QString("bogus"), false), SwitcherWindowlessApps::finder);
    EXPECT_EQ(mode(QString("off"), false), SwitcherWindowlessApps::off);
    EXPECT_EQ(rawValue(SwitcherWindowlessApps::all), "all");
}

TEST(SwitcherSupport, FirstValueOfEachProcessWins) {
    const auto map = SwitcherSupport::firstValuesByPID<QString>({{1, "a"}, {2, "b"}, {1, "c"}});
    EXPECT_EQ(map, (QHash<qint32, QString>{{1, "a"}, {2, "b"}}));
}

struct CompatibilityCase {
    std::optional<QString> bundle;
    std::optional<QString> path;
    std::optional<QString> name;
    bool expected;
};

TEST(SwitcherSupport, RecognisesWinePrograms) {
    const CompatibilityCase cases[] = {
        {QString("org.winehq.wine"), QString("/usr/bin/wine64"), std::nullopt, false},
        {std::nullopt, QString("/usr/lib/wine/wine64-preloader"), std::nullopt, true},
        {std::nullopt, QString("/tmp/winetemp-1234/setup.exe"), std::nullopt, true},
        {std::nullopt, QString("/opt/Winebox/app"), std::nullopt, false},
        {std::nullopt, QString("//"), QString("wine"), false},
        {std::nullopt, QString(""), QString("wineserver"), true},
        {std::nullopt, std::nullopt, QString("Wine"), false},
        {std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwitcherSupport::isCompatibilityLayerApp(c.bundle, c.path, c.name), c.expected)
            << c.path.value_or("-").toStdString() << " " << c.name.value_or("-").toStdString();
}

TEST(SwitcherSupport, KeepsUnmatchedWindowsOnlyWhenTheyAreAccountedFor) {
    struct Case {
        bool hiddenSpace, confirmed, excluded;
        std::optional<bool> orderedIn;
        bool allowsUnverified, expected;
    };
    const Case cases[] = {
        {true, false, false, true, false, true},
        {true, false, false, false, false, false},
        {true, false, false, std::nullopt, false, false},
        {true, false, false, std::nullopt, true, true},
        {true, false, true, true, false, false},
        {false, true, false, std::nullopt, false, true},
        {false, true, true, std::nullopt, false, false},
        {false, false, false, true, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwitcherSupport::keepsUnmatchedWindow(c.hiddenSpace, c.confirmed, c.excluded, c.orderedIn,
                                                        c.allowsUnverified),
                  c.expected);
    EXPECT_TRUE(SwitcherSupport::isConfirmedHiddenAppWindow(true, {3}));
    EXPECT_FALSE(SwitcherSupport::isConfirmedHiddenAppWindow(true, {}));
    EXPECT_TRUE(SwitcherSupport::unwitnessedSurfaceIsLeftover(false, true, 0));
    EXPECT_FALSE(SwitcherSupport::unwitnessedSurfaceIsLeftover(false, false, 0));
    EXPECT_FALSE(SwitcherSupport::unwitnessedSurfaceIsLeftover(false, true, 1));
}

TEST(SwitcherSupport, ChoosesWindowlessAppsByRuleThenMode) {
    const QList<SwitcherAppCandidate> candidates{{1, QString("org.gnome.Nautilus")},
                                                 {2, QString("org.gimp.GIMP")},
                                                 {3, std::nullopt},
                                                 {4, QString("org.kde.kate")},
                                                 {5, QString("org.gnome.Nautilus")},
                                                 {6, QString("org.kde.okular")}};
    const QHash<QString, SwitcherAppRule> rules{{"org.gimp.GIMP", SwitcherAppRule::showWithoutWindows},
                                                {"org.kde.kate", SwitcherAppRule::hidden}};
    const QString files("org.gnome.Nautilus");
    EXPECT_EQ(SwitcherSupport::windowlessAppPIDs(SwitcherWindowlessApps::off, candidates, {}, {}, files, rules),
              (QList<qint32>{2}));
    EXPECT_EQ(SwitcherSupport::windowlessAppPIDs(SwitcherWindowlessApps::all, candidates, {6}, {3}, files, rules),
              (QList<qint32>{1, 2, 5}));
    EXPECT_EQ(SwitcherSupport::windowlessAppPIDs(SwitcherWindowlessApps::finder, candidates, {1}, {}, files, rules),
              (QList<qint32>{2, 5}));
    EXPECT_EQ(SwitcherSupport::windowlessAppPIDs(SwitcherWindowlessApps::finder, candidates, {}, {}, std::nullopt, rules),
              (QList<qint32>{2}));
    EXPECT_TRUE(SwitcherSupport::hidesApp(QString("org.kde.kate"), rules));
    EXPECT_FALSE(SwitcherSupport::hidesApp(QString("org.gimp.GIMP"), rules));
    EXPECT_FALSE(SwitcherSupport::hidesApp(std::nullopt, rules));
}

TEST(SwitcherSupport, KeepsTheWindowsMostlyOnTheTargetDisplay) {
    const QList<Rect> displays{Rect(0, 0, 1000, 800), Rect(1000, 0, 1000, 800)};
    const QList<SwitcherItem> items{
        win(1, 1, true, false, Rect(100, 100, 300, 300)),  // first display
        win(2, 1, true, false, Rect(900, 100, 300, 300)),  // mostly second
        win(3, 2, true, false, Rect(850, 100, 300, 300)),  // equal halves: the first display wins
        win(4, 2, true, false, Rect(5000, 0, 100, 100)),   // off every display
        win(5, 3, true, false, Rect(1200, 100, 0, 300)),   // empty frame
        SwitcherItem::appOnly("Files", 9, false),
    };
    EXPECT_EQ(ids(SwitcherSupport::itemsOnDisplay(items, displays, 0)), (QStringList{"w:1", "w:3"}));
    EXPECT_EQ(ids(SwitcherSupport::itemsOnDisplay(items, displays, 1)), (QStringList{"w:2"}));
    EXPECT_TRUE(SwitcherSupport::itemsOnDisplay(items, displays, 2).isEmpty());
    EXPECT_TRUE(SwitcherSupport::itemsOnDisplay(items, displays, -1).isEmpty());
}

TEST(SwitcherSupport, GroupsExpandsAndOrdersRows) {
    const QList<SwitcherItem> items{win(1, 10, false), win(2, 20), win(3, 10, true), win(4, 10, true, true),
                                    win(5, 20, true, true), win(6, 30)};
    const QList<SwitcherItem> groups = SwitcherSupport::groupWindowsByApp(items);
    EXPECT_EQ(ids(groups), (QStringList{"w:4", "w:5", "w:6"}));
    EXPECT_EQ(ids(SwitcherSupport::expandGroupedWindows(items, groups)),
              (QStringList{"w:4", "w:1", "w:3", "w:5", "w:2", "w:6"}));
    EXPECT_EQ(ids(SwitcherSupport::orderedForSession(items, QString("w:5"))),
              (QStringList{"w:5", "w:1", "w:2", "w:3", "w:4", "w:6"}));
    EXPECT_EQ(SwitcherSupport::orderedForSession(items, QString("w:99")), items);
    EXPECT_EQ(SwitcherSupport::orderedForSession(items, std::nullopt), items);
}

TEST(SwitcherSupport, SelectsTheRowsShownWhenAListOpens) {
    QList<SwitcherItem> items{win(1, 10), win(2, 10), win(3, 10), win(4, 20), win(5, 20), win(6, 30)};
    items[4].windowOwnerPID = 99; // a helper draws window 5 for app 20
    using Indices = QList<qsizetype>;
    struct Case {
        int limit;
        std::optional<qint32> front;
        Indices expected;
    };
    const Case cases[] = {
        {0, std::nullopt, {}},
        {6, std::nullopt, {0, 1, 2, 3, 4, 5}},
        {1, std::nullopt, {0}},
        {3, std::nullopt, {0, 1, 3}},
        {4, std::nullopt, {0, 1, 3, 5}},
        {5, std::nullopt, {0, 1, 2, 3, 5}},
        {2, 10, {0, 1}},
        {5, 99, {3, 4}},
        {5, 42, {}},
        {0, 10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwitcherSupport::visibleSelectionIndices(items, c.limit, c.front), c.expected) << c.limit;
}
