#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"

#include <gtest/gtest.h>

TEST(TextCatalogs, EnglishIsTheCurrentLanguageAndFillsEveryField) {
    EXPECT_EQ(L10n::shared().language(), AppLanguage::enUS);
    EXPECT_TRUE(Strings::hasLanguage(AppLanguage::enUS));
    const Strings& s = L10n::shared().s();
    EXPECT_EQ(&s, &Strings::enUS());
    EXPECT_EQ(s.menuQuit, QStringLiteral("Quit Quorvelle"));
    EXPECT_EQ(s.menuActivateFor, QStringLiteral("Activate for\u2026"));
    EXPECT_EQ(s.launchAtLoginNeedsApproval.count(QChar(0x203A)), 2);
    EXPECT_TRUE(s.menuBarIconDisallowedBody.contains(QStringLiteral("\u201CAllow in the Menu Bar\u201D")));

    const AppearanceStrings& appearance = FeatureStrings::appearance(AppLanguage::enUS);
    EXPECT_EQ(appearance.label, QStringLiteral("Appearance"));
    EXPECT_EQ(appearance.liquidGlass, QStringLiteral("Liquid Glass"));
}

TEST(TextCatalogs, AFormatFieldFillsBothPlacesWithTheOrganisersName) {
    const QString text = TextFormat::fill(L10n::shared().s().menuBarIconManagerHintFormat,
                                          {QStringLiteral("Tidy Bar"), QStringLiteral("Tidy Bar")});
    EXPECT_EQ(text, QStringLiteral("Tidy Bar is open and may be keeping the icon in its hidden section. Look for "
                                   "Quorvelle there, or set Tidy Bar to always show Quorvelle."));
}

TEST(TextCatalogs, LanguageIdentifiersAreExact) {
    EXPECT_EQ(AppLanguageSupport::rawValue(AppLanguage::enUS), QStringLiteral("en-US"));
    EXPECT_EQ(AppLanguageSupport::fromRaw(QStringLiteral("en-US")), AppLanguage::enUS);
    for (const char* other : {"en-us", "en", "en-US ", ""})
        EXPECT_FALSE(AppLanguageSupport::fromRaw(QString::fromLatin1(other))) << other;
}
