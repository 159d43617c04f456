#pragma once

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

// The view at `url` made in `engine` with `properties`, owned by `owner`; null, with a failure of
// the test, when it cannot be made.
inline QQuickItem* makeView(QQmlEngine& engine, const QUrl& url, const QVariantMap& properties, QObject& owner) {
    QQmlComponent component(&engine, url);
    QObject* made = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    EXPECT_NE(made, nullptr) << url.fileName().toStdString() << ": " << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(made);
    if (item)
        item->setParent(&owner);
    return item;
}

// The item named `name` among the visual items under `root`.
inline QQuickItem* childNamed(QQuickItem* root, const QString& name) {
    for (QQuickItem* item : root->childItems()) {
        if (item->objectName() == name)
            return item;
        if (QQuickItem* found = childNamed(item, name))
            return found;
    }
    return nullptr;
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

    platform::SimUserDefaults defaults;
    platform::SimAppearance desktop;
    std::unique_ptr<AppAppearanceController> controller;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<testsupport::QmlWarningCollector> warnings;
};
