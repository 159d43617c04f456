#pragma once

#include "platform/ui/DialogService.h"

namespace platform {

// The dialogs as Qt Widgets dialogs (QFileDialog, QMessageBox); needs a QApplication.
class LinuxDialogService final : public DialogService {
public:
    std::optional<QString> chooseSaveLocation(const SaveRequest& request) override;
    std::optional<QString> chooseFileToOpen(const OpenRequest& request) override;
    bool confirm(const Confirmation& confirmation) override;
    void showMessage(const Message& message) override;
};

} // namespace platform
