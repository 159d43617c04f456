#include "platform/ui/SimDialogService.h"

namespace platform {

std::optional<QString> SimDialogService::chooseSaveLocation(const SaveRequest& request) {
    m_saveRequests.append(request);
    return m_saveAnswers.isEmpty() ? std::nullopt : m_saveAnswers.dequeue();
}

std::optional<QString> SimDialogService::chooseFileToOpen(const OpenRequest& request) {
    m_openRequests.append(request);
    return m_openAnswers.isEmpty() ? std::nullopt : m_openAnswers.dequeue();
}

bool SimDialogService::confirm(const Confirmation& confirmation) {
    m_confirmations.append(confirmation);
    return !m_confirmAnswers.isEmpty() && m_confirmAnswers.dequeue();
}

void SimDialogService::showMessage(const Message& message) { m_messages.append(message); }

} // namespace platform
