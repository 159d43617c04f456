#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class KeepAwakeManager;
class QTimer;
namespace platform {
class Clock;
class UserDefaults;
} // namespace platform

// What the panel card and the Energy page both follow while on screen: one signal for every change
// they show (the session, the lid-closed mode, the settings, the language) and the session's status
// line, which ticks every second only while a timed session counts down and the view is shown.
class KeepAwakeViewFeed : public QObject {
    Q_OBJECT

public:
    // `repairsBatteryLimit`: whether coming on screen also writes the battery limit back sanitized.
    KeepAwakeViewFeed(KeepAwakeManager& manager, platform::UserDefaults& defaults, platform::Clock& clock,
                      bool repairsBatteryLimit, QObject* parent);

    bool shown() const { return m_shown; }
    // Coming on screen repairs the stored choices and checks the lid-closed rule again. False when
    // nothing changed.
    bool setShown(bool shown);
    // Writes the stored choices back as their sanitizers read them, so the pickers find them.
    void repairSettings();
    QString statusText() const;

Q_SIGNALS:
    // Also followed by statusTextChanged().
    void changed();
    void statusTextChanged();

private:
    void syncTicker();

    KeepAwakeManager& m_manager;
    platform::UserDefaults& m_defaults;
    platform::Clock& m_clock;
    bool m_repairsBatteryLimit;
    QTimer* m_ticker;
    bool m_shown = false;
};
