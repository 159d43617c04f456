#include "capture/MediaImageProfile.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

std::optional<MediaImageProfile> MediaImageProfile::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto options = MediaImageOptions::fromJson(o.value(u"options"));
    if (!o.value(u"id").isString() || !o.value(u"name").isString() || !options)
        return std::nullopt;
    return MediaImageProfile{o.value(u"id").toString(), o.value(u"name").toString(), *options};
}

std::optional<QJsonObject> MediaImageProfile::toJson() const {
    const auto optionsJson = options.toJson();
    if (!optionsJson)
        return std::nullopt;
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("options"), *optionsJson},
    };
}

namespace MediaSupport {

std::optional<QString> portableImageProfiles(const QString& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QJsonArray portable;
    for (const QJsonValue& element : document.array()) {
        auto profile = MediaImageProfile::fromJson(element);
        if (!profile)
            return std::nullopt;
        MediaImageWatermark& watermark = profile->options.watermark;
        watermark.logoPath.clear();
        if (watermark.kind == MediaImageWatermarkKind::logo)
            watermark.kind = MediaImageWatermarkKind::off;
        else if (watermark.kind == MediaImageWatermarkKind::textAndLogo)
            watermark.kind = watermark.text.trimmed().isEmpty() ? MediaImageWatermarkKind::off : MediaImageWatermarkKind::text;
        const auto encoded = profile->toJson();
        if (!encoded)
            return std::nullopt;
        portable.append(*encoded);
    }
    return QString::fromUtf8(QJsonDocument(portable).toJson(QJsonDocument::Compact));
}

} // namespace MediaSupport
