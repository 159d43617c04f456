#include "core/localization/L10n.h"
#include "core/localization/TextCatalogs.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QString key = QStringLiteral("appLanguage");

// A language that has no texts yet: until one exists, it stands for every such language.
AppLanguage languageWithoutTexts() {
    for (AppLanguage language : AppLanguageSupport::allCases) {
        if (!TextCatalogs::haveLanguage(language))
            return language;
    }
    ADD_FAILURE() << "every language has texts; this test needs another case";
    return AppLanguage::enUS;
}

} // namespace

TEST(L10n, StartsWithTheStoredPickElseWithTheSystemsChoiceWithoutStoringIt) {
    const AppLanguage missing = languageWithoutTexts();
    const QString missingId = AppLanguageSupport::rawValue(missing);
    const struct {
        const char* name;
        std::optional<QString> stored;
        QStringList preferred;
        AppLanguage expected;
    } table[] = {
        {"nothing stored, Portuguese of Portugal first", std::nullopt, {"pt-PT", "en-US"}, AppLanguage::ptBR},
        {"nothing stored, English", std::nullopt, {"en-GB"}, AppLanguage::enUS},
        {"a stored pick wins over the system", QStringLiteral("en-US"), {"pt-BR"}, AppLanguage::enUS},
        {"a stored pick of Portuguese", QStringLiteral("pt-BR"), {"de-DE"}, AppLanguage::ptBR},
        {"an identifier in another case", QStringLiteral("PT-BR"), {"en-US"}, AppLanguage::enUS},
        {"an unknown identifier", QStringLiteral("klingon"), {"pt"}, AppLanguage::ptBR},
        {"a stored language without texts", missingId, {"pt-BR"}, AppLanguage::ptBR},
        {"the system's choice has no texts", std::nullopt, {missingId}, AppLanguage::enUS},
    };
    for (const auto& row : table) {
        platform::SimUserDefaults defaults;
        if (row.stored)
            defaults.setValue(key, *row.stored);
        const L10n l10n(defaults, row.preferred);
        EXPECT_EQ(l10n.language(), row.expected) << row.name;
        // The choice at start is never written back: a stored value stays as it was.
        EXPECT_EQ(defaults.persistentValue(key), row.stored ? QVariant(*row.stored) : QVariant()) << row.name;
    }
}

TEST(L10n, APickIsStoredAndAnnouncedEvenWhenAlreadyInForce) {
    platform::SimUserDefaults defaults;
    L10n l10n(defaults, {QStringLiteral("en-US")});
    QSignalSpy changed(&l10n, &L10n::languageChanged);

    ASSERT_TRUE(l10n.setLanguage(AppLanguage::ptBR));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(l10n.language(), AppLanguage::ptBR);
    EXPECT_EQ(l10n.languageIdentifier(), QStringLiteral("pt-BR"));
    EXPECT_EQ(defaults.persistentValue(key), QVariant(QStringLiteral("pt-BR")));
    EXPECT_EQ(&l10n.s(), &Strings::forLanguage(AppLanguage::ptBR));

    ASSERT_TRUE(l10n.setLanguage(AppLanguage::ptBR));
    EXPECT_EQ(changed.count(), 2);

    // Back to English: the record is the English one again, field for field.
    ASSERT_TRUE(l10n.setLanguage(AppLanguage::enUS));
    EXPECT_EQ(&l10n.s(), &Strings::enUS());
    EXPECT_EQ(defaults.persistentValue(key), QVariant(QStringLiteral("en-US")));
    EXPECT_EQ(changed.count(), 3);
}

TEST(L10n, ALanguageWithoutCompleteTextsCannotBePicked) {
    platform::SimUserDefaults defaults;
    L10n l10n(defaults, {QStringLiteral("en-US")});
    QSignalSpy changed(&l10n, &L10n::languageChanged);
    const AppLanguage missing = languageWithoutTexts();

    EXPECT_FALSE(l10n.setLanguage(missing));
    EXPECT_EQ(l10n.language(), AppLanguage::enUS);
    EXPECT_FALSE(defaults.isStored(key));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(TextCatalogs::selectableLanguages().contains(missing));
    // English and Brazilian Portuguese are complete, and offered first.
    EXPECT_EQ(TextCatalogs::selectableLanguages().mid(0, 2), QList<AppLanguage>({AppLanguage::enUS, AppLanguage::ptBR}));
}

TEST(L10n, FormattingLocaleFollowsTheLanguage) {
    platform::SimUserDefaults defaults;
    L10n l10n(defaults, {QStringLiteral("pt-BR")});
    const auto system = FormattingLocale::System::fromPosixLocale(QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(l10n.formattingLocale(system).identifier(), QStringLiteral("pt-DE-u-fw-mon-hc-h23"));
    l10n.setLanguage(AppLanguage::enUS);
    EXPECT_EQ(l10n.formattingLocale(system).identifier(), QStringLiteral("en-DE-u-fw-mon-hc-h23"));
}
