#include "platform/ui/SymbolImage.h"

#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace platform {

namespace {

// Symbol name to the SVG of our own under ":/symbols". The SVGs are filled outlines only (no
// strokes): the weight is applied by stroking every outline in the glyph's own colour.
struct SymbolEntry {
    const char* name;
    const char* file;
};

constexpr SymbolEntry symbolTable[] = {
    {"accessibility", "accessibility.svg"},
    {"app.badge", "app.badge.svg"},
    {"app.dashed", "app.dashed.svg"},
    {"arrow.counterclockwise", "arrow.counterclockwise.svg"},
    {"arrow.down.circle.fill", "arrow.down.circle.fill.svg"},
    {"arrow.up.forward.square", "arrow.up.forward.square.svg"},
    {"bell.badge", "bell.badge.svg"},
    {"bolt.fill", "bolt.fill.svg"},
    {"bubble.left.and.text.bubble.right", "bubble.left.and.text.bubble.right.svg"},
    {"calendar", "calendar.svg"},
    {"camera", "camera.svg"},
    {"checkmark", "checkmark.svg"},
    {"checkmark.circle.fill", "checkmark.circle.fill.svg"},
    {"chevron.left", "chevron.left.svg"},
    {"chevron.right", "chevron.right.svg"},
    {"circle.fill", "circle.fill.svg"},
    {"clock", "clock.svg"},
    {"cpu", "cpu.svg"},
    {"cup.and.saucer.fill", "cup.and.saucer.fill.svg"},
    {"display.2", "display.2.svg"},
    {"exclamationmark.circle.fill", "exclamationmark.circle.fill.svg"},
    {"externaldrive.badge.person.crop", "externaldrive.badge.person.crop.svg"},
    {"eye.fill", "eye.fill.svg"},
    {"eye.slash.fill", "eye.slash.fill.svg"},
    {"fanblades.fill", "fanblades.fill.svg"},
    {"folder", "folder.svg"},
    {"folder.badge.person.crop", "folder.badge.person.crop.svg"},
    {"gearshape", "gearshape.svg"},
    {"gearshape.2", "gearshape.2.svg"},
    {"hand.raised.fill", "hand.raised.fill.svg"},
    {"info.circle", "info.circle.svg"},
    {"internaldrive", "internaldrive.svg"},
    {"lightbulb.fill", "lightbulb.fill.svg"},
    {"line.3.horizontal", "line.3.horizontal.svg"},
    {"mic", "mic.svg"},
    {"mic.slash.fill", "mic.slash.fill.svg"},
    {"minus.circle.fill", "minus.circle.fill.svg"},
    {"moon.fill", "moon.fill.svg"},
    {"moon.zzz.fill", "moon.zzz.fill.svg"},
    {"network", "network.svg"},
    {"photo.on.rectangle", "photo.on.rectangle.svg"},
    {"plus", "plus.svg"},
    {"power", "power.svg"},
    {"rectangle.dashed.badge.record", "rectangle.dashed.badge.record.svg"},
    {"rectangle.stack.fill", "rectangle.stack.fill.svg"},
    {"slider.horizontal.3", "slider.horizontal.3.svg"},
    {"switch.2", "switch.2.svg"},
    {"togglepower", "togglepower.svg"},
    {"waveform", "waveform.svg"},
    {"wrench.and.screwdriver.fill", "wrench.and.screwdriver.fill.svg"},
    {"xmark.circle.fill", "xmark.circle.fill.svg"},
};

constexpr double designUnits = 100;

// Growth of the outline on every side, in design units.
double outset(SymbolImage::Weight weight) {
    switch (weight) {
    case SymbolImage::Weight::regular:
        return 0;
    case SymbolImage::Weight::semibold:
        return 1.5;
    case SymbolImage::Weight::bold:
        return 3;
    }
    return 0;
}

// The SVG with every outline stroked 2 x outset wide in black, round-joined, which grows the
// filled shapes (and shrinks their holes) by the outset.
QByteArray weighted(const QByteArray& svg, double grow) {
    const qsizetype open = svg.indexOf("<svg");
    const qsizetype bodyStart = open < 0 ? -1 : svg.indexOf('>', open);
    const qsizetype close = svg.lastIndexOf("</svg>");
    if (bodyStart < 0 || close < bodyStart)
        return {};
    QByteArray group = "<g fill=\"#000000\"";
    if (grow > 0) {
        group += " stroke=\"#000000\" stroke-linejoin=\"round\" stroke-width=\"" + QByteArray::number(2 * grow) +
                 "\"";
    }
    group += ">";
    return svg.left(bodyStart + 1) + group + svg.mid(bodyStart + 1, close - bodyStart - 1) + "</g>" +
           svg.mid(close);
}

} // namespace

SymbolImage::SymbolImage(QString name, Size size, std::shared_ptr<QSvgRenderer> renderer)
    : m_name(std::move(name)), m_size(size), m_renderer(std::move(renderer)) {}

std::optional<SymbolImage> SymbolImage::named(const QString& name, double pointSize, Weight weight) {
    if (!(pointSize > 0))
        return std::nullopt;
    const SymbolEntry* entry = nullptr;
    for (const SymbolEntry& candidate : symbolTable) {
        if (name == QLatin1String(candidate.name)) {
            entry = &candidate;
            break;
        }
    }
    if (!entry)
        return std::nullopt;
    QFile file(QStringLiteral(":/symbols/") + QLatin1String(entry->file));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    auto renderer = std::make_shared<QSvgRenderer>(weighted(file.readAll(), outset(weight)));
    const QRectF box = renderer->viewBoxF();
    if (!renderer->isValid() || box.isEmpty())
        return std::nullopt;
    const Size size{box.width() / designUnits * pointSize, box.height() / designUnits * pointSize};
    return SymbolImage(name, size, std::move(renderer));
}

std::optional<Image> SymbolImage::make(const QString& name, double pointSize, Weight weight) {
    const std::optional<SymbolImage> symbol = named(name, pointSize, weight);
    if (!symbol)
        return std::nullopt;
    return symbol->image();
}

void SymbolImage::draw(QPainter& painter, const QRectF& target) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, target);
    painter.restore();
}

QImage SymbolImage::tinted(QSize pixels, const QColor& color) const {
    QImage result(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter p(&result);
    draw(p, QRectF(QPointF(0, 0), QSizeF(result.size())));
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(result.rect(), color);
    return result;
}

Image SymbolImage::image() const {
    Image image(m_size);
    for (double scale : {1.0, 2.0}) {
        image.addRepresentation(Image::draw(m_size, scale, [this](QPainter& p) {
            draw(p, QRectF(0, 0, m_size.width, m_size.height));
        }));
    }
    image.setTemplate(true);
    return image;
}

} // namespace platform
