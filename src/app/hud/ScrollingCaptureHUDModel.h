#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The banner shown while a scrolling capture runs: the message, the height captured so far, and
// Cancel and Finish. Finishing happens once; once it has begun, Finish and Cancel do nothing, so
// the capture never hears Cancel after Finish.
class ScrollingCaptureHUDModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the HUD")
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString finishTitle READ finishTitle CONSTANT)
    Q_PROPERTY(QString cancelTitle READ cancelTitle CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    Q_PROPERTY(int height READ height NOTIFY heightChanged)
    Q_PROPERTY(QString heightText READ heightText NOTIFY heightChanged)
    Q_PROPERTY(bool isFinishing READ isFinishing NOTIFY isFinishingChanged)
public:
    ScrollingCaptureHUDModel(QString message, QString finishTitle, QString cancelTitle, std::function<void()> onFinish,
                             std::function<void()> onCancel, QObject* parent = nullptr);

    QString message() const { return m_message; }
    QString finishTitle() const { return m_finishTitle; }
    QString cancelTitle() const { return m_cancelTitle; }
    QString symbol() const { return QStringLiteral("rectangle.stack.fill"); }
    int height() const { return m_height; }
    void setHeight(int height);
    // The height as a decimal integer and " px".
    QString heightText() const;
    bool isFinishing() const { return m_isFinishing; }
    // Enters the finishing state for good (spinner, Finish disabled).
    void markFinishing();

    // The buttons (and Return, Escape).
    Q_INVOKABLE void finish();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void heightChanged();
    void isFinishingChanged();

private:
    QString m_message;
    QString m_finishTitle;
    QString m_cancelTitle;
    std::function<void()> m_onFinish;
    std::function<void()> m_onCancel;
    int m_height = 0;
    bool m_isFinishing = false;
};
