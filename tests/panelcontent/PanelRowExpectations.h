#pragma once

// What a row of the panel's sections shows, as the row tables name it.

#include "core/localization/AppLanguage.h"
#include "core/settings/Defaults.h"
#include "panelcontent/PanelRowContent.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

constexpr AppLanguage en = AppLanguage::enUS;

// The row's fields that a table names: title, caption, symbol, attention, permission title and
// action, accessory title and action.
struct Expected {
    QString id;
    QString title;
    QString caption;
    QString symbol;
    bool attention = false;
    QString permissionTitle = {};
    QString permissionAction = {};
    QString accessoryTitle = {};
    QString accessoryAction = {};
};

inline void expectRow(const PanelRowContent& row, const Expected& e, const std::string& where) {
    SCOPED_TRACE(where + " " + e.id.toStdString());
    EXPECT_EQ(row.id, e.id);
    EXPECT_EQ(row.title, e.title);
    EXPECT_EQ(row.caption, e.caption);
    EXPECT_EQ(row.symbol, e.symbol);
    EXPECT_EQ(row.needsAttention, e.attention);
    EXPECT_EQ(row.permissionTitle, e.permissionTitle);
    EXPECT_EQ(row.permissionAction, e.permissionAction);
    EXPECT_EQ(row.accessoryTitle, e.accessoryTitle);
    EXPECT_EQ(row.accessoryAction, e.accessoryAction);
}

inline void registerAll(platform::SimUserDefaults& defaults) {
    Defaults::registerDefaults(defaults, {QStringLiteral("3.0.0"), false, std::nullopt});
}

} // namespace
