#include "keepawake/KeepAwakeSettingsModel.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/SettingsBinding.h"
#include "keepawake/KeepAwakeChoices.h"
#include "keepawake/KeepAwakeManager.h"
#include "keepawake/KeepAwakeTexts.h"
#include "keepawake/KeepAwakeViewFeed.h"
#include "monitor/PowerSampler.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/settings/UserDefaults.h"

KeepAwakeSettingsModel::KeepAwakeSettingsModel(QObject* parent)
    : KeepAwakeSettingsModel(KeepAwakeManager::shared(), platform::Platform::shared().userDefaults(),
                             platform::Platform::shared().clock(), PowerSampler::hasInternalBattery(), parent) {}

KeepAwakeSettingsModel::KeepAwakeSettingsModel(KeepAwakeManager& manager, platform::UserDefaults& defaults,
                                               platform::Clock& clock, bool hasInternalBattery, QObject* parent)
    : QObject(parent), m_manager(manager), m_defaults(defaults), m_hasInternalBattery(hasInternalBattery),
      m_feed(new KeepAwakeViewFeed(manager, defaults, clock, true, this)), m_settings(new SettingsBinding(defaults, this)) {
    for (const QString& key : KeepAwakeChoices::optionKeys())
        m_settings->bind(key);
    m_settings->bind({DefaultsKey::keepAwakeRightClickToggle, DefaultsKey::showCountdown});
    connect(m_feed, &KeepAwakeViewFeed::changed, this, &KeepAwakeSettingsModel::changed);
    connect(m_feed, &KeepAwakeViewFeed::statusTextChanged, this, &KeepAwakeSettingsModel::sessionStatusChanged);
}

KeepAwakeSettingsModel::~KeepAwakeSettingsModel() = default;

bool KeepAwakeSettingsModel::shown() const { return m_feed->shown(); }

void KeepAwakeSettingsModel::setShown(bool shown) {
    if (m_feed->setShown(shown))
        Q_EMIT shownChanged();
}

bool KeepAwakeSettingsModel::isActive() const { return m_manager.isActive(); }

QString KeepAwakeSettingsModel::sessionStatus() const { return m_feed->statusText(); }

QVariantList KeepAwakeSettingsModel::durationChips() const {
    const qint64 stored = m_defaults.integerValue(DefaultsKey::defaultDuration);
    QVariantList chips;
    for (int minutes : KeepAwakeTexts::durationChoices)
        chips << QVariantMap{{QStringLiteral("minutes"), minutes},
                             {QStringLiteral("title"), KeepAwakeTexts::durationTitle(minutes, L10n::shared().s())},
                             {QStringLiteral("selected"), stored == minutes}};
    return chips;
}

QString KeepAwakeSettingsModel::automationCaption() const {
    return FeatureStrings::keepAwakeAutomation(L10n::shared().language())
        .caption(m_defaults.boolValue(DefaultsKey::keepAwakeAutomationRequireAll));
}

QStringList KeepAwakeSettingsModel::jiggleIntervalTitles() const { return KeepAwakeChoices::jiggleIntervalTitles(); }
int KeepAwakeSettingsModel::jiggleIntervalIndex() const { return KeepAwakeChoices::jiggleIntervalIndex(m_defaults); }
void KeepAwakeSettingsModel::setJiggleIntervalIndex(int index) { KeepAwakeChoices::setJiggleIntervalIndex(m_defaults, index); }

QStringList KeepAwakeSettingsModel::batteryTitles() const {
    QStringList titles{L10n::shared().s().batteryNever};
    for (int limit : batteryLimits)
        if (limit > 0)
            titles << QString::number(limit) + QLatin1Char('%');
    return titles;
}

int KeepAwakeSettingsModel::batteryIndex() const {
    const qint64 limit = Defaults::sanitizedBatteryLimit(m_defaults.integerValue(DefaultsKey::batteryLimit));
    return int(std::find(std::begin(batteryLimits), std::end(batteryLimits), limit) - std::begin(batteryLimits));
}

