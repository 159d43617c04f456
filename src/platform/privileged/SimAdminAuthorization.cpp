#include "platform/privileged/SimAdminAuthorization.h"

#include <QtCore/QDeadlineTimer>

namespace platform {

AdminAuthorization::Outcome SimAdminAuthorization::run(const QStringList& argv, const QString& reason, const ToolRunner& runTool) {
    Answer answer;
    {
        QMutexLocker lock(&m_mutex);
        m_requests.append(Request{argv, reason});
        ++m_open;
        m_changed.wakeAll();
        while (m_hold && m_closeRequests == 0)
            m_changed.wait(&m_mutex);
        if (m_closeRequests > 0)
            --m_closeRequests;
        --m_open;
        answer = m_answer;
    }
    switch (answer) {
    case Answer::grant:
        if (argv.isEmpty() || !argv.first().startsWith(QLatin1Char('/')))
            return Outcome::failed;
        switch (runTool(argv.first(), argv.mid(1))) {
        case 0: return Outcome::succeeded;
        case -1: return Outcome::unavailable;
        default: return Outcome::failed;
        }
    case Answer::dismiss: return Outcome::dismissed;
    case Answer::refuse: return Outcome::notAuthorized;
    case Answer::unavailable: return Outcome::unavailable;
    }
    return Outcome::unavailable;
}

void SimAdminAuthorization::setAnswer(Answer answer) {
    QMutexLocker lock(&m_mutex);
    m_answer = answer;
}

void SimAdminAuthorization::setHoldsDialogs(bool hold) {
    QMutexLocker lock(&m_mutex);
    m_hold = hold;
    m_changed.wakeAll();
}

void SimAdminAuthorization::closeDialog() {
    QMutexLocker lock(&m_mutex);
    ++m_closeRequests;
    m_changed.wakeAll();
}

bool SimAdminAuthorization::waitForOpenDialog(int ms) {
    QDeadlineTimer deadline(ms);
    QMutexLocker lock(&m_mutex);
    while (m_open == 0) {
        if (!m_changed.wait(&m_mutex, deadline))
            return m_open > 0;
    }
    return true;
}

QList<SimAdminAuthorization::Request> SimAdminAuthorization::requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int SimAdminAuthorization::openDialogs() const {
    QMutexLocker lock(&m_mutex);
    return m_open;
}

} // namespace platform
