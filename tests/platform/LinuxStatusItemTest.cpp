// The tray icon's pieces that need widgets (menus) or only arithmetic: the context menu made
// again for each opening, the panel's text colour and the frame across the panel. This executable
// has a widget application of its own, which menus need.

#include "TestEnvironment.h"
#include "platform/ui/LinuxStatusItem.h"
#include "platform/ui/LinuxStatusItemHost.h"
#include "platform/ui/QtMenu.h"
#include "platform/ui/SimAppearance.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <gtest/gtest.h>

using platform::Menu;
using platform::MenuItem;

namespace {

Menu sampleMenu(QStringList* log, const QString& round, bool quitEnabled = true) {
    auto note = [log, round](const QString& what) { return [log, round, what] { *log << what + round; }; };
    MenuItem quit = MenuItem::makeAction(QStringLiteral("Quit Quorvelle"), note(QStringLiteral("quit")), QStringLiteral("q"));
    quit.enabled = quitEnabled;
    return Menu{MenuItem::makeAction(QStringLiteral("About Quorvelle"), note(QStringLiteral("about"))),
                MenuItem::makeSubmenu(QStringLiteral("Activate for…"),
                                      {MenuItem::makeAction(QStringLiteral("1 hour"), note(QStringLiteral("hour")), {}, 60)}),
                MenuItem::makeSeparator(), quit};
}

} // namespace

TEST(StatusMenu, TheSameItemsKeepTheirActionsAndRunTheNewestClosures) {
    QStringList log;
    QMenu menu;
    platform::fillQMenu(&menu, sampleMenu(&log, QStringLiteral("1")));
    const QList<QAction*> first = menu.actions();
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0]->text(), "About Quorvelle");
    EXPECT_TRUE(first[2]->isSeparator());
    EXPECT_EQ(first[3]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    ASSERT_NE(first[1]->menu(), nullptr);

    // Built again with the same items (an exported menu being opened): nothing changes under the
    // pointer, and the actions run what the newest build says.
    platform::fillQMenu(&menu, sampleMenu(&log, QStringLiteral("2")));
    EXPECT_EQ(menu.actions(), first);
    first[0]->trigger();
    first[1]->menu()->actions().at(0)->trigger();
    EXPECT_EQ(log, (QStringList{"about2", "hour2"}));

    // A changed item gives new actions.
    platform::fillQMenu(&menu, sampleMenu(&log, QStringLiteral("3"), false));
    const QList<QAction*> third = menu.actions();
    ASSERT_EQ(third.size(), 4);
    EXPECT_FALSE(third[3]->isEnabled());
    third[1]->menu()->actions().at(0)->trigger();
    EXPECT_EQ(log.last(), "hour3");

    // An action whose closure builds the menu again still runs to its end.
    Menu rebuilding{MenuItem::makeAction(QStringLiteral("Again"), [&] {
        platform::fillQMenu(&menu, Menu{MenuItem::makeAction(QStringLiteral("Other"), [] {})});
        log << QStringLiteral("rebuilt");
    })};
    platform::fillQMenu(&menu, rebuilding);
    menu.actions().at(0)->trigger();
    EXPECT_EQ(log.last(), "rebuilt");
    EXPECT_EQ(menu.actions().at(0)->text(), "Other");
}

TEST(LinuxStatusItem, TheLabelColourIsTheTraysOwnElseTheOppositeOfTheDesktopsScheme) {
    using platform::ColorScheme;
    using platform::LinuxStatusItem;
    const QColor published(0x2e, 0x34, 0x36);
    EXPECT_EQ(LinuxStatusItem::labelColorFor(published, ColorScheme::dark), published);
    EXPECT_EQ(LinuxStatusItem::labelColorFor(QColor(10, 20, 30, 40), ColorScheme::light), QColor(10, 20, 30))
        << "opaque";
    EXPECT_EQ(LinuxStatusItem::labelColorFor(std::nullopt, ColorScheme::dark), QColor::fromRgba(LinuxStatusItem::lightLabel));
    EXPECT_EQ(LinuxStatusItem::labelColorFor(std::nullopt, ColorScheme::light), QColor::fromRgba(LinuxStatusItem::darkLabel));
    EXPECT_EQ(LinuxStatusItem::labelColorFor(QColor(), ColorScheme::light), QColor::fromRgba(LinuxStatusItem::darkLabel));
}

TEST(LinuxStatusItem, WithoutColoursFromTheTrayTheLabelFollowsTheDesktopsScheme) {
    platform::SimAppearance appearance;
    platform::LinuxStatusItem item(appearance);
    EXPECT_EQ(item.labelColor(), QColor::fromRgba(platform::LinuxStatusItem::darkLabel));
    QSignalSpy changed(&item, &platform::StatusItem::labelColorChanged);
    appearance.setColorScheme(platform::ColorScheme::dark);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(item.labelColor(), QColor::fromRgba(platform::LinuxStatusItem::lightLabel));
    appearance.setIncreaseContrast(true); // another setting: nothing to redraw
    EXPECT_EQ(changed.count(), 1);
}

TEST(LinuxStatusItemHost, TheForegroundIsTheFirstOfTheTraysFourColours) {
    using Host = platform::LinuxStatusItemHost;
    // Foreground, error, warning, success; 16 bits a channel.
    EXPECT_EQ(Host::foregroundFromTrayColors({11822, 13364, 13878, 0xcccc, 0, 0, 0xf5f5, 0x7979, 0, 0x4e4e, 0x9a9a, 0x0606}),
              QColor(0x2e, 0x34, 0x36));
    EXPECT_EQ(Host::foregroundFromTrayColors({0xffff, 0xffff, 0xffff}), QColor(255, 255, 255));
    EXPECT_EQ(Host::foregroundFromTrayColors({0x1ffff, 0, 0}), QColor(255, 0, 0)) << "out of range is full";
    EXPECT_EQ(Host::foregroundFromTrayColors({0xffff, 0xffff}), std::nullopt);
    EXPECT_EQ(Host::foregroundFromTrayColors({}), std::nullopt);
}

TEST(LinuxStatusItem, TheFrameReachesAcrossARowPanelThatHoldsTheIcon) {
    using platform::LinuxStatusItem;
    const QRect icon(1897, 1, 22, 30);
    struct Case {
        const char* what;
        std::optional<QRect> panel;
        QRect expected;
    } cases[] = {
        {"no panel known", std::nullopt, icon},
        {"a tray as narrow as its icon", QRect(1896, 0, 24, 32), QRect(1897, 0, 22, 32)},
        {"a panel across the screen", QRect(0, 0, 1920, 28), QRect(1897, 0, 22, 28)},
        {"a column at the side", QRect(1890, 0, 30, 600), icon},
        {"a panel elsewhere", QRect(0, 1052, 1920, 28), icon},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinuxStatusItem::spanPanel(icon, c.panel), c.expected) << c.what;
}

int main(int argc, char** argv) {
    // Offscreen always: no tray host here publishes colours, so the desktop's scheme decides.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(testsupport::makeTemporaryHomeListener());
    return RUN_ALL_TESTS();
}
