#pragma once

#include "platform/core/Geometry.h"
#include "platform/ui/Image.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <memory>
#include <optional>

class QPainter;
class QSvgRenderer;

namespace platform {

// A named symbol from our own table of glyphs, drawn in black for use as a template image.
//
// The point size works like a font size: every glyph is drawn on a 100-unit design square, and at
// point size P that square is P x P points (a wider or taller design box scales alike). The ink
// sits inside the square with a margin of its own, as a font's glyph sits inside its line.
//
// Heavier weights are the regular outline grown outward evenly (semibold by 1.5 design units, bold
// by 3, on every side), so strokes thicken and gaps narrow as a bolder cut of the glyph would.
class SymbolImage {
public:
    enum class Weight { regular, semibold, bold };

    // The symbol, or nothing for a name the table does not hold or a size that is not above 0.
    static std::optional<SymbolImage> named(const QString& name, double pointSize, Weight weight = Weight::regular);
    // The symbol as a template image with 1x and 2x representations.
    static std::optional<Image> make(const QString& name, double pointSize, Weight weight = Weight::regular);

    QString name() const { return m_name; }
    Size size() const { return m_size; }

    // Draws the whole symbol scaled to `target` (in the painter's units), rendering the outline
    // at the painter's resolution, so it stays sharp at any scale.
    void draw(QPainter& painter, const QRectF& target) const;
    // A template image of size() with 1x and 2x representations.
    Image image() const;
    // The symbol drawn over `pixels` in one colour.
    QImage tinted(QSize pixels, const QColor& color) const;

private:
    SymbolImage(QString name, Size size, std::shared_ptr<QSvgRenderer> renderer);

    QString m_name;
    Size m_size;
    std::shared_ptr<QSvgRenderer> m_renderer;
};

} // namespace platform