void KeepAwakeSettingsModel::setBatteryIndex(int index) {
    if (index >= 0 && index < int(std::size(batteryLimits)))
        m_defaults.setValue(DefaultsKey::batteryLimit, qlonglong(batteryLimits[index]));
}

bool KeepAwakeSettingsModel::clamshellPreferred() const { return m_manager.clamshellPreferred(); }
void KeepAwakeSettingsModel::setClamshellPreferred(bool preferred) { m_manager.setClamshellPreferred(preferred); }
bool KeepAwakeSettingsModel::clamshellEnabled() const { return !m_manager.clamshellSetupInProgress(); }

QString KeepAwakeSettingsModel::clamshellCaption() const {
    const Strings& s = L10n::shared().s();
    return m_manager.clamshellSetupInProgress() ? s.configuring : s.clamshellExplanation;
}

bool KeepAwakeSettingsModel::clamshellFailed() const { return m_manager.clamshellSetupFailed(); }
bool KeepAwakeSettingsModel::dimScreenOnLidClose() const { return m_manager.dimScreenOnLidClose(); }
void KeepAwakeSettingsModel::setDimScreenOnLidClose(bool dim) { m_manager.setDimScreenOnLidClose(dim); }

QVariantMap KeepAwakeSettingsModel::texts() const {
    const Strings& s = L10n::shared().s();
    const AppLanguage language = L10n::shared().language();
    const KeepAwakeAutomationStrings& automation = FeatureStrings::keepAwakeAutomation(language);
    const KeepAwakeDisplaySleepStrings& displaySleep = FeatureStrings::keepAwakeDisplaySleep(language);
    return {
        {QStringLiteral("title"), s.keepAwakeTitle},
        {QStringLiteral("defaultDuration"), s.defaultDurationLabel},
        {QStringLiteral("automation"), automation.automationSection},
        {QStringLiteral("pauseWhenLocked"), automation.pauseWhenLockedToggle},
        {QStringLiteral("pauseWhenLockedCaption"), automation.pauseWhenLockedCaption},
        {QStringLiteral("options"), s.keepAwakeOptions},
        {QStringLiteral("autoStart"), s.keepAwakeAutoStart},
        {QStringLiteral("autoStartCaption"), s.keepAwakeAutoStartCaption},
        {QStringLiteral("rightClickToggle"), s.keepAwakeRightClickToggle},
        {QStringLiteral("rightClickToggleCaption"), s.keepAwakeRightClickToggleCaption},
        {QStringLiteral("showCountdown"), s.showCountdown},
        {QStringLiteral("allowDisplaySleep"), displaySleep.allowDisplaySleep},
        {QStringLiteral("allowDisplaySleepCaption"), displaySleep.allowDisplaySleepCaption},
        {QStringLiteral("jiggle"), s.keepAwakeMouseJiggle},
        {QStringLiteral("jiggleCaption"), s.keepAwakeMouseJiggleCaption},
        {QStringLiteral("interval"), s.keepAwakeMouseJiggleInterval},
        {QStringLiteral("batteryDisableBelow"), s.batteryDisableBelow},
        {QStringLiteral("batteryCaption"), s.batteryProtectionCaption},
        {QStringLiteral("clamshell"), s.clamshellTitle},
        {QStringLiteral("clamshellFailed"), s.sudoersFailed},
        {QStringLiteral("dimScreen"), s.dimScreenOnLidCloseTitle},
        {QStringLiteral("dimScreenCaption"), s.dimScreenOnLidCloseCaption},
    };
}

void KeepAwakeSettingsModel::setActive(bool active) {
    if (active)
        m_manager.activate(int(m_defaults.integerValue(DefaultsKey::defaultDuration)));
    else if (m_manager.isActive())
        m_manager.toggle();
}

void KeepAwakeSettingsModel::chooseDuration(int minutes) { m_defaults.setValue(DefaultsKey::defaultDuration, qlonglong(minutes)); }

void KeepAwakeSettingsModel::repairSettings() { m_feed->repairSettings(); }
