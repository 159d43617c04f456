#include "keepawake/KeepAwakeActiveIcon.h"
#include "keepawake/KeepAwakeIconTint.h"

#include "core/settings/DefaultsTable.h"
#include "platform/settings/SimUserDefaults.h"

#include <gtest/gtest.h>

TEST(KeepAwakeActiveIcon, CasesRawValuesSymbolsAndDropsInOrder) {
    struct Row {
        KeepAwakeActiveIcon icon;
        const char* raw;
        const char* symbol;
        double drop;
    };
    const Row rows[] = {
        {KeepAwakeActiveIcon::quorvelle, "quorvelle", nullptr, 0},
        {KeepAwakeActiveIcon::coffee, "coffee", "cup.and.saucer.fill", 1},
        {KeepAwakeActiveIcon::eye, "eye", "eye.fill", 0},
        {KeepAwakeActiveIcon::moon, "moon", "moon.fill", 0},
        {KeepAwakeActiveIcon::light, "light", "lightbulb.fill", 0.5},
    };
    ASSERT_EQ(std::size(rows), allKeepAwakeActiveIcons.size());
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(allKeepAwakeActiveIcons[i], row.icon);
        EXPECT_EQ(rawValue(row.icon), QLatin1String(row.raw));
        EXPECT_EQ(keepAwakeActiveIconFromRaw(QLatin1String(row.raw)), row.icon);
        EXPECT_EQ(systemSymbolName(row.icon),
                  row.symbol ? std::optional<QString>(QLatin1String(row.symbol)) : std::nullopt);
        EXPECT_EQ(menuBarDrop(row.icon), row.drop);
    }
}

TEST(KeepAwakeIconTint, CasesRawValuesAndColoursInOrder) {
    struct Row {
        KeepAwakeIconTint tint;
        const char* raw;
        QRgb color; // 0: none
    };
    const Row rows[] = {
        {KeepAwakeIconTint::orange, "orange", 0xFFFF9500}, {KeepAwakeIconTint::green, "green", 0xFF28CD41},
        {KeepAwakeIconTint::blue, "blue", 0xFF007AFF},     {KeepAwakeIconTint::purple, "purple", 0xFFAF52DE},
        {KeepAwakeIconTint::pink, "pink", 0xFFFF2D55},     {KeepAwakeIconTint::none, "none", 0},
    };
    ASSERT_EQ(std::size(rows), allKeepAwakeIconTints.size());
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(allKeepAwakeIconTints[i], row.tint);
        EXPECT_EQ(rawValue(row.tint), QLatin1String(row.raw));
        EXPECT_EQ(keepAwakeIconTintFromRaw(QLatin1String(row.raw)), row.tint);
        const std::optional<QColor> color = tintColor(row.tint);
        EXPECT_EQ(color.has_value(), row.color != 0);
        if (color) {
            EXPECT_EQ(color->rgba(), row.color);
        }
    }
}

TEST(KeepAwakeIconChoice, CurrentReadsTheStoredRawValueExactly) {
    platform::SimUserDefaults store;
    store.registerDefaults(Defaults::registeredDefaults());
    // Nothing stored: the registered defaults.
    EXPECT_EQ(currentKeepAwakeActiveIcon(store), KeepAwakeActiveIcon::quorvelle);
    EXPECT_EQ(currentKeepAwakeIconTint(store), KeepAwakeIconTint::orange);

    store.setValue(QStringLiteral("keepAwakeActiveIcon"), QStringLiteral("moon"));
    store.setValue(QStringLiteral("keepAwakeIconTint"), QStringLiteral("none"));
    EXPECT_EQ(currentKeepAwakeActiveIcon(store), KeepAwakeActiveIcon::moon);
    EXPECT_EQ(currentKeepAwakeIconTint(store), KeepAwakeIconTint::none);

    // Not a raw value (wrong case, empty, another type): the first case, and the text stays stored.
    for (const QVariant& bad : {QVariant(QStringLiteral("Coffee")), QVariant(QString()), QVariant(qlonglong(2))}) {
        SCOPED_TRACE(bad.toString().toStdString());
        store.setValue(QStringLiteral("keepAwakeActiveIcon"), bad);
        store.setValue(QStringLiteral("keepAwakeIconTint"), bad);
        EXPECT_EQ(currentKeepAwakeActiveIcon(store), KeepAwakeActiveIcon::quorvelle);
        EXPECT_EQ(currentKeepAwakeIconTint(store), KeepAwakeIconTint::orange);
        EXPECT_EQ(store.persistentValue(QStringLiteral("keepAwakeActiveIcon")), bad);
    }

    // Without any registration the fallbacks still hold.
    platform::SimUserDefaults bare;
    EXPECT_EQ(currentKeepAwakeActiveIcon(bare), KeepAwakeActiveIcon::quorvelle);
    EXPECT_EQ(currentKeepAwakeIconTint(bare), KeepAwakeIconTint::orange);
}
