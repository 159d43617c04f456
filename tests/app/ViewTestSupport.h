#pragma once

#include "ItemLookup.h"
#include "QmlWarningCollector.h"
#include "app/look/AppAppearanceController.h"
#include "app/look/ViewEngine.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimAppearance.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << "{\n";
    for (const QString& text : list)
        *out << "  " << text.toStdString() << "\n";
    *out << "}";
}

namespace viewtest {


// Lays out what waits for layout: positioners and layouts place their items as the window is
// polished, which a grab does at once, so positions and implicit sizes are current afterwards.
inline void layOut(QQuickWindow& window) { (void)window.grabWindow(); }

// Makes `window` as tall as `item` asks plus `margin`, keeping its width. A new height can change
// what the item asks for, so it repeats until the two agree.
inline bool fitHeight(QQuickWindow& window, const QQuickItem& item, int margin) {
    return QTest::qWaitFor([&] {
        layOut(window);
        const int height = int(std::ceil(item.implicitHeight())) + margin;
        if (window.height() == height)
            return true;
        window.resize(window.width(), height);
        return false;
    });
}

// A new window on a desktop-like ground of the scheme showing `item` at `width`, 12 inside its
// edges and as tall as the item asks; exposed when it returns.
inline std::unique_ptr<QQuickWindow> showInWindow(QQuickItem& item, double width, bool dark) {
    auto window = std::make_unique<QQuickWindow>();
    window->setColor(dark ? QColor(40, 42, 48) : QColor(236, 238, 242));
    item.setParentItem(window->contentItem());
    item.setX(12);
    item.setY(12);
    item.setWidth(width);
    window->resize(int(width) + 24, int(std::ceil(item.implicitHeight())) + 24);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

// A left click on the middle of `item`, once the window is laid out.
inline void clickCentre(QQuickWindow& window, const QQuickItem& item) {
    layOut(window);
    QTest::mouseClick(&window, Qt::LeftButton, {}, item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint());
}

// Saves a render to be looked at as `<folder>/<name>.png`.
inline void saveRender(const QImage& image, const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace viewtest

// What a view test needs: the application's appearance made from simulations (light until told
// otherwise), an engine set up for our views, and a collector that fails the test on any QML
// warning.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = std::make_unique<AppAppearanceController>(defaults, desktop);
        AppAppearanceController::setShared(controller.get());
        controller->apply();
        engine = std::make_unique<QQmlEngine>();
        ViewEngine::prepare(*engine);
        warnings = std::make_unique<testsupport::QmlWarningCollector>(*engine);
    }

    void TearDown() override {
        if (warnings) {
            EXPECT_EQ(warnings->warnings(), QStringList());
        }
        warnings.reset();
        engine.reset();
        AppAppearanceController::setShared(nullptr);
        controller.reset();
    }

    void setDark(bool dark) { controller->setAppearance(dark ? AppAppearance::dark : AppAppearance::light); }

    // The view at `url` made with `properties`, a child of `parent`; a view that does not load
    // fails the test with QML's reason.
    QQuickItem* makeView(const QUrl& url, const QVariantMap& properties, QObject* parent) {
        QQmlComponent component(engine.get(), url);
        if (!component.isReady()) {
            ADD_FAILURE() << url.fileName().toStdString() << ": " << component.errorString().toStdString();
            return nullptr;
        }
        auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
        EXPECT_NE(item, nullptr) << url.fileName().toStdString() << ": " << component.errorString().toStdString();
        if (item)
            item->setParent(parent);
        return item;
    }

    // An item from QML text written in the test, owned by `parent`.
    QQuickItem* makeInline(const QByteArray& qml, QObject* parent) {
        QQmlComponent component(engine.get());
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        if (item)
            item->setParent(parent);
        return item;
    }

    platform::SimUserDefaults defaults;
    platform::SimAppearance desktop;
    std::unique_ptr<AppAppearanceController> controller;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<testsupport::QmlWarningCollector> warnings;
};
