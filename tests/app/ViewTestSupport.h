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
