#include "monitor/MenuBarPictures.h"

#include "core/settings/DefaultsKey.h"
#include "monitor/MenuBarRenderer.h"
#include "monitor/MenuBarSpacingSupport.h"
#include "monitor/MenuBarUsageBarSupport.h"
#include "platform/settings/UserDefaults.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

using K = MenuBarSegment::Kind;

// Digits narrower than this share of their height stop being readable; below it the text shrinks.
constexpr double narrowestDigits = 0.6;

// Equal-width digits, so the reserve holds whatever the value.
QFont valueFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    return font;
}
QFont labelFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    return font;
}
QFont rateFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setBold(true);
    font.setPixelSize(100);
    return font;
}

QColor pressureColor(MemoryPressure pressure, const QColor& label) {
    switch (pressure) {
    case MemoryPressure::normal: return QColor(0x30, 0xd1, 0x58);
    case MemoryPressure::warning: return QColor(0xff, 0xd6, 0x0a);
    case MemoryPressure::critical: return QColor(0xff, 0x45, 0x3a);
    case MemoryPressure::unknown: break;
    }
    QColor secondary = label;
    secondary.setAlphaF(0.55);
    return secondary;
}

// Draws `text` into `box` with its capitals `capHeight` high (less when the reserve does not fit
// the width even with narrowed glyphs). The reserve fixes the scale and the left edge, so a value
// narrower than its reserve keeps its place.
void drawFitted(QPainter& p, const QRectF& box, const QString& text, const QString& reserve, const QFont& font,
                double capHeight, Qt::Alignment horizontal, const QColor& color) {
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(font);
    const double reserveAdvance = std::max(metrics.horizontalAdvance(reserve.isEmpty() ? text : reserve),
                                           metrics.horizontalAdvance(text));
    double sy = std::min(capHeight, box.height()) / metrics.capHeight();
    double sx = sy;
    const double fitting = box.width() / reserveAdvance;
    if (fitting < sx) {
        sx = fitting;
        if (sx < narrowestDigits * sy)
            sy = sx / narrowestDigits;
    }
    const double reserveWidth = reserveAdvance * sx;
    double x = box.left() + (box.width() - reserveWidth) / 2;
    if (horizontal & Qt::AlignRight)
        x = box.right() - metrics.horizontalAdvance(text) * sx;
    const double baseline = box.center().y() + metrics.capHeight() * sy / 2;
    QPainterPath path;
    path.addText(0, 0, font, text);
    p.save();
    p.translate(x, baseline);
    p.scale(sx, sy);
    p.fillPath(path, color);
    p.restore();
}

void drawMetricBlock(QPainter& p, const MenuBarPictures::Request& r, double s) {
    const double margin = s * 0.05;
    const double labelCap = s * 0.24;
    const QRectF labelBox(0.5, margin, s - 1, labelCap);
    drawFitted(p, labelBox, r.label, QString(), labelFont(), labelCap, Qt::AlignHCenter, r.labelColor);
    QRectF valueBox(0.5, labelBox.bottom() + s * 0.12, s - 1, s - margin - (labelBox.bottom() + s * 0.12));
    if (r.pressure) {
        const QColor color = pressureColor(*r.pressure, r.labelColor);
        if (r.value.isEmpty()) {
            const double d = std::min(valueBox.height(), s * 0.45);
            p.setBrush(color);
            p.drawEllipse(QRectF(valueBox.center().x() - d / 2, valueBox.center().y() - d / 2, d, d));
            return;
        }
        const double d = s * 0.2;
        p.setBrush(color);
        p.drawEllipse(QRectF(valueBox.left(), valueBox.center().y() - d / 2, d, d));
        valueBox.setLeft(valueBox.left() + d + s * 0.06);
    }
    // A combined reading ("12% 45°") takes two lines.
    const QStringList lines = r.value.split(QLatin1Char(' '));
    const QStringList reserves = r.reserve.split(QLatin1Char(' '));
    if (lines.size() == 2) {
        const double half = (valueBox.height() - 1) / 2;
        for (int i = 0; i < 2; ++i)
            drawFitted(p, QRectF(valueBox.left(), valueBox.top() + i * (half + 1), valueBox.width(), half), lines[i],
                       reserves.value(i), valueFont(), half, Qt::AlignLeft, r.labelColor);
        return;
    }
    drawFitted(p, valueBox, r.value, r.reserve, valueFont(), valueBox.height(), Qt::AlignLeft, r.labelColor);
}

