#pragma once

#include "core/settings/SettingsBinding.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

class KeepAwakeManager;
class Permissions;
class KeepAwakeViewFeed;
namespace platform {
class Clock;
class UserDefaults;
} // namespace platform

// The keep-awake card of the menu panel: whether a session runs and for how long, starting one
// for a duration or until a clock time, lengthening and ending it, and every keep-awake option.
// It holds no session logic: it reads the manager, calls it, and binds the settings. The status
// line ticks every second only while a manual timed session runs and the card is on screen.
class KeepAwakeCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
    // Why the last start ended at once (the system refused to stay awake); empty otherwise.
    Q_PROPERTY(QString refusalText READ refusalText NOTIFY changed)
    Q_PROPERTY(bool showsExtendRow READ showsExtendRow NOTIFY changed)
    Q_PROPERTY(bool useEndTime READ useEndTime WRITE setUseEndTime NOTIFY changed)
    Q_PROPERTY(QDateTime untilTime READ untilTime WRITE setUntilTime NOTIFY changed)
    Q_PROPERTY(QStringList durationTitles READ durationTitles NOTIFY changed)
    Q_PROPERTY(int durationIndex READ durationIndex WRITE setDurationIndex NOTIFY changed)
    Q_PROPERTY(bool optionsExpanded READ optionsExpanded WRITE setOptionsExpanded NOTIFY changed)
    Q_PROPERTY(bool automationExpanded READ automationExpanded WRITE setAutomationExpanded NOTIFY changed)
    // The options the card shows, bound by key (KeepAwakeChoices::optionKeys).
    Q_PROPERTY(SettingsBinding* settings READ settings CONSTANT)
    Q_PROPERTY(QStringList jiggleIntervalTitles READ jiggleIntervalTitles CONSTANT)
    Q_PROPERTY(int jiggleIntervalIndex READ jiggleIntervalIndex WRITE setJiggleIntervalIndex NOTIFY changed)
    Q_PROPERTY(QString jiggleErrorText READ jiggleErrorText NOTIFY changed)
    Q_PROPERTY(bool showsPermissionButton READ showsPermissionButton NOTIFY changed)
    Q_PROPERTY(QStringList automationBadges READ automationBadges NOTIFY changed)
    Q_PROPERTY(bool clamshellPreferred READ clamshellPreferred WRITE setClamshellPreferred NOTIFY changed)
    Q_PROPERTY(bool clamshellEnabled READ clamshellEnabled NOTIFY changed)
    Q_PROPERTY(QString clamshellCaption READ clamshellCaption NOTIFY changed)
    Q_PROPERTY(bool clamshellCaptionIsError READ clamshellCaptionIsError NOTIFY changed)
    // The texts of the current language.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)

public:
    explicit KeepAwakeCardModel(QObject* parent = nullptr);
    KeepAwakeCardModel(KeepAwakeManager& manager, platform::UserDefaults& defaults, platform::Clock& clock,
                       Permissions* permissions, QObject* parent = nullptr);
    ~KeepAwakeCardModel() override;

    // The texts of the extend buttons' minutes: "+15 min", "+30 min", "+60 min".
    static constexpr int extendMinutes[] = {15, 30, 60};

    bool shown() const;
    // The view sets it as the card comes on screen (which also repairs the settings) and leaves it.
    void setShown(bool shown);

    bool isActive() const;
    QString statusText() const;
    QString refusalText() const;
    bool showsExtendRow() const;
    bool useEndTime() const { return m_useEndTime; }
    void setUseEndTime(bool use);
    QDateTime untilTime() const { return m_untilTime; }
    void setUntilTime(const QDateTime& time);
    QStringList durationTitles() const;
    int durationIndex() const;
    void setDurationIndex(int index);
    bool optionsExpanded() const { return m_optionsExpanded; }
    void setOptionsExpanded(bool expanded);
    bool automationExpanded() const { return m_automationExpanded; }
    void setAutomationExpanded(bool expanded);
    SettingsBinding* settings() const { return m_settings; }
    QStringList jiggleIntervalTitles() const;
    int jiggleIntervalIndex() const;
    void setJiggleIntervalIndex(int index);
    QString jiggleErrorText() const;
    bool showsPermissionButton() const;
    // Symbols of the automation options that are on, in order; empty shows the "Off" text.
    QStringList automationBadges() const;
    bool clamshellPreferred() const;
    void setClamshellPreferred(bool preferred);
    bool clamshellEnabled() const;
    QString clamshellCaption() const;
    bool clamshellCaptionIsError() const;
    QVariantMap texts() const;

    // The main switch: on starts a session as chosen, off ends the running one.
    Q_INVOKABLE void setActive(bool active);
    Q_INVOKABLE void start();
    Q_INVOKABLE void extend(int minutes);
    Q_INVOKABLE void requestAccessibility();
    // Every time the card comes on screen: the four choices are written back sanitized.
    Q_INVOKABLE void repairSettings();

Q_SIGNALS:
    void changed();
    void statusTextChanged();
    void shownChanged();

private:
    bool jiggles() const;

    KeepAwakeManager& m_manager;
    platform::UserDefaults& m_defaults;
    platform::Clock& m_clock;
    Permissions* m_permissions;
    KeepAwakeViewFeed* m_feed;
    SettingsBinding* m_settings;
    bool m_useEndTime = false;
    QDateTime m_untilTime;
    bool m_optionsExpanded = false;
    bool m_automationExpanded = false;
};
