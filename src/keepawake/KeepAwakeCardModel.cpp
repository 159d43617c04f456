#include "keepawake/KeepAwakeCardModel.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/SettingsBinding.h"
#include "keepawake/KeepAwakeAutomationSupport.h"
#include "keepawake/KeepAwakeChoices.h"
#include "keepawake/KeepAwakeManager.h"
#include "keepawake/KeepAwakeTexts.h"
#include "keepawake/KeepAwakeViewFeed.h"
#include "permissions/Permissions.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/settings/UserDefaults.h"

KeepAwakeCardModel::KeepAwakeCardModel(QObject* parent)
    : KeepAwakeCardModel(KeepAwakeManager::shared(), platform::Platform::shared().userDefaults(),
                         platform::Platform::shared().clock(), &Permissions::shared(), parent) {}

KeepAwakeCardModel::KeepAwakeCardModel(KeepAwakeManager& manager, platform::UserDefaults& defaults, platform::Clock& clock,
                                       Permissions* permissions, QObject* parent)
    : QObject(parent), m_manager(manager), m_defaults(defaults), m_clock(clock), m_permissions(permissions),
      m_feed(new KeepAwakeViewFeed(manager, defaults, clock, false, this)), m_settings(new SettingsBinding(defaults, this)),
      m_untilTime(clock.now().addSecs(3600)) {
    for (const QString& key : KeepAwakeChoices::optionKeys())
        m_settings->bind(key);
    connect(m_feed, &KeepAwakeViewFeed::changed, this, &KeepAwakeCardModel::changed);
    connect(m_feed, &KeepAwakeViewFeed::statusTextChanged, this, &KeepAwakeCardModel::statusTextChanged);
    if (m_permissions)
        connect(m_permissions, &Permissions::accessibilityChanged, this, &KeepAwakeCardModel::changed);
    connect(&m_manager, &KeepAwakeManager::startRefusedChanged, this, &KeepAwakeCardModel::changed);
}

KeepAwakeCardModel::~KeepAwakeCardModel() = default;

bool KeepAwakeCardModel::shown() const { return m_feed->shown(); }

void KeepAwakeCardModel::setShown(bool shown) {
    if (m_feed->setShown(shown))
        Q_EMIT shownChanged();
}

bool KeepAwakeCardModel::isActive() const { return m_manager.isActive(); }

QString KeepAwakeCardModel::statusText() const { return m_feed->statusText(); }

QString KeepAwakeCardModel::refusalText() const {
    if (!m_manager.startRefused() || m_manager.isActive())
        return {};
    const Strings& s = L10n::shared().s();
    return s.keepAwakeRefusedTitle + QStringLiteral(". ") + s.keepAwakeRefusedBody;
}

bool KeepAwakeCardModel::showsExtendRow() const { return m_manager.isActive() && m_manager.endDate(); }

void KeepAwakeCardModel::setUseEndTime(bool use) {
    if (use == m_useEndTime)
        return;
    m_useEndTime = use;
    Q_EMIT changed();
}

void KeepAwakeCardModel::setUntilTime(const QDateTime& time) {
    if (time == m_untilTime || !time.isValid())
        return;
    m_untilTime = time;
    Q_EMIT changed();
}

QStringList KeepAwakeCardModel::durationTitles() const {
    QStringList titles;
    for (int minutes : KeepAwakeTexts::durationChoices)
        titles << KeepAwakeTexts::durationTitle(minutes, L10n::shared().s());
    return titles;
}

int KeepAwakeCardModel::durationIndex() const {
    const qint64 minutes = Defaults::sanitizedDefaultDuration(m_defaults.integerValue(DefaultsKey::defaultDuration));
    const auto& choices = KeepAwakeTexts::durationChoices;
    return int(std::find(choices.begin(), choices.end(), minutes) - choices.begin());
}

void KeepAwakeCardModel::setDurationIndex(int index) {
    if (index < 0 || index >= int(KeepAwakeTexts::durationChoices.size()))
        return;
    m_defaults.setValue(DefaultsKey::defaultDuration, qlonglong(KeepAwakeTexts::durationChoices[size_t(index)]));
}

void KeepAwakeCardModel::setOptionsExpanded(bool expanded) {
    if (expanded == m_optionsExpanded)
        return;
    m_optionsExpanded = expanded;
    Q_EMIT changed();
}

void KeepAwakeCardModel::setAutomationExpanded(bool expanded) {
    if (expanded == m_automationExpanded)
        return;
    m_automationExpanded = expanded;
    Q_EMIT changed();
}


QStringList KeepAwakeCardModel::jiggleIntervalTitles() const { return KeepAwakeChoices::jiggleIntervalTitles(); }
int KeepAwakeCardModel::jiggleIntervalIndex() const { return KeepAwakeChoices::jiggleIntervalIndex(m_defaults); }
void KeepAwakeCardModel::setJiggleIntervalIndex(int index) { KeepAwakeChoices::setJiggleIntervalIndex(m_defaults, index); }

