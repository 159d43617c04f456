#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include "panel/PanelRowSupport.h"

class AppAppearanceController;

// The colours of the panel's rows beyond the shared look, in the current colour scheme.
class PanelLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor orange READ orange NOTIFY changed)
    Q_PROPERTY(QColor green READ green NOTIFY changed)
    // Fainter than secondary: chevrons, grips, key-cap hints.
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
    // The fill behind the active strip button.
    Q_PROPERTY(QColor activeFill READ activeFill NOTIFY changed)

public:
    explicit PanelLook(QObject* parent = nullptr);

    QColor orange() const;
    QColor green() const;
    QColor tertiary() const;
    QColor activeFill() const;

    // The colour of a row's tone in a colour scheme.
    static QColor toneColor(PanelRowSupport::Tone tone, bool dark);

Q_SIGNALS:
    void changed();

private:
    bool dark() const;

    QPointer<AppAppearanceController> m_controller;
};
