#include "platform/ui/LinuxDialogService.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace platform {

namespace {

QString filterText(const QStringList& patterns) { return patterns.join(QLatin1Char(' ')); }

// The window that had the keyboard before a modal panel gets it back when the panel has gone, if
// it is still on screen (the popover that asked, a settings window).
class FocusReturn {
public:
    FocusReturn() : m_window(QGuiApplication::focusWindow()) {}
    ~FocusReturn() {
        if (m_window && m_window->isVisible())
            m_window->requestActivate();
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWindow> m_window;
};

// Modal panels of an accessory application may open behind the active window: raise them.
void bringForward(QWidget& dialog) {
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

std::optional<QString> runFileDialog(QFileDialog& dialog) {
    const FocusReturn focusReturn;
    bringForward(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

} // namespace

std::optional<QString> LinuxDialogService::chooseSaveLocation(const SaveRequest& request) {
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, !request.canCreateFolders);
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilter(filterText(request.nameFilters));
        const QString suffix = QFileInfo(request.nameFilters.constFirst()).suffix();
        if (!suffix.isEmpty() && !suffix.contains(QLatin1Char('*')))
            dialog.setDefaultSuffix(suffix);
    }
    dialog.selectFile(request.proposedName);
    return runFileDialog(dialog);
}

std::optional<QString> LinuxDialogService::chooseFileToOpen(const OpenRequest& request) {
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilter(filterText(request.nameFilters));
    return runFileDialog(dialog);
}

bool LinuxDialogService::confirm(const Confirmation& confirmation) {
    QMessageBox box;
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(confirmation.title);
    box.setText(confirmation.title);
    box.setInformativeText(confirmation.text);
    box.setTextFormat(Qt::PlainText);
    QPushButton* action = box.addButton(confirmation.actionTitle, QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(action);
    const FocusReturn focusReturn;
    bringForward(box);
    box.exec();
    return box.clickedButton() == action;
}

void LinuxDialogService::showMessage(const Message& message) {
    QMessageBox box;
    box.setIcon(message.style == MessageStyle::Warning ? QMessageBox::Warning : QMessageBox::Information);
    box.setWindowTitle(message.title);
    box.setText(message.title);
    box.setInformativeText(message.text);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QMessageBox::Ok);
    const FocusReturn focusReturn;
    bringForward(box);
    box.exec();
}

} // namespace platform
