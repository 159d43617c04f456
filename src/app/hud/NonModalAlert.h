#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;

// An alert that does not block the application: it shows its window and returns at once; the
// completion hears the pressed button later (1000 for the first, 1001 for the second ...). Open
// alerts are kept alive by the list open(), so nobody needs to hold them. What the completion
// captures lives until the alert closes.
class NonModalAlert : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by present()")
    Q_PROPERTY(QString messageText READ messageText CONSTANT)
    Q_PROPERTY(QString informativeText READ informativeText CONSTANT)
    Q_PROPERTY(QStringList buttonTitles READ buttonTitles CONSTANT)
    Q_PROPERTY(QVariantList buttons READ buttons CONSTANT)
public:
    static constexpr int firstButtonResponse = 1000;

    struct Alert {
        QString messageText;
        QString informativeText;
        // Without any, the alert gets one titled with the platform's "OK".
        QStringList buttonTitles;
    };
    using Completion = std::function<void(int response)>;
    using ShowWindow = std::function<void(QQuickWindow& window)>;

    // Shows `alert` in a window above ordinary windows through `show` (by default: centred on the
    // screen, then given the keyboard and brought to the front). Null when its view cannot be made.
    static std::shared_ptr<NonModalAlert> present(Alert alert, Completion completion, ShowWindow show = {},
                                                  QQmlEngine* engine = nullptr);
    // Every alert that is showing.
    static QList<std::shared_ptr<NonModalAlert>> open();

    ~NonModalAlert() override;

    QString messageText() const { return m_alert.messageText; }
    QString informativeText() const { return m_alert.informativeText; }
    QStringList buttonTitles() const { return m_alert.buttonTitles; }
    // The buttons from left to right, the first (default) one at the right: {title, index, isDefault}.
    QVariantList buttons() const;
    QQuickWindow* window() const { return m_window.get(); }

    // True until the completion has run.
    bool isOpen() const { return static_cast<bool>(m_completion); }
    // Closes the alert and reports `response`; nothing once it is closed.
    void dismiss(int response);
    // A button of the view, by its index; an index that names no button is ignored.
    Q_INVOKABLE void respond(int buttonIndex);

private:
    NonModalAlert(Alert alert, Completion completion);

    Alert m_alert;
    Completion m_completion;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QObject> m_view;
};
