#include "recorder/RecorderEditPreset.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <cmath>

std::optional<RecorderEditPreset> RecorderEditPreset::fromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto id = RecorderJson::uuidFromText(o.value(u"id"));
    if (!id)
        return std::nullopt;
    for (const char16_t* key : {u"name", u"backdrop", u"aspect", u"pointerSmoothing"}) {
        if (!o.value(key).isString())
            return std::nullopt;
    }
    for (const char16_t* key : {u"showsPointer", u"showsClickRing", u"zoomEnabled"}) {
        if (!o.value(key).isBool())
            return std::nullopt;
    }
    for (const char16_t* key : {u"pointerSize", u"zoomAmount"}) {
        if (!o.value(key).isDouble())
            return std::nullopt;
    }

    RecorderEditPreset preset;
    preset.id = *id;
    preset.name = o.value(u"name").toString();
    preset.backdrop = o.value(u"backdrop").toString();
    preset.aspect = o.value(u"aspect").toString();
    preset.showsPointer = o.value(u"showsPointer").toBool();
    preset.pointerSmoothing = o.value(u"pointerSmoothing").toString();
    preset.pointerSize = o.value(u"pointerSize").toDouble();
    preset.showsClickRing = o.value(u"showsClickRing").toBool();
    preset.zoomEnabled = o.value(u"zoomEnabled").toBool();
    preset.zoomAmount = o.value(u"zoomAmount").toDouble();

    const QJsonValue images = o.value(u"images");
    if (images.isArray()) {
        QList<RecorderImageOverlay> overlays;
        for (const QJsonValue& element : images.toArray()) {
            auto overlay = RecorderImageOverlay::fromJson(element);
            if (!overlay)
                return std::nullopt;
            overlays.append(*overlay);
        }
        preset.images = overlays;
    } else if (!images.isUndefined() && !images.isNull()) {
        return std::nullopt;
    }
    return preset;
}

std::optional<QJsonObject> RecorderEditPreset::toJson() const {
    if (!std::isfinite(pointerSize) || !std::isfinite(zoomAmount))
        return std::nullopt;
    QJsonObject o{
        {QStringLiteral("id"), RecorderJson::uuidText(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("backdrop"), backdrop},
        {QStringLiteral("aspect"), aspect},
        {QStringLiteral("showsPointer"), showsPointer},
        {QStringLiteral("pointerSmoothing"), pointerSmoothing},
        {QStringLiteral("pointerSize"), pointerSize},
        {QStringLiteral("showsClickRing"), showsClickRing},
        {QStringLiteral("zoomEnabled"), zoomEnabled},
        {QStringLiteral("zoomAmount"), zoomAmount},
    };
    if (images) {
        QJsonArray overlays;
        for (const RecorderImageOverlay& overlay : *images) {
            const auto json = overlay.toJson();
            if (!json)
                return std::nullopt;
            overlays.append(*json);
        }
        o.insert(QStringLiteral("images"), overlays);
    }
    return o;
}

std::optional<QList<RecorderEditPreset>> RecorderEditPreset::decodedList(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<RecorderEditPreset> presets;
    for (const QJsonValue& element : document.array()) {
        auto preset = fromJson(element);
        if (!preset)
            return std::nullopt;
        presets.append(*preset);
    }
    return presets;
}

std::optional<QByteArray> RecorderEditPreset::encodedList(const QList<RecorderEditPreset>& presets) {
    QJsonArray array;
    for (const RecorderEditPreset& preset : presets) {
        const auto json = preset.toJson();
        if (!json)
            return std::nullopt;
        array.append(*json);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}
