#pragma once

#include "platform/settings/UserDefaults.h"

namespace platform {

// A defaults domain kept in memory. A test may make its saves fail, as a full disk would.
class SimUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    explicit SimUserDefaults(QObject* parent = nullptr);

    void setSavesFail(bool fail) { m_savesFail = fail; }
    // How many times the domain was saved.
    int saves() const { return m_saves; }

protected:
    bool save(const QVariantMap& domain) override;

private:
    bool m_savesFail = false;
    int m_saves = 0;
};

} // namespace platform
