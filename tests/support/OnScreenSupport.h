#pragma once

// What tests of the real application on an X11 screen share: its status menu once drawn, its
// windows by title, the items inside them, and screenshots of the whole screen.

#include "ItemLookup.h"
#include "TestEnvironment.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/ui/StatusItem.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <gtest/gtest.h>

namespace onscreen {

// The status menu once it is open and drawn on the screen.
inline QMenu* openMenu() {
    QMenu* menu = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
    });
    if (!shown || !QTest::qWaitForWindowExposed(menu->windowHandle()))
        return nullptr;
    // Drawn on the screen: its area no longer shows one flat colour.
    const bool drawn = QTest::qWaitFor([&] {
        const QImage area =
            QGuiApplication::primaryScreen()->grabWindow(0, menu->x(), menu->y(), menu->width(), menu->height()).toImage();
        if (area.isNull())
            return false;
        for (int y = 0; y < area.height(); y += 2)
            for (int x = 0; x < area.width(); x += 2)
                if (area.pixel(x, y) != area.pixel(0, 0))
                    return true;
        return false;
    });
    return drawn ? menu : nullptr;
}

// Sends real input through the X server (XTest).
inline bool xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// A real click at a point of the screen.
inline bool clickAt(QPoint global, int button = 1) {
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QString::number(button)});
}

inline QPoint centreOf(QQuickItem* item) {
    return item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The tray has placed the icon and shows it: the embedded icon window is mapped and its frame
// has held still for a few turns (a tray lays its icons out again as others come and go, and a
// click on an icon it has not mapped yet is the tray's own).
inline bool iconPlaced(const platform::StatusItem& item, int timeoutMs = 10000) {
    std::optional<platform::Rect> last;
    int steadyTurns = 0;
    return QTest::qWaitFor([&] {
        const std::optional<platform::Rect> frame = item.frame();
        if (!frame || frame->width() <= 0 || frame->minX() <= 0) {
            steadyTurns = 0;
            return false;
        }
        bool mapped = false;
        for (QWidget* widget : QApplication::topLevelWidgets())
            mapped = mapped || (widget->inherits("QSystemTrayIconSys") && widget->testAttribute(Qt::WA_Mapped));
        steadyTurns = (mapped && last == frame) ? steadyTurns + 1 : 0;
        last = frame;
        return steadyTurns >= 5;
    }, timeoutMs);
}

// Paints the tray icon's window at once, so a picture of the tray taken next shows the icon as it
// is now.
inline void repaintTrayIcon() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QSystemTrayIconSys"))
            widget->repaint();
    }
}

// A real right click on the tray icon, as a user makes it: the tray shows the item's menu.
inline void rightClick(const platform::StatusItem& item) {
    clickAt(platform::LinuxScreens::toQt(*item.frame()).center().toPoint(), 3);
}

inline QStringList titles(QMenu* menu) {
    QStringList found;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            found << action->text();
    }
    return found;
}

inline QAction* actionTitled(QMenu* menu, const QString& title) {
    for (QAction* action : menu->actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

inline QQuickWindow* windowTitled(const QString& title) {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->title() == title)
            return qobject_cast<QQuickWindow*>(window);
    }
    return nullptr;
}


// A frame drawn after this call: a frame swapped while the test waited for the state it shows
// would not come again by itself.
inline bool freshFrame(QQuickWindow* window, int timeoutMs = 2000) {
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    window->update();
    return drawn.wait(timeoutMs);
}

inline void saveScreen(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name);
}

// The main of such a test: a widget application in English with a runtime folder of its own,
// each test in a temporary HOME.
inline int runTests(int argc, char** argv) {
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    qputenv("LANGUAGE", "en_US");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(testsupport::makeTemporaryHomeListener());
    return RUN_ALL_TESTS();
}

} // namespace onscreen
