#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace platform {

// Modal panels and alerts: choosing a place to save, a file to open, confirming an action and
// telling the user something. Every call brings the application forward first and blocks until
// the user answers. Titles and buttons not given here are the platform's own.
class DialogService {
public:
    virtual ~DialogService() = default;

    struct SaveRequest {
        QString proposedName;
        QStringList nameFilters; // glob patterns the chosen file should match ("*.plist")
        bool canCreateFolders = true;
    };
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> chooseSaveLocation(const SaveRequest& request) = 0;

    // One existing file; folders cannot be chosen.
    struct OpenRequest {
        QStringList nameFilters;
    };
    virtual std::optional<QString> chooseFileToOpen(const OpenRequest& request) = 0;

    struct Confirmation {
        QString title;
        QString text;
        QString actionTitle; // the button that goes ahead; the other one cancels
    };
    // True when the user chose the action.
    virtual bool confirm(const Confirmation& confirmation) = 0;

    enum class MessageStyle { Informational, Warning };
    struct Message {
        QString title;
        QString text;
        MessageStyle style = MessageStyle::Informational;
    };
    virtual void showMessage(const Message& message) = 0;
};

} // namespace platform
