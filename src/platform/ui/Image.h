#pragma once

#include "platform/core/Geometry.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace platform {

// An image with a size in points and one or more bitmap representations (1x, 2x ...).
// A template image counts only by its transparency: whoever shows it chooses the colour.
class Image {
public:
    Image() = default;
    explicit Image(Size pointSize) : m_size(pointSize) {}

    bool isNull() const { return m_representations.isEmpty(); }
    Size size() const { return m_size; }
    void setSize(Size size) { m_size = size; }
    bool isTemplate() const { return m_template; }
    void setTemplate(bool value) { m_template = value; }
    QString accessibilityDescription() const { return m_description; }
    void setAccessibilityDescription(const QString& text) { m_description = text; }
    // The name of the same picture as a symbolic icon of the desktop's icon theme, for hosts that
    // draw symbolic icons in their own colours; empty when it has none.
    QString symbolicName() const { return m_symbolicName; }
    void setSymbolicName(const QString& name) { m_symbolicName = name; }

    const QList<QImage>& representations() const { return m_representations; }
    void addRepresentation(const QImage& bitmap) { m_representations.append(bitmap); }

    // The representation whose pixel width best covers `scale` times the point width.
    QImage bestRepresentation(double scale) const;
    // The image as it should appear on a surface whose text colour is `templateColor`.
    QImage rendered(double scale, const QColor& templateColor) const;

    // Draws `drawing` into a new bitmap of size x scale pixels (transparent, y down, in points).
    static QImage draw(Size size, double scale, const std::function<void(QPainter&)>& drawing);

private:
    Size m_size;
    QList<QImage> m_representations;
    bool m_template = false;
    QString m_description;
    QString m_symbolicName;
};

} // namespace platform
