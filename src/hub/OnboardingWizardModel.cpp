#include "hub/OnboardingWizardModel.h"

#include "app/services/AppInfo.h"
#include "core/features/FeatureRuntime.h"
#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextCatalogs.h"
#include "core/settings/DefaultsKey.h"
#include "hub/FeatureHubSupport.h"
#include "hub/SelectedPermissionsStepModel.h"
#include "platform/settings/UserDefaults.h"

namespace {

QString stepName(OnboardingStep step) {
    switch (step) {
    case OnboardingStep::welcome:
        return QStringLiteral("welcome");
    case OnboardingStep::purpose:
        return QStringLiteral("purpose");
    case OnboardingStep::permissions:
        return QStringLiteral("permissions");
    case OnboardingStep::done:
        return QStringLiteral("done");
    }
    return {};
}

} // namespace

OnboardingWizardModel::OnboardingWizardModel(Services services, OnboardingMode mode, std::function<void()> onFinish,
                                             QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_steps(OnboardingModeSupport::steps(mode)),
      m_onFinish(std::move(onFinish)) {
    platform::UserDefaults& defaults = m_services.defaults;
    m_selection = OnboardingSupport::initialSelection(
        defaults.boolValue(DefaultsKey::hasOnboarded), defaults.integerValue(DefaultsKey::onboardingStep),
        [&defaults](AppFeature feature) { return isAvailable(feature, defaults); });
    rebuildTexts();
    followStep();
    connect(&m_services.l10n, &L10n::languageChanged, this, [this] {
        rebuildTexts();
        Q_EMIT navigationChanged();
        Q_EMIT selectionChanged();
    });
    // What can be installed follows what is installed (fan control).
    connect(&m_services.runtime, &FeatureRuntime::revisionChanged, this, [this] {
        rebuildTexts();
        Q_EMIT selectionChanged();
    });
}

OnboardingWizardModel::~OnboardingWizardModel() {
    if (m_onScreen && m_services.suppressGuide)
        m_services.suppressGuide(false);
}

void OnboardingWizardModel::setOnScreen(bool onScreen) {
    if (onScreen == m_onScreen)
        return;
    m_onScreen = onScreen;
    if (onScreen && OnboardingSupport::isOutOfRange(m_services.defaults.integerValue(DefaultsKey::onboardingStep),
                                                    pageCount()))
        setIndex(0);
    if (m_services.suppressGuide)
        m_services.suppressGuide(onScreen);
    Q_EMIT onScreenChanged();
}

int OnboardingWizardModel::index() const {
    return OnboardingSupport::clampedIndex(m_services.defaults.integerValue(DefaultsKey::onboardingStep), pageCount());
}

OnboardingStep OnboardingWizardModel::currentStep() const { return m_steps.at(index()); }

QString OnboardingWizardModel::stepName() const { return ::stepName(currentStep()); }

bool OnboardingWizardModel::backEnabled() const { return index() > 0; }

QString OnboardingWizardModel::backTitle() const { return m_services.l10n.s().obBack; }

QString OnboardingWizardModel::forwardTitle() const {
    const Strings& s = m_services.l10n.s();
    return index() < pageCount() - 1 ? s.obContinue : s.obStart;
}

// Only languages whose texts are complete are offered, as in the settings.
QStringList OnboardingWizardModel::languageNames() const {
    QStringList names;
    for (const AppLanguage language : TextCatalogs::selectableLanguages())
        names.append(AppLanguageSupport::displayName(language));
    return names;
}

int OnboardingWizardModel::languageIndex() const {
    return int(TextCatalogs::selectableLanguages().indexOf(m_services.l10n.language()));
}

QStringList OnboardingWizardModel::selectedFeatures() const {
    QStringList raws;
    for (AppFeature feature : allAppFeatures) {
        if (m_selection.features.contains(feature))
            raws.append(rawValue(feature));
    }
    return raws;
}

QString OnboardingWizardModel::selectedPreset() const {
    return m_selection.preset ? rawValue(*m_selection.preset) : QString();
}

QString OnboardingWizardModel::countText() const {
    return FeatureHubSupport::activeCountText(FeatureStrings::hub(m_services.l10n.language()),
                                              int(m_selection.features.size()), m_services.runtime.installableCount());
}

void OnboardingWizardModel::back() { setIndex(std::max(index() - 1, 0)); }

void OnboardingWizardModel::forward() {
    const int current = index();
    if (current < pageCount() - 1) {
        if (currentStep() == OnboardingStep::purpose) {
            const QStringList keys =
                m_selection.preset ? FeaturePresetSupport::enableKeys(*m_selection.preset) : QStringList();
            m_services.runtime.replaceAvailable(m_selection.features, keys);
        }
        setIndex(current + 1);
        return;
    }
    // The next showing starts on the welcome page.
    setIndex(0);
    if (m_onFinish)
        m_onFinish();
}

void OnboardingWizardModel::chooseLanguage(int index) {
    const QList<AppLanguage> languages = TextCatalogs::selectableLanguages();
    if (index < 0 || index >= languages.size())
        return;
    m_services.l10n.setLanguage(languages[index]);
}

void OnboardingWizardModel::chooseBundle(const QString& preset) {
    if (const std::optional<FeaturePreset> chosen = featurePresetFromRaw(preset))
        setSelection(OnboardingSupport::choosing(*chosen));
}

void OnboardingWizardModel::toggleFeature(const QString& raw) {
    const std::optional<AppFeature> feature = appFeatureFromRaw(raw);
    if (!feature ||
        AppFeatureTexts::installBlockedReason(*feature, m_services.defaults, m_services.l10n.language()))
        return;
    setSelection(OnboardingSupport::toggling(m_selection, *feature));
}

void OnboardingWizardModel::setIndex(int index) {
    const int before = this->index();
    m_services.defaults.setValue(DefaultsKey::onboardingStep, index);
    if (before == this->index())
        return;
    followStep();
    Q_EMIT indexChanged();
    Q_EMIT navigationChanged();
}

void OnboardingWizardModel::setSelection(OnboardingSupport::Selection selection) {
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    Q_EMIT selectionChanged();
}

// The permissions page starts afresh, with the other permissions closed, whenever the wizard
// arrives on it; the last one stays until then, so a page on its way out keeps its model.
void OnboardingWizardModel::followStep() {
    if (currentStep() != OnboardingStep::permissions)
        return;
    if (m_permissionsStep)
        m_permissionsStep->deleteLater();
    m_permissionsStep = new SelectedPermissionsStepModel(
        {m_services.l10n, m_services.permissions, m_services.defaults, m_services.clock, m_services.portalSources},
        m_selection.features, this);
    Q_EMIT permissionsStepChanged();
}

void OnboardingWizardModel::rebuildTexts() {
    const AppLanguage language = m_services.l10n.language();
    const Strings& s = Strings::forLanguage(language);
    const FeatureHubStrings& hub = FeatureStrings::hub(language);
    m_texts = {
        {QStringLiteral("appName"), AppInfo::name()},
        {QStringLiteral("obStepWelcomeBody"), s.obStepWelcomeBody},
        {QStringLiteral("obLanguageLabel"), s.obLanguageLabel},
        {QStringLiteral("obWelcomeBullet1Title"), s.obWelcomeBullet1Title},
        {QStringLiteral("obWelcomeBullet1Body"), s.obWelcomeBullet1Body},
        {QStringLiteral("obWelcomeBullet2Title"), s.obWelcomeBullet2Title},
        {QStringLiteral("obWelcomeBullet2Body"), s.obWelcomeBullet2Body},
        {QStringLiteral("obWelcomeBullet3Title"), s.obWelcomeBullet3Title},
        {QStringLiteral("obWelcomeBullet3Body"), s.obWelcomeBullet3Body},
        {QStringLiteral("obStepDoneTitle"), s.obStepDoneTitle},
        {QStringLiteral("obStepDoneBody"), s.obStepDoneBody},
        {QStringLiteral("obDoneHint"), s.obDoneHint},
        {QStringLiteral("obPurposeTitle"), s.obPurposeTitle},
        {QStringLiteral("obPurposeBody"), s.obPurposeBody},
        {QStringLiteral("obPurposeSkip"), s.obPurposeSkip},
        {QStringLiteral("featuresHeading"), hub.tabFeatures.toUpper()},
    };

    m_bundles.clear();
    for (const QVariant& entry : FeatureHubSupport::presetEntries(hub)) {
        QVariantMap bundle = entry.toMap();
        const QString spoken = bundle.value(QStringLiteral("name")).toString() + QStringLiteral(". ") +
                               bundle.value(QStringLiteral("description")).toString();
        bundle.insert(QStringLiteral("accessibleName"), spoken);
        m_bundles.append(bundle);
    }

    m_groups.clear();
    for (FeatureGroup group : allFeatureGroups) {
        QVariantList cards;
        for (AppFeature feature : ::features(group)) {
            const QString title = AppFeatureTexts::hubTitle(feature, s, hub, language);
            const QString description = AppFeatureTexts::hubDescription(feature, s, hub, language, m_services.defaults);
            const std::optional<QString> reason =
                AppFeatureTexts::installBlockedReason(feature, m_services.defaults, language);
            QString spoken = title + QStringLiteral(". ") + description;
            if (reason)
                spoken += QStringLiteral(". ") + *reason;
            cards.append(QVariantMap{{QStringLiteral("feature"), rawValue(feature)},
                                     {QStringLiteral("title"), title},
                                     {QStringLiteral("description"), description},
                                     {QStringLiteral("symbol"), symbolName(feature, m_services.defaults)},
                                     {QStringLiteral("blocked"), reason.has_value()},
                                     {QStringLiteral("reason"), reason.value_or(QString())},
                                     {QStringLiteral("accessibleName"), spoken}});
        }
        m_groups.append(QVariantMap{{QStringLiteral("title"), AppFeatureTexts::groupTitle(group, language)},
                                    {QStringLiteral("features"), cards}});
    }
    Q_EMIT textsChanged();
}
