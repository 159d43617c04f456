#pragma once

#include <QtCore/QObject>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

class ScratchpadService;

namespace platform {
class UserDefaults;
}

// What the floating scratchpad shows and does: its texts, tabs, editor text and footer, and the
// rename and close dialogs. Every decision is made here; the view only presents. The pads, the
// selection and the text live in the service; this model keeps only the dialog and the short
// confirmation after copying.
class ScratchpadViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    Q_PROPERTY(QVariantList pads READ pads NOTIFY padsChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY padsChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool isPinned READ isPinned NOTIFY stateChanged)
    Q_PROPERTY(bool isPreviewing READ isPreviewing NOTIFY stateChanged)
    Q_PROPERTY(bool canCreatePad READ canCreatePad NOTIFY padsChanged)
    Q_PROPERTY(bool canClosePad READ canClosePad NOTIFY padsChanged)
    Q_PROPERTY(QString newPadHelp READ newPadHelp NOTIFY padsChanged)
    Q_PROPERTY(QString pinSymbol READ pinSymbol NOTIFY stateChanged)
    Q_PROPERTY(QString pinLabel READ pinLabel NOTIFY stateChanged)
    Q_PROPERTY(QString previewSymbol READ previewSymbol NOTIFY stateChanged)
    Q_PROPERTY(QString previewLabel READ previewLabel NOTIFY stateChanged)
    Q_PROPERTY(bool footerEnabled READ footerEnabled NOTIFY textChanged)
    Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY stateChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity NOTIFY backgroundOpacityChanged)
    Q_PROPERTY(QString dialog READ dialog NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogMessage READ dialogMessage NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogPadName READ dialogPadName NOTIFY dialogChanged)
    Q_PROPERTY(QString renameDraft MEMBER m_renameDraft NOTIFY renameDraftChanged)

public:
    static constexpr double copiedDuration = 1.2;

    explicit ScratchpadViewModel(QObject* parent = nullptr);
    ScratchpadViewModel(ScratchpadService& service, platform::UserDefaults& defaults, QObject* parent = nullptr);

    QVariantMap texts() const;
    QVariantList pads() const;
    int selectedIndex() const;
    QString text() const;
    void setText(const QString& text);
    bool isPinned() const;
    bool isPreviewing() const;
    bool canCreatePad() const;
    bool canClosePad() const;
    QString newPadHelp() const;
    QString pinSymbol() const { return isPinned() ? QStringLiteral("pin.fill") : QStringLiteral("pin"); }
    QString pinLabel() const;
    QString previewSymbol() const { return isPreviewing() ? QStringLiteral("pencil") : QStringLiteral("eye"); }
    QString previewLabel() const;
    bool footerEnabled() const { return !text().isEmpty(); }
    bool showsPlaceholder() const { return text().isEmpty() && !isPreviewing(); }
    bool copied() const { return m_copied; }
    double backgroundOpacity() const;
    // "", "rename" or "close".
    QString dialog() const { return m_dialog; }
    QString dialogTitle() const;
    QString dialogMessage() const;
    QString dialogPadName() const { return m_dialogPadName; }

    Q_INVOKABLE void selectPad(const QString& id);
    Q_INVOKABLE void createPad();
    // Closes at once an empty tab; asks first for one with text.
    Q_INVOKABLE void requestClose(const QString& id);
    Q_INVOKABLE void requestCloseSelected();
    Q_INVOKABLE void openRename(const QString& id);
    Q_INVOKABLE void openRenameSelected();
    Q_INVOKABLE void confirmDialog();
    Q_INVOKABLE void dismissDialog();
    Q_INVOKABLE void togglePin();
    Q_INVOKABLE void hide();
    Q_INVOKABLE void togglePreview();
    Q_INVOKABLE void copy();
    Q_INVOKABLE void exportText();
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void textsChanged();
    void padsChanged();
    void textChanged();
    void stateChanged();
    void copiedChanged();
    void backgroundOpacityChanged();
    void dialogChanged();
    void renameDraftChanged();

private:
    void openDialog(const QString& kind, const QUuid& id, const QString& name);
    void endDialog();

    ScratchpadService& m_service;
    platform::UserDefaults& m_defaults;
    QString m_dialog;
    QUuid m_dialogPadID;
    QString m_dialogPadName;
    QString m_renameDraft;
    bool m_copied = false;
};
