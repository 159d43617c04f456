#include "capture/MediaImageOptions.h"

#include <cmath>

namespace {

// Raw values indexed by each enumeration's value.
constexpr const char16_t* formatNames[] = {u"jpeg", u"heic", u"png", u"pdf"};
constexpr const char16_t* resizeKindNames[] = {u"none", u"maxDimension", u"width", u"height", u"exact"};
constexpr const char16_t* exactModeNames[] = {u"stretch", u"fit", u"fill"};
constexpr const char16_t* watermarkKindNames[] = {u"off", u"text", u"logo", u"textAndLogo"};
constexpr const char16_t* positionNames[] = {u"topLeft", u"topRight", u"center", u"bottomLeft", u"bottomRight"};
constexpr const char16_t* backgroundNames[] = {u"transparent", u"white", u"black"};

constexpr qint64 maximumDimension = 20000;

template <class E, std::size_t N>
QString nameOf(const char16_t* const (&names)[N], E value) {
    return QString::fromUtf16(names[static_cast<std::size_t>(value)]);
}

template <class E, std::size_t N>
std::optional<E> valueNamed(const char16_t* const (&names)[N], const QString& raw) {
    for (std::size_t i = 0; i < N; ++i) {
        if (raw == QStringView(names[i]))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

// A JSON number that is a whole number in the 64-bit range.
std::optional<qint64> integerOf(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) >= 0x1p63)
        return std::nullopt;
    return static_cast<qint64>(number);
}

template <class E, std::size_t N>
std::optional<E> enumOf(const char16_t* const (&names)[N], const QJsonValue& value) {
    return value.isString() ? valueNamed<E>(names, value.toString()) : std::nullopt;
}

bool isMissing(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

qint64 dimension(qint64 value, qint64 fallback) { return value <= 0 ? fallback : std::min(value, maximumDimension); }

} // namespace

QString rawValue(MediaImageFormat value) { return nameOf(formatNames, value); }
QString rawValue(MediaImageResizeKind value) { return nameOf(resizeKindNames, value); }
QString rawValue(MediaImageExactResizeMode value) { return nameOf(exactModeNames, value); }
QString rawValue(MediaImageWatermarkKind value) { return nameOf(watermarkKindNames, value); }
QString rawValue(MediaImageWatermarkPosition value) { return nameOf(positionNames, value); }
QString rawValue(MediaImageBackground value) { return nameOf(backgroundNames, value); }

std::optional<MediaImageFormat> mediaImageFormatFromRaw(const QString& raw) {
    return valueNamed<MediaImageFormat>(formatNames, raw);
}
std::optional<MediaImageResizeKind> mediaImageResizeKindFromRaw(const QString& raw) {
    return valueNamed<MediaImageResizeKind>(resizeKindNames, raw);
}
std::optional<MediaImageExactResizeMode> mediaImageExactResizeModeFromRaw(const QString& raw) {
    return valueNamed<MediaImageExactResizeMode>(exactModeNames, raw);
}
std::optional<MediaImageWatermarkKind> mediaImageWatermarkKindFromRaw(const QString& raw) {
    return valueNamed<MediaImageWatermarkKind>(watermarkKindNames, raw);
}
std::optional<MediaImageWatermarkPosition> mediaImageWatermarkPositionFromRaw(const QString& raw) {
    return valueNamed<MediaImageWatermarkPosition>(positionNames, raw);
}
std::optional<MediaImageBackground> mediaImageBackgroundFromRaw(const QString& raw) {
    return valueNamed<MediaImageBackground>(backgroundNames, raw);
}

MediaImageWatermarkKind sanitizedMediaImageWatermarkKind(const QString& raw) {
    return mediaImageWatermarkKindFromRaw(raw).value_or(MediaImageWatermarkKind::off);
}

// ---------------------------------------------------------------------------------------------

std::optional<MediaImageResizeMode> MediaImageResizeMode::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    MediaImageResizeMode mode;

    const QJsonValue kind = o.value(u"kind");
    if (!isMissing(kind)) {
        if (!kind.isString())
            return std::nullopt;
        mode.kind = mediaImageResizeKindFromRaw(kind.toString()).value_or(MediaImageResizeKind::maxDimension);
    }
    const QJsonValue exactMode = o.value(u"exactMode");
    if (!isMissing(exactMode)) {
        if (!exactMode.isString())
            return std::nullopt;
        mode.exactMode = mediaImageExactResizeModeFromRaw(exactMode.toString()).value_or(MediaImageExactResizeMode::stretch);
    }
    const std::pair<const char16_t*, qint64*> sizes[] = {
        {u"maxDimension", &mode.maxDimension}, {u"width", &mode.width}, {u"height", &mode.height}};
    for (const auto& [key, field] : sizes) {
        const QJsonValue size = o.value(key);
        if (isMissing(size))
            continue;
        const auto number = integerOf(size);
        if (!number)
            return std::nullopt;
        *field = dimension(*number, *field);
    }
    return mode;
}

