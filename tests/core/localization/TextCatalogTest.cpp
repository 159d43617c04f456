#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextCatalogs.h"
#include "core/localization/TextFormat.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* out);

namespace {

// The languages whose central texts are complete; each is checked in full.
const AppLanguage completeLanguages[] = {AppLanguage::enUS, AppLanguage::ptBR, AppLanguage::de, AppLanguage::fr, AppLanguage::es};

std::string id(AppLanguage language) { return AppLanguageSupport::rawValue(language).toStdString(); }

const Strings::Field* field(const QString& name) {
    for (const Strings::Field& f : Strings::fields()) {
        if (QLatin1String(f.name) == name)
            return &f;
    }
    return nullptr;
}

QString text(AppLanguage language, const char* name) {
    const Strings::Field* f = field(QLatin1String(name));
    return f ? Strings::forLanguage(language).*(f->text) : QString();
}

// The placeholders of a format text in order ("%@", "%d" ...), as the filler reads them.
QStringList placeholders(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(%(?:\d+\$)?(?:@|l{0,2}[di]|(?:\.\d+)?f)|%%)"));
    QStringList found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found.append(match.captured());
    return found;
}

} // namespace

TEST(TextCatalogs, TheRecordHasEveryFieldFilledInEveryCompleteLanguage) {
    // 1,043 fields, and the two of ours that tell of keep awake's refused start.
    ASSERT_EQ(Strings::fields().size(), 1043u + 2u);
    EXPECT_STREQ(Strings::fields().front().name, "statusIdleTooltip");
    EXPECT_STREQ(Strings::fields().back().name, "keepAwakeRefusedBody");

    // Words of other shapes than camelCase that the texts may hold.
    static const QSet<QString> properNames = {QStringLiteral("PulseAudio"), QStringLiteral("PipeWire"), QStringLiteral("iPhone"),
                                              QStringLiteral("iPad"),       QStringLiteral("iTunes"),   QStringLiteral("GitHub")};
    static const QRegularExpression camelCase(QStringLiteral(R"(\b[A-Za-z]*[a-z][A-Z][A-Za-z]*\b)"));
    for (AppLanguage language : completeLanguages) {
        EXPECT_TRUE(Strings::hasLanguage(language)) << id(language);
        EXPECT_TRUE(TextCatalogs::haveLanguage(language)) << id(language);
        const Strings& record = Strings::forLanguage(language);
        for (const Strings::Field& f : Strings::fields()) {
            const QString& t = record.*(f.text);
            EXPECT_FALSE(t.trimmed().isEmpty()) << id(language) << " " << f.name;
            EXPECT_NE(t, QLatin1String(f.name)) << id(language) << " " << f.name;
            for (const QRegularExpressionMatch& match : camelCase.globalMatch(t))
                EXPECT_TRUE(properNames.contains(match.captured())) << id(language) << " " << f.name << ": " << match.captured().toStdString();
            // Only the unit after a number starts with a space, and only the about text has a line.
            if (qstrcmp(f.name, "mediaMegabytesSuffix") != 0) {
                EXPECT_EQ(t, t.trimmed()) << id(language) << " " << f.name;
            }
            EXPECT_EQ(t.count(QLatin1Char('\n')), qstrcmp(f.name, "aboutDescription") == 0 ? 1 : 0) << id(language) << " " << f.name;
            EXPECT_FALSE(t.contains(QLatin1String("..."))) << id(language) << " " << f.name;
        }
    }
}

TEST(TextCatalogs, FormatTextsKeepTheEnglishPlaceholdersAndPlainTextsHoldNone) {
    int formats = 0;
    for (const Strings::Field& f : Strings::fields()) {
        const QStringList english = placeholders(Strings::enUS().*(f.text));
        EXPECT_EQ(f.isFormat, !english.isEmpty()) << f.name;
        formats += f.isFormat;
        for (const QString& p : english)
            EXPECT_TRUE(p == QLatin1String("%@") || p == QLatin1String("%d")) << f.name;
        for (AppLanguage language : completeLanguages)
            EXPECT_EQ(placeholders(Strings::forLanguage(language).*(f.text)), english) << id(language) << " " << f.name;
    }
    EXPECT_EQ(formats, 55);
    // The percent signs of two plain texts are text, and stay as they are.
    for (AppLanguage language : completeLanguages) {
        EXPECT_EQ(text(language, "memoryStylePercent"), QStringLiteral("%"));
        // French sets a space between the number and the sign.
        static const QRegularExpression hundredPercent(QStringLiteral("100 ?%"));
        EXPECT_TRUE(text(language, "mixerResetTooltip").contains(hundredPercent)) << id(language);
    }
}

TEST(TextCatalogs, FilledFormatTextsTakeTheirArgumentsInOrder) {
    for (AppLanguage language : completeLanguages) {
        const QString selected = TextFormat::fill(text(language, "uninstallerSelectedFormat"), {3, 7});
        EXPECT_LT(selected.indexOf(QLatin1Char('3')), selected.indexOf(QLatin1Char('7'))) << id(language);
        const QString popularity = TextFormat::fill(text(language, "homebrewPopularityFormat"),
                                                    {QStringLiteral("12,345"), QStringLiteral("30")});
        EXPECT_LT(popularity.indexOf(QLatin1String("12,345")), popularity.indexOf(QLatin1String("30"))) << id(language);
        // The unit follows the number after a space, in the language's own abbreviation.
        EXPECT_TRUE(text(language, "mediaMegabytesSuffix").startsWith(QLatin1Char(' '))) << id(language);
    }
    EXPECT_EQ(QStringLiteral("25") + Strings::enUS().mediaMegabytesSuffix, QStringLiteral("25 MB"));
    EXPECT_EQ(QStringLiteral("25") + Strings::fr().mediaMegabytesSuffix, QStringLiteral("25 Mo"));
    EXPECT_EQ(TextFormat::fill(Strings::enUS().uninstallerSelectedFormat, {3, 7}), QStringLiteral("3 of 7 selected"));
}

