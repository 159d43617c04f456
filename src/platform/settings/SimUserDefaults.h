#pragma once

#include "platform/settings/UserDefaults.h"

namespace platform {

// A defaults domain kept in memory. A test may make its saves fail, as a full disk would.
class SimUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    explicit SimUserDefaults(QObject* parent = nullptr);

    QVariant persistentValue(const QString& key) const override { return m_domain.value(key); }
    QVariantMap persistentDomain() const override { return m_domain; }
    bool synchronize() override;

    void setSavesFail(bool fail) { m_savesFail = fail; }
    // How many times the domain was saved, and whether unsaved changes remain.
    int saves() const { return m_saves; }
    bool hasUnsavedChanges() const { return m_dirty; }

protected:
    void writePersistent(const QVariantMap& set, const QStringList& remove) override;
    void persistentDomainChanged() override;

private:
    QVariantMap m_domain;
    bool m_savesFail = false;
    bool m_dirty = false;
    bool m_saveScheduled = false;
    int m_saves = 0;
};

} // namespace platform