QJsonObject MediaImageResizeMode::toJson() const {
    return QJsonObject{
        {QStringLiteral("kind"), rawValue(kind)},
        {QStringLiteral("maxDimension"), maxDimension},
        {QStringLiteral("width"), width},
        {QStringLiteral("height"), height},
        {QStringLiteral("exactMode"), rawValue(exactMode)},
    };
}

std::optional<MediaImageWatermark> MediaImageWatermark::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto kind = enumOf<MediaImageWatermarkKind>(watermarkKindNames, o.value(u"kind"));
    const auto position = enumOf<MediaImageWatermarkPosition>(positionNames, o.value(u"position"));
    const auto margin = integerOf(o.value(u"margin"));
    if (!kind || !position || !margin || !o.value(u"text").isString() || !o.value(u"logoPath").isString() ||
        !o.value(u"opacity").isDouble() || !o.value(u"scale").isDouble())
        return std::nullopt;
    MediaImageWatermark watermark;
    watermark.kind = *kind;
    watermark.text = o.value(u"text").toString();
    watermark.logoPath = o.value(u"logoPath").toString();
    watermark.position = *position;
    watermark.opacity = o.value(u"opacity").toDouble();
    watermark.margin = *margin;
    watermark.scale = o.value(u"scale").toDouble();
    return watermark;
}

std::optional<QJsonObject> MediaImageWatermark::toJson() const {
    if (!std::isfinite(opacity) || !std::isfinite(scale))
        return std::nullopt;
    return QJsonObject{
        {QStringLiteral("kind"), rawValue(kind)},
        {QStringLiteral("text"), text},
        {QStringLiteral("logoPath"), logoPath},
        {QStringLiteral("position"), rawValue(position)},
        {QStringLiteral("opacity"), opacity},
        {QStringLiteral("margin"), margin},
        {QStringLiteral("scale"), scale},
    };
}

std::optional<MediaImageRenamePattern> MediaImageRenamePattern::fromJson(const QJsonValue& value) {
    if (!value.isObject() || !value.toObject().value(u"rawValue").isString())
        return std::nullopt;
    return MediaImageRenamePattern{value.toObject().value(u"rawValue").toString()};
}

QJsonObject MediaImageRenamePattern::toJson() const { return QJsonObject{{QStringLiteral("rawValue"), rawValue}}; }

std::optional<MediaImageOptions> MediaImageOptions::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto maxDimension = integerOf(o.value(u"maxDimension"));
    const auto format = enumOf<MediaImageFormat>(formatNames, o.value(u"format"));
    const auto resizeMode = MediaImageResizeMode::fromJson(o.value(u"resizeMode"));
    const auto watermark = MediaImageWatermark::fromJson(o.value(u"watermark"));
    const auto renamePattern = MediaImageRenamePattern::fromJson(o.value(u"renamePattern"));
    const auto background = enumOf<MediaImageBackground>(backgroundNames, o.value(u"background"));
    if (!o.value(u"quality").isDouble() || !maxDimension || !format || !o.value(u"stripMetadata").isBool() ||
        !resizeMode || !watermark || !renamePattern || !background || !o.value(u"preserveModificationDate").isBool())
        return std::nullopt;
    MediaImageOptions options;
    options.quality = o.value(u"quality").toDouble();
    options.maxDimension = *maxDimension;
    options.format = *format;
    options.stripMetadata = o.value(u"stripMetadata").toBool();
    options.resizeMode = *resizeMode;
    options.watermark = *watermark;
    options.renamePattern = *renamePattern;
    options.background = *background;
    options.preserveModificationDate = o.value(u"preserveModificationDate").toBool();
    return options;
}

std::optional<QJsonObject> MediaImageOptions::toJson() const {
    const auto watermarkJson = watermark.toJson();
    if (!std::isfinite(quality) || !watermarkJson)
        return std::nullopt;
    return QJsonObject{
        {QStringLiteral("quality"), quality},
        {QStringLiteral("maxDimension"), maxDimension},
        {QStringLiteral("format"), rawValue(format)},
        {QStringLiteral("stripMetadata"), stripMetadata},
        {QStringLiteral("resizeMode"), resizeMode.toJson()},
        {QStringLiteral("watermark"), *watermarkJson},
        {QStringLiteral("renamePattern"), renamePattern.toJson()},
        {QStringLiteral("background"), rawValue(background)},
        {QStringLiteral("preserveModificationDate"), preserveModificationDate},
    };
}
