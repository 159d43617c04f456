#pragma once

#include "core/settings/SettingsBinding.h"

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

class KeepAwakeManager;
class KeepAwakeViewFeed;
namespace platform {
class Clock;
class SystemRoot;
class UserDefaults;
} // namespace platform

// The keep-awake cards of the Energy settings page: the session card (the session switch, the
// default duration, the automation and the pause while locked) and the options card (launch,
// right click, countdown, display sleep, pointer nudge, icon, battery limit, lid-closed mode and
// dimming). The session caption ticks every second only while a manual timed session runs and
// the page is on screen.
class KeepAwakeSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed)
    Q_PROPERTY(QString sessionStatus READ sessionStatus NOTIFY sessionStatusChanged)
    // {minutes, title, selected}
    Q_PROPERTY(QVariantList durationChips READ durationChips NOTIFY changed)
    Q_PROPERTY(QString automationCaption READ automationCaption NOTIFY changed)
    // The options the cards show as switches, bound by key: the card's (KeepAwakeChoices::optionKeys),
    // the right-click toggle and the countdown.
    Q_PROPERTY(SettingsBinding* settings READ settings CONSTANT)
    Q_PROPERTY(QStringList jiggleIntervalTitles READ jiggleIntervalTitles CONSTANT)
    Q_PROPERTY(int jiggleIntervalIndex READ jiggleIntervalIndex WRITE setJiggleIntervalIndex NOTIFY changed)
    Q_PROPERTY(bool showsBatteryRow READ showsBatteryRow CONSTANT)
    Q_PROPERTY(QStringList batteryTitles READ batteryTitles NOTIFY changed)
    Q_PROPERTY(int batteryIndex READ batteryIndex WRITE setBatteryIndex NOTIFY changed)
    Q_PROPERTY(bool clamshellPreferred READ clamshellPreferred WRITE setClamshellPreferred NOTIFY changed)
    Q_PROPERTY(bool clamshellEnabled READ clamshellEnabled NOTIFY changed)
    Q_PROPERTY(QString clamshellCaption READ clamshellCaption NOTIFY changed)
    Q_PROPERTY(bool clamshellFailed READ clamshellFailed NOTIFY changed)
    Q_PROPERTY(bool dimScreenOnLidClose READ dimScreenOnLidClose WRITE setDimScreenOnLidClose NOTIFY changed)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)

public:
    explicit KeepAwakeSettingsModel(QObject* parent = nullptr);
    KeepAwakeSettingsModel(KeepAwakeManager& manager, platform::UserDefaults& defaults, platform::Clock& clock,
                           bool hasInternalBattery, QObject* parent = nullptr);
    ~KeepAwakeSettingsModel() override;

    static constexpr int batteryLimits[] = {0, 5, 10, 15, 20};

    bool shown() const;
    // As the page appears: the five stored choices are written back sanitized and the lid-closed
    // rule is checked again.
    void setShown(bool shown);

    bool isActive() const;
    QString sessionStatus() const;
    QVariantList durationChips() const;
    QString automationCaption() const;
    SettingsBinding* settings() const { return m_settings; }
    QStringList jiggleIntervalTitles() const;
    int jiggleIntervalIndex() const;
    void setJiggleIntervalIndex(int index);
    bool showsBatteryRow() const { return m_hasInternalBattery; }
    QStringList batteryTitles() const;
    int batteryIndex() const;
    void setBatteryIndex(int index);
    bool clamshellPreferred() const;
    void setClamshellPreferred(bool preferred);
    bool clamshellEnabled() const;
    QString clamshellCaption() const;
    bool clamshellFailed() const;
    bool dimScreenOnLidClose() const;
    void setDimScreenOnLidClose(bool dim);
    QVariantMap texts() const;

    // The session switch: on starts a session for the default duration, off ends the running one.
    Q_INVOKABLE void setActive(bool active);
    // Chooses the default duration; a running session keeps its end.
    Q_INVOKABLE void chooseDuration(int minutes);
    Q_INVOKABLE void repairSettings();

Q_SIGNALS:
    void changed();
    void sessionStatusChanged();
    void shownChanged();

private:
    KeepAwakeManager& m_manager;
    platform::UserDefaults& m_defaults;
    bool m_hasInternalBattery;
    KeepAwakeViewFeed* m_feed;
    SettingsBinding* m_settings;
};
