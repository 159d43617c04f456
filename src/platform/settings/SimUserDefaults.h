#pragma once

#include "platform/settings/UserDefaults.h"

namespace platform {

// A defaults domain kept in memory. A test may make its saves fail, as a full disk would, and may
// change the stored domain as another process would.
class SimUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    explicit SimUserDefaults(QObject* parent = nullptr);

    void setSavesFail(bool fail) { m_savesFail = fail; }
    // How many times the domain was saved.
    int saves() const { return m_saves; }
    // What the simulated backing store holds.
    QVariantMap stored() const { return m_stored; }
    // Another process rewrites the backing store; the domain takes it in like the file store does.
    void storeFromOutside(const QVariantMap& domain);

protected:
    Result<QVariantMap, SaveError> save(const QVariantMap& domain, const QSet<QString>& changedKeys) override;

private:
    bool m_savesFail = false;
    int m_saves = 0;
    QVariantMap m_stored;
};

} // namespace platform
