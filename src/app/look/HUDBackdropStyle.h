#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

namespace HUDBackdropSupport {

enum class Contrast { standard, high };

// The plate's opacity of the high contrast.
double plateOpacity(bool dark);

// The layers of a backdrop, from back to front: the material (not drawn at alpha 0), a plate of
// black (dark) or white (light), and an outline (none at width 0).
struct Layers {
    bool glass = false;
    double materialAlpha = 1;
    QColor plate;
    double outlineWidth = 0;
    QColor outline;
    friend bool operator==(const Layers&, const Layers&) = default;
};

// The glass look needs the system's glass, the user's switch and no request for less
// transparency; every other case is the classic look, whose material takes `opacity` (held to
// 0...1, fully opaque when transparency is to be reduced).
Layers layers(bool dark, Contrast contrast, double opacity, bool reduceTransparency, bool glassSwitch,
              bool glassSupported);

} // namespace HUDBackdropSupport

// The backdrop's layers for the view, from the scheme, the settings and the backdrop's fields.
class HUDBackdropStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark MEMBER m_dark NOTIFY changed)
    Q_PROPERTY(bool reduceTransparency MEMBER m_reduceTransparency NOTIFY changed)
    Q_PROPERTY(bool liquidGlassEnabled MEMBER m_liquidGlassEnabled NOTIFY changed)
    Q_PROPERTY(bool highContrast MEMBER m_highContrast NOTIFY changed)
    Q_PROPERTY(double materialOpacity MEMBER m_materialOpacity NOTIFY changed)
    Q_PROPERTY(double materialAlpha READ materialAlpha NOTIFY changed)
    Q_PROPERTY(QColor plateColor READ plateColor NOTIFY changed)
    Q_PROPERTY(double outlineWidth READ outlineWidth NOTIFY changed)
    Q_PROPERTY(QColor outlineColor READ outlineColor NOTIFY changed)
public:
    using QObject::QObject;

    double materialAlpha() const { return layers().materialAlpha; }
    QColor plateColor() const { return layers().plate; }
    double outlineWidth() const { return layers().outlineWidth; }
    QColor outlineColor() const { return layers().outline; }

Q_SIGNALS:
    void changed();

private:
    HUDBackdropSupport::Layers layers() const;

    bool m_dark = false;
    bool m_reduceTransparency = false;
    bool m_liquidGlassEnabled = false;
    bool m_highContrast = false;
    double m_materialOpacity = 1;
};
