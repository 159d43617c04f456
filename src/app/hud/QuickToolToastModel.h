#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What a toast shows: a symbol, or a colour swatch in its place, beside one message.
class QuickToolToastModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the HUD")
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(bool showsSwatch READ showsSwatch CONSTANT)
    Q_PROPERTY(QColor swatch READ swatch CONSTANT)
    Q_PROPERTY(double maximumMessageWidth READ maximumMessageWidth CONSTANT)
public:

    QuickToolToastModel(QString icon, QString message, std::optional<QColor> swatch, QObject* parent = nullptr);

    QString icon() const { return m_icon; }
    QString message() const { return m_message; }
    bool showsSwatch() const { return m_swatch.has_value(); }
    QColor swatch() const { return m_swatch.value_or(QColor()); }
    // The width beyond which the message wraps (at most two lines, then cut with an ellipsis).
    double maximumMessageWidth() const { return 360; }

private:
    QString m_icon;
    QString m_message;
    std::optional<QColor> m_swatch;
};
