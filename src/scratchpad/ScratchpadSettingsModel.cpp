#include "scratchpad/ScratchpadSettingsModel.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "scratchpad/ScratchpadService.h"
#include "scratchpad/ScratchpadSupport.h"

#include <cmath>

namespace {
const ScratchpadFeatureStrings& strings() { return FeatureStrings::scratchpad(L10n::shared().language()); }
} // namespace

ScratchpadSettingsModel::ScratchpadSettingsModel(QObject* parent)
    : ScratchpadSettingsModel(ScratchpadService::shared(), platform::Platform::shared().userDefaults(), parent) {}

ScratchpadSettingsModel::ScratchpadSettingsModel(ScratchpadService& service, platform::UserDefaults& defaults, QObject* parent)
    : QObject(parent), m_service(service), m_defaults(defaults) {
    connect(&service, &ScratchpadService::shortcutRegistrationFailedChanged, this, &ScratchpadSettingsModel::changed);
    connect(&defaults, &platform::UserDefaults::valuesChanged, this, [this](const QStringList& keys) {
        if (keys.contains(DefaultsKey::scratchpadRetention) || keys.contains(DefaultsKey::scratchpadCloseOnClickOutside) ||
            keys.contains(DefaultsKey::scratchpadBackgroundOpacity))
            Q_EMIT changed();
    });
    connect(&L10n::shared(), &L10n::languageChanged, this, &ScratchpadSettingsModel::textsChanged);
}

QVariantMap ScratchpadSettingsModel::texts() const {
    const ScratchpadFeatureStrings& s = strings();
    return {{QStringLiteral("pageTitle"), s.pageTitle},
            {QStringLiteral("openButton"), s.openButton},
            {QStringLiteral("panelCaption"), s.panelCaption},
            {QStringLiteral("retentionTitle"), s.retentionTitle},
            {QStringLiteral("retentionCaption"), s.retentionCaption},
            {QStringLiteral("closeOnClickOutside"), s.closeOnClickOutside},
            {QStringLiteral("backgroundOpacity"), s.backgroundOpacity},
            {QStringLiteral("backgroundTranslucent"), s.backgroundTranslucent},
            {QStringLiteral("backgroundOpaque"), s.backgroundOpaque}};
}

QVariantList ScratchpadSettingsModel::retentionOptions() const {
    QVariantList options;
    for (std::size_t i = 0; i < ScratchpadRetentionInfo::allCases.size(); ++i)
        options.append(strings().retentionOption(int(i)));
    return options;
}

int ScratchpadSettingsModel::retentionIndex() const {
    const ScratchpadRetention retention =
        ScratchpadRetentionInfo::sanitized(m_defaults.stringValue(DefaultsKey::scratchpadRetention));
    for (std::size_t i = 0; i < ScratchpadRetentionInfo::allCases.size(); ++i)
        if (ScratchpadRetentionInfo::allCases[i] == retention)
            return int(i);
    return 0;
}

void ScratchpadSettingsModel::setRetentionIndex(int index) {
    if (index < 0 || std::size_t(index) >= ScratchpadRetentionInfo::allCases.size() || index == retentionIndex())
        return;
    m_defaults.setValue(DefaultsKey::scratchpadRetention, ScratchpadRetentionInfo::rawValue(ScratchpadRetentionInfo::allCases[std::size_t(index)]));
    Q_EMIT changed();
}

bool ScratchpadSettingsModel::closeOnClickOutside() const {
    return m_defaults.boolValue(DefaultsKey::scratchpadCloseOnClickOutside);
}

void ScratchpadSettingsModel::setCloseOnClickOutside(bool close) {
    if (close == closeOnClickOutside())
        return;
    m_defaults.setValue(DefaultsKey::scratchpadCloseOnClickOutside, close);
    m_service.outsideClickPreferenceDidChange();
    Q_EMIT changed();
}

double ScratchpadSettingsModel::backgroundOpacity() const {
    return ScratchpadSupport::sanitizedBackgroundOpacity(m_defaults.doubleValue(DefaultsKey::scratchpadBackgroundOpacity));
}

void ScratchpadSettingsModel::setBackgroundOpacity(double opacity) {
    // The slider moves in steps of 0.05, and so does the stored value.
    const double stored = ScratchpadSupport::sanitizedBackgroundOpacity(std::round(opacity / opacityStep) * opacityStep);
    if (stored == m_defaults.doubleValue(DefaultsKey::scratchpadBackgroundOpacity))
        return;
    m_defaults.setValue(DefaultsKey::scratchpadBackgroundOpacity, stored);
    Q_EMIT changed();
}

bool ScratchpadSettingsModel::shortcutRegistrationFailed() const { return m_service.shortcutRegistrationFailed(); }

void ScratchpadSettingsModel::open() { m_service.show(true); }

void ScratchpadSettingsModel::syncShortcut() { m_service.syncWithPreferences(); }
