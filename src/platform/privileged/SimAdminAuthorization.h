#pragma once

#include "platform/privileged/AdminAuthorization.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QWaitCondition>

namespace platform {

// The authorization dialog in memory. The test chooses the user's answer; a granted command really
// runs, as the current user. The dialog can be held open until the test closes it.
class SimAdminAuthorization final : public AdminAuthorization {
public:
    enum class Answer { grant, dismiss, refuse, unavailable };

    struct Request {
        QStringList argv;
        QString reason;
    };

    Outcome run(const QStringList& argv, const QString& reason, const ToolRunner& runTool) override;

    // A dismissed dialog until told otherwise: nothing runs unasked.
    void setAnswer(Answer answer);
    // While held, a dialog stays open until closeDialog().
    void setHoldsDialogs(bool hold);
    void closeDialog();
    // Waits up to `ms` until a dialog is open.
    bool waitForOpenDialog(int ms = 10000);

    QList<Request> requests() const;
    int openDialogs() const;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    Answer m_answer = Answer::dismiss;
    bool m_hold = false;
    int m_open = 0;
    int m_closeRequests = 0;
    QList<Request> m_requests;
};

} // namespace platform
