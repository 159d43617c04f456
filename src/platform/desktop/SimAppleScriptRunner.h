#pragma once

#include "platform/desktop/AppleScriptRunner.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QStringList>

namespace platform {

// A scripting host in memory: a test gives the outcome of each script it expects; any other script
// cannot be compiled, as on a system without the host. Consent is refused unless granted.
class SimAppleScriptRunner final : public AppleScriptRunner {
public:
    Outcome runDetailed(const QString& source) override;
    bool consentToAutomate(const QString& bundleID) override;

    void setOutcome(const QString& source, const Outcome& outcome);
    void setConsent(const QString& bundleID, bool granted);
    // Scripts run and consents asked, in order.
    QStringList scriptsRun() const;
    QStringList consentsAsked() const;

private:
    mutable QMutex m_mutex;
    QHash<QString, Outcome> m_outcomes;
    QHash<QString, bool> m_consent;
    QStringList m_run;
    QStringList m_asked;
};

} // namespace platform
