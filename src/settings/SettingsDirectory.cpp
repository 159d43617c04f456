#include "settings/SettingsDirectory.h"

#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/Strings.h"
#include "core/localization/TextFormat.h"
#include "settings/SettingsDirectoryTexts.h"
#include "settings/SettingsSearchSupport.h"
#include "settings/SettingsSidebarSupport.h"

namespace SettingsDirectory {

namespace {

// Section ids of the sidebar: the catalogue's six categories, then the two groups split off
// from Essentials.
constexpr int essentialsSection = 0;
constexpr int utilitiesSection = 4;
constexpr int soundSection = 6;
constexpr int energyDisplaySection = 7;

// The name of a super-key source: Caps Lock, or "Right" with the key's glyph.
QString sourceLabel(SuperKeySource source, const Strings& strings, const FeatureHubStrings& hub,
                    AppLanguage language) {
    if (const auto symbol = SuperKeySourceSupport::symbol(source))
        return TextFormat::fill(SettingsDirectoryTexts::superKeyRightFormat(strings, hub, language), {*symbol},
                                QLocale::c());
    return SettingsDirectoryTexts::superKeyCapsLock(strings, hub, language);
}

SettingsDirectoryItem item(const SettingsDirectoryTexts::Page& page, const Strings& strings,
                           const FeatureHubStrings& hub, AppLanguage language, SuperKeySource superKeySource) {
    QString icon = page.icon;
    QStringList keywords = page.keywords;
    QList<std::pair<AppFeature, QStringList>> featureKeywords;
    for (const auto& entry : page.features)
        featureKeywords.append({entry.feature, entry.keywords});
    switch (page.page) {
    case SettingsPage::features:
        // Every feature's name finds the hub while the feature is installed.
        for (const AppFeature feature : allAppFeatures)
            featureKeywords.append({feature, {AppFeatureTexts::hubTitle(feature, strings, hub, language)}});
        break;
    case SettingsPage::superKey:
        icon = SuperKeySourceSupport::systemImage(superKeySource);
        for (const SuperKeySource source : SuperKeySourceSupport::allCases)
            keywords.append(sourceLabel(source, strings, hub, language));
        break;
    case SettingsPage::screenshot:
        featureKeywords = SettingsSearchSupport::screenCaptureFeatureKeywords(strings, language);
        break;
    default:
        break;
    }
    return SettingsDirectoryItem(page.page, page.title, icon, keywords, featureKeywords);
}

QList<SettingsSidebarItem> rowsWhere(const QList<SettingsSidebarItem>& rows,
                                     const std::function<bool(const SettingsSidebarItem&)>& test) {
    QList<SettingsSidebarItem> kept;
    for (const SettingsSidebarItem& row : rows) {
        if (test(row))
            kept.append(row);
    }
    return kept;
}

} // namespace

const QSet<SettingsPage>& toolOnlyPages() {
    static const QSet<SettingsPage> pages{SettingsPage::energy,   SettingsPage::mouse,      SettingsPage::switcher,
                                          SettingsPage::dock,     SettingsPage::cutPaste,   SettingsPage::quickTools,
                                          SettingsPage::screenshot};
    return pages;
}

QString featureTitle(AppFeature feature, const Strings& strings, AppLanguage language) {
    const FeatureHubStrings& hub = FeatureStrings::hub(language);
    if (feature == AppFeature::clipboardHistory)
        return SettingsDirectoryTexts::clipboardHistoryTitle(strings, hub, language);
    return AppFeatureTexts::hubTitle(feature, strings, hub, language);
}

QString featureIcon(AppFeature feature, SuperKeySource superKeySource) {
    return symbolName(feature, SuperKeySourceSupport::rawValue(superKeySource));
}

QList<SettingsDirectoryCategory> sections(const Strings& strings, AppLanguage language,
                                          SuperKeySource superKeySource) {
    const FeatureHubStrings& hub = FeatureStrings::hub(language);
    QList<SettingsDirectoryCategory> categories;
    for (const auto& category : SettingsDirectoryTexts::catalogue(strings, hub, language)) {
        SettingsDirectoryCategory built{category.title, {}};
        for (const auto& page : category.pages)
            built.items.append(item(page, strings, hub, language, superKeySource));
        categories.append(built);
    }
    return categories;
}

QList<SettingsSearchItem> searchItems(const Strings& strings, AppLanguage language, SuperKeySource superKeySource,
                                      bool keyboardLightIsSupported) {
    QList<SettingsSearchItem> pageItems;
    for (const SettingsDirectoryCategory& category : sections(strings, language, superKeySource)) {
        for (const SettingsDirectoryItem& page : category.items) {
            SettingsSearchItem entry;
            entry.id = SettingsItemID::page(page.page);
            entry.destination = {page.page, std::nullopt};
            entry.title = page.title;
            entry.icon = page.icon;
            entry.keywords = page.keywords;
            entry.keywordFeatures = page.keywordFeatures;
            pageItems.append(entry);
        }
    }
    const QList<SettingsSearchItem> features = SettingsSearchSupport::featureItems(
        strings, language, [&](AppFeature f) { return AppFeatureTexts::hubTitle(f, strings, FeatureStrings::hub(language), language); },
        [superKeySource](AppFeature f) { return featureIcon(f, superKeySource); });
    QList<SettingsSearchItem> items = SettingsSearchSupport::combinedItems(pageItems, features);

    const FeatureHubStrings& hub = FeatureStrings::hub(language);
    SettingsSearchItem menuBar;
    menuBar.id = SettingsItemID::setting(SettingsSectionAnchor::panelConfiguration);
    menuBar.destination = {SettingsPage::general, SettingsSectionAnchor::panelConfiguration};
    menuBar.title = SettingsDirectoryTexts::menuBarTitle(strings, hub, language);
    menuBar.icon = QStringLiteral("menubar.rectangle");
    menuBar.keywords = {SettingsDirectoryTexts::showMenuBarIcon(strings, hub, language)};
    items.append(menuBar);
    if (keyboardLightIsSupported)
        items.append(SettingsSearchSupport::keyboardBrightnessShortcutItem(strings, language));
    return items;
}

QList<SettingsSidebarSection> sidebarSections(const Strings& strings, AppLanguage language,
                                              SuperKeySource superKeySource, const IsAvailable& isAvailable,
                                              bool keyboardLightIsSupported) {
    const FeatureHubStrings& hub = FeatureStrings::hub(language);
    const auto title = [&](AppFeature f) { return featureTitle(f, strings, language); };
    const auto icon = [superKeySource](AppFeature f) { return featureIcon(f, superKeySource); };

    // Rows per category.
    QList<SettingsSidebarSection> phaseOne;
    const QList<SettingsDirectoryCategory> categories = sections(strings, language, superKeySource);
    for (qsizetype position = 0; position < categories.size(); ++position) {
        QList<SettingsSidebarItem> rows;
        for (const SettingsDirectoryItem& page : categories.at(position).items) {
            QList<AppFeature> preferred;
            for (const std::optional<AppFeature>& feature : page.keywordFeatures) {
                if (feature)
                    preferred.append(*feature);
            }
            QList<SettingsSidebarItem> pageRows =
                SettingsSidebarSupport::items(page.page, page.title, page.icon, preferred,
                                              !toolOnlyPages().contains(page.page), isAvailable, title, icon);
            if (page.page == SettingsPage::general) {
                pageRows.insert(1, SettingsSidebarItem{SettingsItemID::setting(SettingsSectionAnchor::panelConfiguration),
                                                       {SettingsPage::general, SettingsSectionAnchor::panelConfiguration},
                                                       SettingsDirectoryTexts::menuBarTitle(strings, hub, language),
                                                       QStringLiteral("menubar.rectangle")});
            }
            if (page.page == SettingsPage::shortcuts && isAvailable(AppFeature::brightness) && keyboardLightIsSupported) {
                pageRows.append(
                    SettingsSidebarItem{SettingsItemID::setting(SettingsSectionAnchor::keyboardBrightnessShortcuts),
                                        {SettingsPage::shortcuts, SettingsSectionAnchor::keyboardBrightnessShortcuts},
                                        SettingsDirectoryTexts::keyboardLight(strings, hub, language),
                                        QStringLiteral("keyboard")});
            }
            rows += pageRows;
        }
        if (!rows.isEmpty())
            phaseOne.append(SettingsSidebarSection{int(position), categories.at(position).title, rows});
    }

    // Regrouping: the everyday pages and the island first, sound and energy in groups of their own.
    const auto essentials = std::find_if(phaseOne.begin(), phaseOne.end(),
                                         [](const SettingsSidebarSection& s) { return s.id == essentialsSection; });
    if (essentials == phaseOne.end())
        return phaseOne;
    const QList<SettingsSidebarItem> e = essentials->items;

    const QList<SettingsSidebarItem> kept = rowsWhere(e, [](const SettingsSidebarItem& row) {
        return row.id == SettingsItemID::page(SettingsPage::general) ||
               row.id == SettingsItemID::page(SettingsPage::features) ||
               row.id == SettingsItemID::setting(SettingsSectionAnchor::panelConfiguration) ||
               row.destination.page == SettingsPage::monitor;
    });
    QList<SettingsSidebarItem> island;
    for (const SettingsSidebarSection& section : phaseOne) {
        if (section.id == utilitiesSection)
            island += rowsWhere(section.items, [](const SettingsSidebarItem& row) {
                return row.id == SettingsItemID::page(SettingsPage::notch);
            });
    }
    const QList<SettingsSidebarItem> sound = rowsWhere(e, [](const SettingsSidebarItem& row) {
        return row.destination.page == SettingsPage::general && row.destination.sectionAnchor &&
               *row.destination.sectionAnchor != SettingsSectionAnchor::panelConfiguration;
    });
    const QList<SettingsSidebarItem> energy = rowsWhere(
        e, [](const SettingsSidebarItem& row) { return row.destination.page == SettingsPage::energy; });

    const qsizetype lead = std::min<qsizetype>(3, kept.size());
    QList<SettingsSidebarItem> newEssentials = kept.mid(0, lead);
    newEssentials += island;
    newEssentials += kept.mid(lead);

    QList<SettingsSidebarSection> result{
        {essentialsSection, FeatureStrings::settingsCategories(language).essentials, newEssentials}};
    for (const SettingsSidebarSection& section : phaseOne) {
        if (section.id != utilitiesSection)
            continue;
        SettingsSidebarSection utilities = section;
        utilities.items = rowsWhere(section.items, [](const SettingsSidebarItem& row) {
            return row.id != SettingsItemID::page(SettingsPage::notch);
        });
        if (!utilities.items.isEmpty())
            result.append(utilities);
    }
    if (!sound.isEmpty())
        result.append({soundSection, hub.groupSound, sound});
    if (!energy.isEmpty())
        result.append({energyDisplaySection, hub.groupEnergyDisplay, energy});
    for (const SettingsSidebarSection& section : phaseOne) {
        if (section.id != essentialsSection && section.id != utilitiesSection)
            result.append(section);
    }
    return result;
}

QList<SettingsSidebarItem> sidebarItems(const Strings& strings, AppLanguage language, SuperKeySource superKeySource,
                                        const IsAvailable& isAvailable, bool keyboardLightIsSupported) {
    QList<SettingsSidebarItem> rows;
    for (const SettingsSidebarSection& section :
         sidebarSections(strings, language, superKeySource, isAvailable, keyboardLightIsSupported))
        rows += section.items;
    return rows;
}

} // namespace SettingsDirectory
