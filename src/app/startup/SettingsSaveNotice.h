#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace platform {
class Notifications;
class UserDefaults;
} // namespace platform

// Tells the user, once per run, that settings are not being saved: one notification naming the
// folder that could not be written, in the interface language. A store that cannot save keeps
// working in memory, so without this a user who started the application from the desktop would
// never learn that nothing is kept. Made at start-up; a failure from before it was made is told
// at once.
class SettingsSaveNotice : public QObject {
    Q_OBJECT
public:
    SettingsSaveNotice(platform::UserDefaults& defaults, platform::Notifications& notifications,
                       QObject* parent = nullptr);

    static inline const QString requestIdentifier = QStringLiteral("com.quorvelle.notification.settings-not-saved");

private:
    void post(const QString& folder);

    platform::Notifications& m_notifications;
    bool m_posted = false;
};