bool KeepAwakeCardModel::jiggles() const { return m_defaults.boolValue(DefaultsKey::keepAwakeMouseJiggleEnabled); }

QString KeepAwakeCardModel::jiggleErrorText() const {
    if (!jiggles() || !m_permissions || m_permissions->accessibility())
        return {};
    const Strings& s = L10n::shared().s();
    return s.permissionRequired + QStringLiteral(": ") + s.permissionAccessibility;
}

bool KeepAwakeCardModel::showsPermissionButton() const {
    return jiggles() && m_permissions && !m_permissions->accessibility();
}

QStringList KeepAwakeCardModel::automationBadges() const {
    QStringList badges;
    const std::pair<const QString&, const char*> options[] = {
        {DefaultsKey::keepAwakeExternalDisplay, "display"},
        {DefaultsKey::keepAwakeConnectedToPower, "powerplug.fill"},
        {DefaultsKey::keepAwakeRunningApps, "app.fill"},
        {DefaultsKey::keepAwakePauseWhenLocked, "lock.fill"},
    };
    for (const auto& [key, symbol] : options)
        if (m_defaults.boolValue(key))
            badges << QLatin1String(symbol);
    return badges;
}

bool KeepAwakeCardModel::clamshellPreferred() const { return m_manager.clamshellPreferred(); }
void KeepAwakeCardModel::setClamshellPreferred(bool preferred) { m_manager.setClamshellPreferred(preferred); }
bool KeepAwakeCardModel::clamshellEnabled() const { return !m_manager.clamshellSetupInProgress(); }

QString KeepAwakeCardModel::clamshellCaption() const {
    const Strings& s = L10n::shared().s();
    if (m_manager.clamshellSetupInProgress())
        return s.configuring;
    if (m_manager.clamshellSetupFailed())
        return s.sudoersFailed;
    if (m_manager.clamshellActive())
        return s.clamshellOnCaption;
    if (m_manager.clamshellPreferred())
        return s.clamshellNeedsSession;
    if (m_manager.passwordlessClamshell())
        return s.clamshellReady;
    return s.clamshellNeedsPassword;
}

bool KeepAwakeCardModel::clamshellCaptionIsError() const { return m_manager.clamshellSetupFailed(); }

QVariantMap KeepAwakeCardModel::texts() const {
    const Strings& s = L10n::shared().s();
    const KeepAwakeAutomationStrings& automation = FeatureStrings::keepAwakeAutomation(L10n::shared().language());
    const KeepAwakeDisplaySleepStrings& displaySleep = FeatureStrings::keepAwakeDisplaySleep(L10n::shared().language());
    QVariantList extend;
    for (int minutes : extendMinutes)
        extend << QVariantMap{{QStringLiteral("minutes"), minutes},
                              {QStringLiteral("title"), QStringLiteral("+%1 min").arg(minutes)}};
    return {
        {QStringLiteral("title"), s.keepAwakeTitle},
        {QStringLiteral("duration"), s.durationLabel},
        {QStringLiteral("until"), s.keepAwakeUntilLabel},
        {QStringLiteral("start"), s.keepAwakeUntilStart},
        {QStringLiteral("options"), s.keepAwakeOptions},
        {QStringLiteral("allowDisplaySleep"), displaySleep.allowDisplaySleep},
        {QStringLiteral("autoStart"), s.keepAwakeAutoStart},
        {QStringLiteral("automation"), automation.automationSection},
        {QStringLiteral("automationOff"), automation.automationOff},
        {QStringLiteral("pauseWhenLocked"), automation.pauseWhenLockedToggle},
        {QStringLiteral("jiggle"), s.keepAwakeMouseJiggle},
        {QStringLiteral("interval"), s.keepAwakeMouseJiggleInterval},
        {QStringLiteral("permissionRequest"), s.permissionRequest},
        {QStringLiteral("clamshell"), s.clamshellTitle},
        {QStringLiteral("extend"), extend},
    };
}

void KeepAwakeCardModel::setActive(bool active) {
    if (active) {
        start();
        return;
    }
    if (m_manager.isActive())
        m_manager.toggle();
}

void KeepAwakeCardModel::start() {
    if (m_useEndTime)
        m_manager.activate(KeepAwakeAutomationSupport::resolvedUntilDate(m_untilTime, m_clock.now()));
    else
        m_manager.activate(int(m_defaults.integerValue(DefaultsKey::defaultDuration)));
}

void KeepAwakeCardModel::extend(int minutes) { m_manager.extend(minutes); }

void KeepAwakeCardModel::requestAccessibility() {
    if (!m_permissions)
        return;
    m_permissions->requestAccessibility();
    m_permissions->openAccessibilitySettings();
}

void KeepAwakeCardModel::repairSettings() { m_feed->repairSettings(); }