// The usage bar keeps its own proportions (20 units high), scaled into the square.
void drawUsageBar(QPainter& p, const MenuBarPictures::Request& r, double s) {
    const double dot = r.pressure ? 4.4 : 0;
    const double width = r.pressure ? 26 : 19;
    const double height = 20;
    const double k = std::min(s / width, s / height);
    p.save();
    p.translate((s - width * k) / 2, (s - height * k) / 2);
    p.scale(k, k);
    const double column = 6;
    const double row = (height - 2) / 3;
    const QString label = r.label.left(3);
    for (int i = 0; i < label.size(); ++i)
        drawFitted(p, QRectF(0, 1 + row * i, column, row), label.mid(i, 1), QString(), labelFont(), row * 0.72,
                   Qt::AlignHCenter, r.labelColor);
    double left = column + 2;
    if (r.pressure) {
        p.setPen(Qt::NoPen);
        p.setBrush(pressureColor(*r.pressure, r.labelColor));
        p.drawEllipse(QRectF(left, (height - dot) / 2, dot, dot));
        left += dot + 2.2;
    }
    const QRectF outline(left + 0.5, 1.5, 8, 17);
    p.setPen(QPen(r.labelColor, 1.15));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outline, 2.2, 2.2);
    const QRectF inner = outline.adjusted(1.6, 1.6, -1.6, -1.6);
    if (!r.fill) {
        QColor secondary = r.labelColor;
        secondary.setAlphaF(0.55);
        p.fillRect(QRectF(inner.left() + 0.3, inner.center().y() - 0.5, inner.width() - 0.6, 1), secondary);
    } else if (*r.fill > 0) {
        const double h = std::clamp(inner.height() * *r.fill / r.steps, 1.0, inner.height());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(r.colorHex));
        p.drawRoundedRect(QRectF(inner.left(), inner.bottom() - h, inner.width(), h), 1.2, 1.2);
    }
    p.restore();
}

void drawRateBlock(QPainter& p, const MenuBarPictures::Request& r, double s) {
    const double margin = s * 0.04;
    const double line = (s - 2 * margin) / 2;
    const QFont font = rateFont();
    drawFitted(p, QRectF(0.5, margin, s - 1, line), r.firstLine, r.reserve, font, line * 0.78, Qt::AlignRight, r.labelColor);
    drawFitted(p, QRectF(0.5, margin + line, s - 1, line), r.secondLine, r.reserve, font, line * 0.78,
               Qt::AlignRight, r.labelColor);
}

