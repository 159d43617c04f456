#include "linkcleaner/URLCleanerRulesModel.h"

#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "core/settings/DefaultsKey.h"
#include "linkcleaner/URLCleanerService.h"
#include "linkcleaner/URLCleaning.h"
#include "platform/Platform.h"

namespace {

using URLCleaning::allSites;
using URLCleaning::NameSets;

NameSets storedTokens(const platform::UserDefaults& defaults, const QString& key) {
    return URLCleaning::tokens(defaults.stringValue(key));
}

} // namespace

URLCleanerRulesModel::URLCleanerRulesModel(QObject* parent)
    : URLCleanerRulesModel(platform::Platform::shared().userDefaults(), parent) {}

URLCleanerRulesModel::URLCleanerRulesModel(platform::UserDefaults& defaults, QObject* parent)
    : QObject(parent), m_defaults(defaults) {
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, [this](const QStringList& keys) {
        if (keys.contains(DefaultsKey::urlCleanerCustomParameters) || keys.contains(DefaultsKey::urlCleanerSiteParameters) ||
            keys.contains(DefaultsKey::urlCleanerDisabledParameters))
            Q_EMIT changed();
    });
    connect(&L10n::shared(), &L10n::languageChanged, this, &URLCleanerRulesModel::changed);
}

QVariantMap URLCleanerRulesModel::texts() const {
    const Strings& s = L10n::shared().s();
    return {{QStringLiteral("title"), s.urlCleanerRulesTitle},
            {QStringLiteral("caption"), s.urlCleanerRulesCaption},
            {QStringLiteral("coverageCaption"), s.urlCleanerRulesCoverageCaption},
            {QStringLiteral("switchOffGroup"), s.urlCleanerRulesRemoveSiteButton},
            {QStringLiteral("deleteName"), s.urlCleanerRulesRemoveButton},
            {QStringLiteral("addSite"), s.urlCleanerRulesAddSite},
            {QStringLiteral("parameterPlaceholder"), s.urlCleanerRulesParameterPlaceholder},
            {QStringLiteral("add"), s.urlCleanerRulesAddButton},
            {QStringLiteral("matchCaption"), s.urlCleanerRulesMatchCaption},
            {QStringLiteral("sitePlaceholder"), QStringLiteral("example.com")}};
}

QString URLCleanerRulesModel::countText(int enabled) {
    const Strings& s = L10n::shared().s();
    return enabled == 1 ? s.urlCleanerRulesCountSingular : TextFormat::fill(s.urlCleanerRulesCountPluralFormat, {enabled});
}

QVariantList URLCleanerRulesModel::groups() const {
    QVariantList list;
    for (const URLCleaning::RuleGroup& group : URLCleaning::ruleGroups(URLCleanerService::rules(m_defaults))) {
        QVariantList entries;
        for (const URLCleaning::RuleGroup::Entry& e : group.entries)
            entries << QVariantMap{{QStringLiteral("name"), e.name},
                                   {QStringLiteral("isBuiltIn"), e.isBuiltIn},
                                   {QStringLiteral("isEnabled"), e.isEnabled}};
        const int enabled = group.enabledCount();
        const QString draft = m_drafts.value(group.site);
        list << QVariantMap{{QStringLiteral("site"), group.site},
                            {QStringLiteral("title"), group.site == allSites ? L10n::shared().s().urlCleanerRulesAllSites : group.site},
                            {QStringLiteral("countText"), countText(enabled)},
                            {QStringLiteral("enabledCount"), enabled},
                            {QStringLiteral("canSwitchOff"), enabled > 0},
                            {QStringLiteral("expanded"), m_expanded.contains(group.site)},
                            {QStringLiteral("draft"), draft},
                            {QStringLiteral("canAdd"), URLCleaning::parameterName(draft).has_value()},
                            {QStringLiteral("entries"), entries}};
    }
    return list;
}

void URLCleanerRulesModel::setShowingAddSite(bool showing) {
    if (showing == m_showingAddSite)
        return;
    m_showingAddSite = showing;
    Q_EMIT changed();
}

void URLCleanerRulesModel::setSiteDraft(const QString& text) {
    if (text == m_siteDraft)
        return;
    m_siteDraft = text;
    Q_EMIT changed();
}

void URLCleanerRulesModel::setSiteParameterDraft(const QString& text) {
    if (text == m_siteParameterDraft)
        return;
    m_siteParameterDraft = text;
    Q_EMIT changed();
}

bool URLCleanerRulesModel::canAddSite() const {
    return URLCleaning::siteKey(m_siteDraft) && URLCleaning::parameterName(m_siteParameterDraft);
}

