#include "capture/WatermarkStyle.h"

#include "capture/ColorID.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTextBoundaryFinder>
#include <cmath>

namespace ScreenshotSupport {

namespace {

constexpr const char16_t* kindNames[] = {u"none", u"text", u"image"};

std::optional<WatermarkStyle::Kind> kindFromRaw(const QString& raw) {
    for (auto kind : {WatermarkStyle::Kind::none, WatermarkStyle::Kind::text, WatermarkStyle::Kind::image}) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

// The first `limit` user-perceived characters.
QString leadingCharacters(const QString& text, int limit) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1) {
        if (++count == limit)
            return text.left(finder.position());
    }
    return text;
}

double limited(double value, double fallback, double low, double high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

std::optional<QJsonDocument> parsed(const std::optional<QString>& json) {
    if (!json || json->isEmpty())
        return std::nullopt;
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(json->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document;
}

} // namespace

QString rawValue(WatermarkStyle::Kind kind) { return QString::fromUtf16(kindNames[static_cast<std::size_t>(kind)]); }

WatermarkStyle WatermarkStyle::sanitized() const {
    WatermarkStyle out = *this;
    out.text = leadingCharacters(text.trimmed(), textLimit);
    if (!colorIDFromRaw(color))
        out.color = QStringLiteral("white");
    out.size = limited(size, defaultSize, 0, 1);
    out.opacity = limited(opacity, defaultOpacity, 0.05, 1);
    out.rotation = limited(rotation, 0, -90, 90);
    if (out.kind == Kind::text && out.text.isEmpty())
        out.kind = Kind::none;
    if (out.kind == Kind::image && (!out.imagePath || out.imagePath->isEmpty()))
        out.kind = Kind::none;
    return out;
}

std::optional<WatermarkStyle> WatermarkStyle::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    for (const char16_t* key : {u"kind", u"text", u"color", u"anchor"}) {
        if (!o.value(key).isString())
            return std::nullopt;
    }
    for (const char16_t* key : {u"size", u"opacity", u"rotation"}) {
        if (!o.value(key).isDouble())
            return std::nullopt;
    }
    const auto kind = kindFromRaw(o.value(u"kind").toString());
    const auto anchor = RecorderTextOverlay::anchorFromRaw(o.value(u"anchor").toString());
    const QJsonValue imagePath = o.value(u"imagePath");
    if (!kind || !anchor || !(imagePath.isUndefined() || imagePath.isNull() || imagePath.isString()))
        return std::nullopt;

    WatermarkStyle style;
    style.kind = *kind;
    style.text = o.value(u"text").toString();
    if (imagePath.isString())
        style.imagePath = imagePath.toString();
    style.color = o.value(u"color").toString();
    style.anchor = *anchor;
    style.size = o.value(u"size").toDouble();
    style.opacity = o.value(u"opacity").toDouble();
    style.rotation = o.value(u"rotation").toDouble();
    return style;
}

std::optional<WatermarkStyle> WatermarkStyle::fromJsonText(const std::optional<QString>& json) {
    const auto document = parsed(json);
    if (!document || !document->isObject())
        return std::nullopt;
    return fromJson(document->object());
}

std::optional<QJsonObject> WatermarkStyle::toJson() const {
    if (!std::isfinite(size) || !std::isfinite(opacity) || !std::isfinite(rotation))
        return std::nullopt;
    QJsonObject o{
        {QStringLiteral("kind"), rawValue(kind)},
        {QStringLiteral("text"), text},
        {QStringLiteral("color"), color},
        {QStringLiteral("anchor"), RecorderTextOverlay::rawValue(anchor)},
        {QStringLiteral("size"), size},
        {QStringLiteral("opacity"), opacity},
        {QStringLiteral("rotation"), rotation},
    };
    if (imagePath)
        o.insert(QStringLiteral("imagePath"), *imagePath);
    return o;
}

QString WatermarkStyle::encoded() const {
    const auto json = toJson();
    return json ? QString::fromUtf8(QJsonDocument(*json).toJson(QJsonDocument::Compact)) : QString();
}

WatermarkStyle WatermarkStyle::decoded(const std::optional<QString>& json) {
    const auto style = fromJsonText(json);
    return style ? style->sanitized() : WatermarkStyle();
}

QList<WatermarkStyle> decodedWatermarkPresets(const std::optional<QString>& json) {
    const auto document = parsed(json);
    if (!document || !document->isArray())
        return {};
    QList<WatermarkStyle> presets;
    for (const QJsonValue& element : document->array()) {
        const auto style = WatermarkStyle::fromJson(element);
        if (!style)
            return {};
        const WatermarkStyle clean = style->sanitized();
        if (clean.kind != WatermarkStyle::Kind::none)
            presets.append(clean);
    }
    return presets.mid(std::max<qsizetype>(0, presets.size() - backdropPresetLimit));
}

QString encodedWatermarkPresets(const QList<WatermarkStyle>& presets) {
    QJsonArray array;
    for (const WatermarkStyle& style : presets.mid(std::max<qsizetype>(0, presets.size() - backdropPresetLimit))) {
        const auto json = style.toJson();
        if (!json)
            return QStringLiteral("[]");
        array.append(*json);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace ScreenshotSupport
