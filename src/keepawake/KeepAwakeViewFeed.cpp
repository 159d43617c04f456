#include "keepawake/KeepAwakeViewFeed.h"

#include "core/localization/L10n.h"
#include "keepawake/KeepAwakeChoices.h"
#include "keepawake/KeepAwakeManager.h"
#include "platform/core/Clock.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QTimer>

KeepAwakeViewFeed::KeepAwakeViewFeed(KeepAwakeManager& manager, platform::UserDefaults& defaults, platform::Clock& clock,
                                     bool repairsBatteryLimit, QObject* parent)
    : QObject(parent), m_manager(manager), m_defaults(defaults), m_clock(clock), m_repairsBatteryLimit(repairsBatteryLimit),
      m_ticker(new QTimer(this)) {
    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, &KeepAwakeViewFeed::statusTextChanged);
    const auto refresh = [this] {
        syncTicker();
        Q_EMIT changed();
        Q_EMIT statusTextChanged();
    };
    for (auto signal : {&KeepAwakeManager::sessionStateChanged, &KeepAwakeManager::clamshellActiveChanged,
                        &KeepAwakeManager::passwordlessClamshellChanged, &KeepAwakeManager::clamshellSetupInProgressChanged,
                        &KeepAwakeManager::clamshellSetupFailedChanged, &KeepAwakeManager::clamshellPreferredChanged,
                        &KeepAwakeManager::dimScreenOnLidCloseChanged})
        connect(&m_manager, signal, this, refresh);
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, refresh);
    connect(&L10n::shared(), &L10n::languageChanged, this, refresh);
}

bool KeepAwakeViewFeed::setShown(bool shown) {
    if (shown == m_shown)
        return false;
    m_shown = shown;
    if (shown) {
        repairSettings();
        m_manager.refreshPasswordlessStatus();
    }
    syncTicker();
    return true;
}

void KeepAwakeViewFeed::repairSettings() { KeepAwakeChoices::repairStoredChoices(m_defaults, m_repairsBatteryLimit); }

QString KeepAwakeViewFeed::statusText() const { return m_manager.sessionStatusText(m_clock.now()); }

void KeepAwakeViewFeed::syncTicker() {
    const bool ticks = m_shown && m_manager.hasCountdown();
    if (ticks && !m_ticker->isActive())
        m_ticker->start();
    else if (!ticks)
        m_ticker->stop();
}
