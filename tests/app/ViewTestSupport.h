#pragma once

#include "QmlWarningCollector.h"
#include "app/look/AppAppearanceController.h"
#include "app/look/ViewEngine.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimAppearance.h"

#include <QtQml/QQmlEngine>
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

    platform::SimUserDefaults defaults;
    platform::SimAppearance desktop;
    std::unique_ptr<AppAppearanceController> controller;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<testsupport::QmlWarningCollector> warnings;
};
