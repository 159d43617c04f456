#include "app/hud/ScrollingCaptureHUDModel.h"

ScrollingCaptureHUDModel::ScrollingCaptureHUDModel(QString message, QString finishTitle, QString cancelTitle,
                                                   std::function<void()> onFinish, std::function<void()> onCancel,
                                                   QObject* parent)
    : QObject(parent), m_message(std::move(message)), m_finishTitle(std::move(finishTitle)),
      m_cancelTitle(std::move(cancelTitle)), m_onFinish(std::move(onFinish)), m_onCancel(std::move(onCancel)) {}

void ScrollingCaptureHUDModel::setHeight(int height) {
    if (height == m_height)
        return;
    m_height = height;
    Q_EMIT heightChanged();
}

QString ScrollingCaptureHUDModel::heightText() const { return QString::number(m_height) + QStringLiteral(" px"); }

void ScrollingCaptureHUDModel::markFinishing() {
    if (m_isFinishing)
        return;
    m_isFinishing = true;
    Q_EMIT isFinishingChanged();
}

void ScrollingCaptureHUDModel::finish() {
    if (m_isFinishing)
        return;
    markFinishing();
    // The action may end the banner, and this model with it.
    if (const std::function<void()> action = m_onFinish)
        action();
}

void ScrollingCaptureHUDModel::cancel() {
    if (m_isFinishing)
        return;
    if (const std::function<void()> action = m_onCancel)
        action();
}
