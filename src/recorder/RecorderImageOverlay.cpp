#include "recorder/RecorderImageOverlay.h"

#include <QtCore/QRegularExpression>
#include <cmath>

namespace RecorderJson {

std::optional<QUuid> uuidFromText(const QJsonValue& value) {
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!value.isString() || !form.match(value.toString()).hasMatch())
        return std::nullopt;
    return QUuid::fromString(value.toString());
}

QString uuidText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

} // namespace RecorderJson

std::optional<RecorderImageOverlay> RecorderImageOverlay::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto id = RecorderJson::uuidFromText(o.value(u"id"));
    const QJsonValue path = o.value(u"path");
    const QJsonValue anchorText = o.value(u"anchor");
    const auto anchor = anchorText.isString() ? RecorderTextOverlay::anchorFromRaw(anchorText.toString()) : std::nullopt;
    for (const char16_t* key : {u"start", u"end", u"size", u"opacity"}) {
        if (!o.value(key).isDouble())
            return std::nullopt;
    }
    if (!id || !path.isString() || !anchor)
        return std::nullopt;
    RecorderImageOverlay overlay;
    overlay.id = *id;
    overlay.path = path.toString();
    overlay.start = o.value(u"start").toDouble();
    overlay.end = o.value(u"end").toDouble();
    overlay.anchor = *anchor;
    overlay.size = o.value(u"size").toDouble();
    overlay.opacity = o.value(u"opacity").toDouble();
    return overlay;
}

std::optional<QJsonObject> RecorderImageOverlay::toJson() const {
    for (double number : {start, end, size, opacity}) {
        if (!std::isfinite(number))
            return std::nullopt;
    }
    return QJsonObject{
        {QStringLiteral("id"), RecorderJson::uuidText(id)},
        {QStringLiteral("path"), path},
        {QStringLiteral("start"), start},
        {QStringLiteral("end"), end},
        {QStringLiteral("anchor"), RecorderTextOverlay::rawValue(anchor)},
        {QStringLiteral("size"), size},
        {QStringLiteral("opacity"), opacity},
    };
}