void URLCleanerRulesModel::setNameEnabled(const QString& site, const QString& name, bool on) {
    NameSets disabled = storedTokens(m_defaults, DefaultsKey::urlCleanerDisabledParameters);
    if (on) {
        const auto it = disabled.find(site);
        if (it != disabled.end())
            it->second.erase(name);
    } else {
        disabled[site].insert(name);
    }
    m_defaults.setValue(DefaultsKey::urlCleanerDisabledParameters, URLCleaning::storageValue(disabled));
}

void URLCleanerRulesModel::deleteName(const QString& site, const QString& name) {
    if (site == allSites) {
        std::set<QString> names = URLCleaning::customParameters(m_defaults.stringValue(DefaultsKey::urlCleanerCustomParameters));
        names.erase(name);
        m_defaults.setValue(DefaultsKey::urlCleanerCustomParameters, URLCleaning::storageValue(names));
        return;
    }
    NameSets added = storedTokens(m_defaults, DefaultsKey::urlCleanerSiteParameters);
    const auto it = added.find(site);
    if (it != added.end())
        it->second.erase(name);
    m_defaults.setValue(DefaultsKey::urlCleanerSiteParameters, URLCleaning::storageValue(added));
}

void URLCleanerRulesModel::switchOffGroup(const QString& site) {
    QList<URLCleaning::RuleGroup::Entry> entries;
    for (const URLCleaning::RuleGroup& group : URLCleaning::ruleGroups(URLCleanerService::rules(m_defaults))) {
        if (group.site == site)
            entries = group.entries;
    }
    NameSets disabled = storedTokens(m_defaults, DefaultsKey::urlCleanerDisabledParameters);
    std::set<QString> own;
    for (const URLCleaning::RuleGroup::Entry& e : entries) {
        if (e.isBuiltIn)
            disabled[site].insert(e.name);
        else
            own.insert(e.name);
    }
    QVariantMap changes{{DefaultsKey::urlCleanerDisabledParameters, URLCleaning::storageValue(disabled)}};
    if (!own.empty()) {
        if (site == allSites) {
            std::set<QString> names =
                URLCleaning::customParameters(m_defaults.stringValue(DefaultsKey::urlCleanerCustomParameters));
            for (const QString& name : own)
                names.erase(name);
            changes.insert(DefaultsKey::urlCleanerCustomParameters, URLCleaning::storageValue(names));
        } else {
            NameSets added = storedTokens(m_defaults, DefaultsKey::urlCleanerSiteParameters);
            for (const QString& name : own)
                added[site].erase(name);
            changes.insert(DefaultsKey::urlCleanerSiteParameters, URLCleaning::storageValue(added));
        }
    }
    m_defaults.applyChanges(changes);
}

void URLCleanerRulesModel::toggleExpanded(const QString& site) {
    if (!m_expanded.remove(site))
        m_expanded.insert(site);
    Q_EMIT changed();
}

void URLCleanerRulesModel::setDraft(const QString& site, const QString& text) {
    if (m_drafts.value(site) == text)
        return;
    m_drafts.insert(site, text);
    Q_EMIT changed();
}

void URLCleanerRulesModel::addParameter(const QString& site) {
    const std::optional<QString> name = URLCleaning::parameterName(m_drafts.value(site));
    if (!name)
        return;
    m_drafts.insert(site, QString());
    NameSets disabled = storedTokens(m_defaults, DefaultsKey::urlCleanerDisabledParameters);
    const auto off = disabled.find(site);
    if (off != disabled.end())
        off->second.erase(*name);
    QVariantMap changes{{DefaultsKey::urlCleanerDisabledParameters, URLCleaning::storageValue(disabled)}};
    if (site == allSites) {
        std::set<QString> names = URLCleaning::customParameters(m_defaults.stringValue(DefaultsKey::urlCleanerCustomParameters));
        names.insert(*name);
        changes.insert(DefaultsKey::urlCleanerCustomParameters, URLCleaning::storageValue(names));
    } else {
        NameSets added = storedTokens(m_defaults, DefaultsKey::urlCleanerSiteParameters);
        added[site].insert(*name);
        changes.insert(DefaultsKey::urlCleanerSiteParameters, URLCleaning::storageValue(added));
    }
    m_defaults.applyChanges(changes);
    Q_EMIT changed();
}

void URLCleanerRulesModel::addSite() {
    const std::optional<QString> key = URLCleaning::siteKey(m_siteDraft);
    const std::optional<QString> name = URLCleaning::parameterName(m_siteParameterDraft);
    if (!key || !name)
        return;
    m_siteDraft.clear();
    m_siteParameterDraft.clear();
    NameSets added = storedTokens(m_defaults, DefaultsKey::urlCleanerSiteParameters);
    added[*key].insert(*name);
    m_defaults.setValue(DefaultsKey::urlCleanerSiteParameters, URLCleaning::storageValue(added));
    Q_EMIT changed();
}
