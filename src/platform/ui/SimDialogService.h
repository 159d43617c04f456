#pragma once

#include "platform/ui/DialogService.h"

#include <QtCore/QQueue>

namespace platform {

// Dialogs answered from a script. Each call takes the next scripted answer of its kind; with none
// left the user is taken to have cancelled (no file, no confirmation). Every request is recorded.
class SimDialogService final : public DialogService {
public:
    std::optional<QString> chooseSaveLocation(const SaveRequest& request) override;
    std::optional<QString> chooseFileToOpen(const OpenRequest& request) override;
    bool confirm(const Confirmation& confirmation) override;
    void showMessage(const Message& message) override;

    // Nothing answers as a cancelled panel.
    void answerNextSave(std::optional<QString> path) { m_saveAnswers.enqueue(std::move(path)); }
    void answerNextOpen(std::optional<QString> path) { m_openAnswers.enqueue(std::move(path)); }
    void answerNextConfirmation(bool accepted) { m_confirmAnswers.enqueue(accepted); }

    const QList<SaveRequest>& saveRequests() const { return m_saveRequests; }
    const QList<OpenRequest>& openRequests() const { return m_openRequests; }
    const QList<Confirmation>& confirmations() const { return m_confirmations; }
    const QList<Message>& messages() const { return m_messages; }

private:
    QQueue<std::optional<QString>> m_saveAnswers;
    QQueue<std::optional<QString>> m_openAnswers;
    QQueue<bool> m_confirmAnswers;
    QList<SaveRequest> m_saveRequests;
    QList<OpenRequest> m_openRequests;
    QList<Confirmation> m_confirmations;
    QList<Message> m_messages;
};

} // namespace platform
