#pragma once

#include "platform/core/Paths.h"
#include "platform/settings/UserDefaults.h"

namespace platform {

// The defaults domain kept in an XML property-list file. The whole persistent domain lives in
// memory; changes are saved once per turn of the main event loop (at once without one), and on
// destruction when still pending.
//
// A file that cannot be parsed, or whose root is no dictionary, is moved aside to
// "<name>.corrupt-<yyyyMMdd-HHmmss>" and the domain starts empty. A file that exists but cannot be
// read is left alone and never overwritten: saves fail until the store is made again.
class LinuxUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    explicit LinuxUserDefaults(const QString& path = Paths::preferencesFile(), QObject* parent = nullptr);
    ~LinuxUserDefaults() override;

protected:
    bool save(const QVariantMap& domain) override;

private:
    void load();
    void moveAside(const QString& reason);

    QString m_path;
    bool m_fileUnreadable = false;
};

// The store UserDefaults::standard() makes: a SimUserDefaults under QUORVELLE_PLATFORM=sim,
// otherwise a LinuxUserDefaults at Paths::preferencesFile(). The caller owns it.
UserDefaults* makeStandardUserDefaults();

} // namespace platform
