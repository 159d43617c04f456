#pragma once

#include "panel/PanelRowSupport.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

class AppAppearanceController;

// What an action tile or an on/off row shows, from what its caller passed (PanelRowSupport's
// rules for the view), with its colours in the current colour scheme.
class PanelRowState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEditing MEMBER m_isEditing NOTIFY changed)
    Q_PROPERTY(bool hasVisibility MEMBER m_hasVisibility NOTIFY changed)
    Q_PROPERTY(bool itemVisible MEMBER m_visible NOTIFY changed)
    Q_PROPERTY(bool needsAttention MEMBER m_needsAttention NOTIFY changed)
    Q_PROPERTY(bool hasPermissionAction MEMBER m_hasPermissionAction NOTIFY changed)
    Q_PROPERTY(bool hasAccessoryTitle MEMBER m_hasAccessoryTitle NOTIFY changed)
    Q_PROPERTY(bool hasAccessoryAction MEMBER m_hasAccessoryAction NOTIFY changed)
    // An on/off row's switch (a tile has none).
    Q_PROPERTY(bool isToggle MEMBER m_isToggle NOTIFY changed)
    Q_PROPERTY(bool isOn MEMBER m_isOn NOTIFY changed)

    Q_PROPERTY(bool hidden READ hidden NOTIFY changed)
    Q_PROPERTY(bool showsHideControls READ showsHideControls NOTIFY changed)
    // The tile's form: "editing", "withButtons" or "button".
    Q_PROPERTY(QString tileForm READ tileForm NOTIFY changed)
    Q_PROPERTY(bool rowIsButton READ rowIsButton NOTIFY changed)
    Q_PROPERTY(bool showsPermissionButton READ showsPermissionButton NOTIFY changed)
    Q_PROPERTY(bool showsAccessoryButton READ showsAccessoryButton NOTIFY changed)
    Q_PROPERTY(QColor iconColor READ iconColor NOTIFY changed)
    Q_PROPERTY(QColor titleColor READ titleColor NOTIFY changed)
    Q_PROPERTY(QColor captionColor READ captionColor NOTIFY changed)

public:
    explicit PanelRowState(QObject* parent = nullptr);

    bool hidden() const { return PanelRowSupport::isHidden(inputs()); }
    bool showsHideControls() const { return PanelRowSupport::showsHideControls(inputs()); }
    QString tileForm() const { return PanelRowSupport::tileFormName(PanelRowSupport::tileForm(inputs())); }
    bool rowIsButton() const { return !m_isToggle && PanelRowSupport::tileRowIsButton(inputs()); }
    bool showsPermissionButton() const;
    bool showsAccessoryButton() const;
    PanelRowSupport::Tone iconTone() const;
    QColor iconColor() const;
    QColor titleColor() const;
    QColor captionColor() const;

Q_SIGNALS:
    void changed();

private:
    PanelRowSupport::Inputs inputs() const;
    bool dark() const;

    QPointer<AppAppearanceController> m_controller;

    bool m_isEditing = false;
    bool m_hasVisibility = false;
    bool m_visible = true;
    bool m_needsAttention = false;
    bool m_hasPermissionAction = false;
    bool m_hasAccessoryTitle = false;
    bool m_hasAccessoryAction = false;
    bool m_isToggle = false;
    bool m_isOn = false;
};