TEST(TextCatalogs, TheApplicationsNameStandsExactlyInTheFieldsThatCarryIt) {
    const QSet<QString> named = {
        "statusIdleTooltip", "statusActiveUntil", "statusActiveIndefinite", "menuAbout", "menuQuit", "menuHide",
        "keepAwakeActiveIconQuorvelle", "notifyBatteryTitle", "adminPromptClamshellOn", "adminPromptClamshellOff",
        "adminPromptRecover", "adminPromptUpdate", "adminPromptSudoersInstall", "adminPromptSudoersRemove", "settingsTitle",
        "advancedResetDescription", "advancedUninstallDescription", "advancedUninstallButton",
        "advancedUninstallConfirmTitle", "advancedUninstallConfirmBody", "advancedUninstallFailedBody",
        "keepAwakeAutoStart", "switcherEnable", "switcherTakeOverSystemShortcutsCaption", "uninstallerFDAHint",
        "homebrewMissingBody", "homebrewShellSetupBody", "homebrewTerminalFallback", "updateNotifyTitle",
        "updateNeedsApplicationsTitle", "updateNeedsApplicationsBody", "secureInputHeldFormat", "secureInputUnidentified",
        "obStart", "obStepWelcomeTitle", "obStepDoneBody", "obLanguageUpdateBody", "cleaningNeedsAxBody", "donateHeading",
        "donateMessage", "supportIntroTitle", "supportIntroStarButton", "supportIntroStarMessage", "discordIntroTitle",
        "discordIntroMessage", "communityIntroFollowButton", "homebrewOfficialIntroMessage", "menuBarIconManagerHintFormat",
        "menuBarIconDisallowedBody", "shortcutTakeOverAction", "shortcutTakeOverCaption", "cleanerNotifDenied",
        "launchAtLoginNeedsApplications", "launchAtLoginNeedsApproval", "mouseAccelerationCaption"};
    ASSERT_EQ(named.size(), 55);
    // The Portuguese star button says "give a star on GitHub" without the name.
    const QSet<QString> withoutName[] = {{}, {QStringLiteral("supportIntroStarButton")}};
    for (AppLanguage language : completeLanguages) {
        const QSet<QString>& exceptions = withoutName[language == AppLanguage::ptBR ? 1 : 0];
        for (const Strings::Field& f : Strings::fields()) {
            const QString& t = Strings::forLanguage(language).*(f.text);
            const bool carries = qstrcmp(f.name, "communityIntroFollowButton") == 0
                                     ? t.contains(QLatin1String("@quorvelle"))
                                     : t.contains(QLatin1String("Quorvelle"));
            const bool expected = named.contains(QLatin1String(f.name)) && !exceptions.contains(QLatin1String(f.name));
            EXPECT_EQ(carries, expected) << id(language) << " " << f.name;
            EXPECT_FALSE(t.contains(QLatin1String("quorvelle"), Qt::CaseInsensitive) && !carries) << f.name;
        }
    }
}

TEST(TextCatalogs, ElevenFieldsReadTheSameInEveryLanguage) {
    const char* const same[] = {"keepAwakeActiveIconQuorvelle", "cpuLabel",          "gpuLabel",       "homebrewName",
                                "mediaToolGIF",                 "mediaFPS",          "mediaOCRMode",   "monitorShowCPU",
                                "monitorShowGPU",               "memoryStylePercent", "monitorItemDiskSMART"};
    for (const char* name : same) {
        for (AppLanguage language : TextCatalogs::selectableLanguages())
            EXPECT_EQ(text(language, name), text(AppLanguage::enUS, name)) << id(language) << " " << name;
    }
}

// The texts whose wording is fixed, each held by the record of its language as given or as the
// glossary words it here.
TEST(TextCatalogs, FixedTextsStandUnchanged) {
    QFile file(QStringLiteral(QUORVELLE_FIXED_TEXTS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << QUORVELLE_FIXED_TEXTS;
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("texts")).toArray();
    ASSERT_GT(rows.size(), 900);
    QSet<QString> checkedLanguages;
    for (const QJsonValue& value : rows) {
        const QJsonArray row = value.toArray();
        const QString name = row.at(0).toString();
        const std::optional<AppLanguage> language = AppLanguageSupport::fromRaw(row.at(1).toString());
        ASSERT_TRUE(language) << row.at(1).toString().toStdString();
        const Strings::Field* f = field(name);
        ASSERT_TRUE(f) << name.toStdString();
        if (std::find(std::begin(completeLanguages), std::end(completeLanguages), *language) == std::end(completeLanguages))
            continue;
        checkedLanguages.insert(row.at(1).toString());
        // A fourth element is the text's wording on this system (the glossary row is checked with
        // the glossaries).
        const QString expected = row.at(row.size() > 3 ? 3 : 2).toString();
        EXPECT_EQ(Strings::forLanguage(*language).*(f->text), expected) << id(*language) << " " << f->name;
    }
    EXPECT_EQ(checkedLanguages.size(), qsizetype(std::size(completeLanguages)));
}

TEST(TextCatalogs, FeatureCatalogsCarryTheirTexts) {
    const AppearanceStrings& appearance = FeatureStrings::appearance(AppLanguage::enUS);
    EXPECT_EQ(appearance.label, QStringLiteral("Appearance"));
    EXPECT_EQ(appearance.liquidGlass, QStringLiteral("Liquid Glass"));
}
