#pragma once

#include "settings/feedback/FeedbackDiagnostics.h"
#include "settings/feedback/FeedbackError.h"
#include "settings/feedback/FeedbackKind.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class FeedbackService;
class L10n;

// The feedback window's form: the kind, the message with its cap and counter, the technical
// details the user may add (shown exactly as they are sent), sending with its outcome, and the
// thank-you state after a successful send. Every text follows the interface language. A new
// model, and so an empty form, for every opening of the window.
class FeedbackFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the feedback window's opener")
    Q_PROPERTY(int kindIndex READ kindIndex WRITE setKindIndex NOTIFY kindChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(bool includeDiagnostics READ includeDiagnostics WRITE setIncludeDiagnostics NOTIFY
                   includeDiagnosticsChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY stateChanged)
    Q_PROPERTY(bool wasSent READ wasSent NOTIFY stateChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // False when this build has no feedback endpoint: the form says so and cannot send.
    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)
    Q_PROPERTY(QString unavailableNote READ unavailableNote NOTIFY textsChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY messageChanged)
    Q_PROPERTY(bool counterOverLimit READ counterOverLimit NOTIFY messageChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY kindChanged)
    Q_PROPERTY(QStringList kindTitles READ kindTitles NOTIFY textsChanged)
    // The details rows in order: {label, value}.
    Q_PROPERTY(QVariantList detailRows READ detailRows NOTIFY textsChanged)
    Q_PROPERTY(QString windowTitle READ windowTitle NOTIFY textsChanged)
    Q_PROPERTY(QString doneTitle READ doneTitle NOTIFY textsChanged)
    Q_PROPERTY(QString messageLabel READ messageLabel NOTIFY textsChanged)
    Q_PROPERTY(QString includeDiagnosticsTitle READ includeDiagnosticsTitle NOTIFY textsChanged)
    Q_PROPERTY(QString includeDiagnosticsCaption READ includeDiagnosticsCaption NOTIFY textsChanged)
    Q_PROPERTY(QString whatSentTitle READ whatSentTitle NOTIFY textsChanged)
    Q_PROPERTY(QString whatSentBasic READ whatSentBasic NOTIFY textsChanged)
    Q_PROPERTY(QString whatSentDiagnostics READ whatSentDiagnostics NOTIFY textsChanged)
    Q_PROPERTY(QString privacyNote READ privacyNote NOTIFY textsChanged)
    Q_PROPERTY(QString retentionNote READ retentionNote NOTIFY textsChanged)
    Q_PROPERTY(QString sendTitle READ sendTitle NOTIFY textsChanged)
    Q_PROPERTY(QString sendingTitle READ sendingTitle NOTIFY textsChanged)
    Q_PROPERTY(QString sentTitle READ sentTitle NOTIFY textsChanged)
    Q_PROPERTY(QString sentCaption READ sentCaption NOTIFY textsChanged)

public:
    FeedbackFormModel(FeedbackKind initialKind, FeedbackService& service, FeedbackDiagnostics diagnostics, L10n& l10n,
                      QObject* parent = nullptr);

    FeedbackKind kind() const { return m_kind; }
    int kindIndex() const { return int(m_kind); }
    void setKindIndex(int index);
    QString message() const { return m_message; }
    // Applies the length cap; an error shown goes away with the edit.
    void setMessage(const QString& message);
    bool includeDiagnostics() const { return m_includeDiagnostics; }
    void setIncludeDiagnostics(bool on);
    bool isSending() const { return m_isSending; }
    bool wasSent() const { return m_wasSent; }
    bool canSend() const;
    QString errorMessage() const;
    bool isAvailable() const;
    QString unavailableNote() const;
    QString counterText() const;
    bool counterOverLimit() const;
    QString placeholder() const;
    QStringList kindTitles() const;
    QVariantList detailRows() const;
    const FeedbackDiagnostics& diagnostics() const { return m_diagnostics; }

    QString windowTitle() const;
    QString doneTitle() const;
    QString messageLabel() const;
    QString includeDiagnosticsTitle() const;
    QString includeDiagnosticsCaption() const;
    QString whatSentTitle() const;
    QString whatSentBasic() const;
    QString whatSentDiagnostics() const;
    QString privacyNote() const;
    QString retentionNote() const;
    QString sendTitle() const;
    QString sendingTitle() const;
    QString sentTitle() const;
    QString sentCaption() const;

    // Sends the message as typed (the client trims it), with the details only when asked for.
    Q_INVOKABLE void send();
    // Either Done button.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void kindChanged();
    void messageChanged();
    void includeDiagnosticsChanged();
    void stateChanged();
    void textsChanged();
    void closeRequested();

private:
    void finishSend(std::optional<FeedbackError> result);

    FeedbackService& m_service;
    L10n& m_l10n;
    FeedbackDiagnostics m_diagnostics;
    FeedbackKind m_kind;
    QString m_message;
    bool m_includeDiagnostics = false;
    bool m_isSending = false;
    bool m_wasSent = false;
    std::optional<FeedbackError> m_error;
};
