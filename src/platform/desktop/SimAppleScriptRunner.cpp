#include "platform/desktop/SimAppleScriptRunner.h"

namespace platform {

AppleScriptRunner::Outcome SimAppleScriptRunner::runDetailed(const QString& source) {
    QMutexLocker lock(&m_mutex);
    m_run.append(source);
    return m_outcomes.value(source, Outcome{});
}

bool SimAppleScriptRunner::consentToAutomate(const QString& bundleID) {
    QMutexLocker lock(&m_mutex);
    m_asked.append(bundleID);
    return m_consent.value(bundleID, false);
}

void SimAppleScriptRunner::setOutcome(const QString& source, const Outcome& outcome) {
    QMutexLocker lock(&m_mutex);
    m_outcomes.insert(source, outcome);
}

void SimAppleScriptRunner::setConsent(const QString& bundleID, bool granted) {
    QMutexLocker lock(&m_mutex);
    m_consent.insert(bundleID, granted);
}

QStringList SimAppleScriptRunner::scriptsRun() const {
    QMutexLocker lock(&m_mutex);
    return m_run;
}

QStringList SimAppleScriptRunner::consentsAsked() const {
    QMutexLocker lock(&m_mutex);
    return m_asked;
}

} // namespace platform