// Our own battery: an outline with a nub, filled by the symbol's step, a bolt while charging.
void drawBattery(QPainter& p, const MenuBarPictures::Request& r, double s) {
    const QString symbol = MenuBarRenderer::batterySymbol(r.percent, r.isCharging);
    const double level = r.isCharging ? 1.0
                         : symbol.endsWith(QLatin1String(".100")) ? 1.0
                         : symbol.endsWith(QLatin1String(".75"))  ? 0.75
                         : symbol.endsWith(QLatin1String(".50"))  ? 0.5
                         : symbol.endsWith(QLatin1String(".25"))  ? 0.25
                                                                  : 0.0;
    const QRectF body(s * 0.14, s * 0.08, s * 0.64, s * 0.34);
    p.setPen(QPen(r.labelColor, std::max(1.0, s / 22)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, s * 0.06, s * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(r.labelColor);
    p.drawRect(QRectF(body.right() + s * 0.02, body.top() + body.height() * 0.3, s * 0.06, body.height() * 0.4));
    const QRectF inner = body.adjusted(s * 0.07, s * 0.07, -s * 0.07, -s * 0.07);
    if (level > 0)
        p.drawRect(QRectF(inner.left(), inner.top(), inner.width() * level, inner.height()));
    if (r.isCharging) {
        const QPointF c = inner.center();
        const double h = body.height() * 0.9;
        const QPolygonF bolt{{c.x() + h * 0.1, c.y() - h / 2}, {c.x() - h * 0.3, c.y() + h * 0.05},
                             {c.x() - h * 0.02, c.y() + h * 0.05}, {c.x() - h * 0.1, c.y() + h / 2},
                             {c.x() + h * 0.3, c.y() - h * 0.05}, {c.x() + h * 0.02, c.y() - h * 0.05}};
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawPolygon(bolt);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    const QRectF textBox(0.5, body.bottom() + s * 0.1, s - 1, s * 0.95 - (body.bottom() + s * 0.1));
    drawFitted(p, textBox, QString::number(std::clamp(r.percent, 0, 100)) + QLatin1Char('%'), QStringLiteral("100%"),
               valueFont(), textBox.height(), Qt::AlignLeft, r.labelColor);
}

QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

QString MenuBarPictures::Request::key() const {
    const QString pressureName = pressure ? rawValue(*pressure) : QStringLiteral("none");
    QStringList parts;
    switch (kind) {
    case K::metricBlock: parts = {QStringLiteral("metric"), label, value, reserve, QStringLiteral("dense"), pressureName}; break;
    case K::usageBarBlock:
        parts = {QStringLiteral("usageBar"), label, fill ? QString::number(*fill) : QStringLiteral("missing"),
                 fill ? colorHex : QStringLiteral("missing"), QStringLiteral("dense"), pressureName};
        break;
    case K::networkBlock:
    case K::diskActivityBlock:
        parts = {kind == K::networkBlock ? QStringLiteral("network") : QStringLiteral("diskActivity"), firstLine,
                 secondLine, QStringLiteral("dense")};
        break;
    case K::batteryBlock:
        parts = {QStringLiteral("battery"), QString::number(std::clamp(percent, 0, 100)), flag(isCharging),
                 QStringLiteral("dense")};
        break;
    default: parts = {QStringLiteral("other"), label}; break;
    }
    parts << QString::number(pixels) << labelColor.name(QColor::HexArgb);
    return parts.join(QLatin1Char('|'));
}

MenuBarPictures::MenuBarPictures(Drawer drawer) : m_drawer(std::move(drawer)) {}

MenuBarPictures& MenuBarPictures::shared() {
    static MenuBarPictures pictures;
    return pictures;
}

MenuBarPictures::Request MenuBarPictures::request(const MenuBarSegment& block, int pixels, const QColor& labelColor,
                                                  const platform::UserDefaults& defaults) {
    Request r;
    r.kind = block.kind;
    r.label = block.text;
    r.pressure = block.pressure;
    r.pixels = pixels;
    r.labelColor = labelColor;
    switch (block.kind) {
    case K::metricBlock:
        r.value = block.value;
        r.reserve = MenuBarStyles::currentSpacing(defaults) == MenuBarMetricSpacing::compact
                        ? MenuBarSpacingSupport::compactReserve(block.text, block.value)
                        : block.minimumValue;
        break;
    case K::usageBarBlock:
        if (block.fraction) {
            r.fill = MenuBarUsageBarSupport::fillLevel(*block.fraction, r.steps);
            r.colorHex = MenuBarUsageBarSupport::currentColorHex(
                MenuBarUsageBarSupport::currentLevel(*block.fraction, defaults), defaults);
        }
        break;
    case K::networkBlock: {
        const QString down = QStringLiteral("↓") + block.first;
        const QString up = QStringLiteral("↑") + block.second;
        const bool uploadFirst = defaults.boolValue(DefaultsKey::menuBarNetworkUploadFirst);
        r.firstLine = uploadFirst ? up : down;
        r.secondLine = uploadFirst ? down : up;
        r.reserve = QStringLiteral("↓8888M");
        break;
    }
    case K::diskActivityBlock:
        r.firstLine = QLatin1Char('R') + block.first;
        r.secondLine = QLatin1Char('W') + block.second;
        r.reserve = QStringLiteral("W8888M");
        break;
    case K::batteryBlock:
        r.percent = block.percent;
        r.isCharging = block.isCharging;
        break;
    default: break;
    }
    return r;
}

QImage MenuBarPictures::picture(const MenuBarSegment& block, int pixels, const QColor& labelColor,
                                const platform::UserDefaults& defaults) {
    return picture(request(block, pixels, labelColor, defaults));
}

QImage MenuBarPictures::picture(const Request& r) {
    const QString key = r.key();
    if (const auto found = m_index.constFind(key); found != m_index.constEnd()) {
        m_order.splice(m_order.begin(), m_order, *found);
        return m_order.front().image;
    }
    const QImage image = m_drawer(r);
    insert(key, image);
    return image;
}

void MenuBarPictures::insert(const QString& key, const QImage& image) {
    const qint64 c = cost(image);
    if (c > costLimit)
        return;
    m_order.push_front({key, image, c});
    m_index.insert(key, m_order.begin());
    m_totalCost += c;
    while (static_cast<int>(m_order.size()) > countLimit || m_totalCost > costLimit) {
        m_totalCost -= m_order.back().cost;
        m_index.remove(m_order.back().key);
        m_order.pop_back();
    }
}

qint64 MenuBarPictures::cost(const QImage& image) {
    const double dpr = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
    return std::max<qint64>(1, static_cast<qint64>(image.width() / dpr * image.height() / dpr) * 16);
}

QImage MenuBarPictures::draw(const Request& r) {
    const int s = std::max(r.pixels, 1);
    QImage image(s, s, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(r.labelColor);
    p.setBrush(r.labelColor);
    switch (r.kind) {
    case K::metricBlock: drawMetricBlock(p, r, s); break;
    case K::usageBarBlock: drawUsageBar(p, r, s); break;
    case K::networkBlock:
    case K::diskActivityBlock: drawRateBlock(p, r, s); break;
    case K::batteryBlock: drawBattery(p, r, s); break;
    default: break;
    }
    p.end();
    return image;
}
