#include "scratchpad/ScratchpadDocument.h"

#include "scratchpad/ScratchpadSupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <cmath>

QString scratchpadUuidText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

namespace {

std::optional<double> timeForText(const QString& text, std::optional<double> modifiedAt) {
    return text.isEmpty() ? std::nullopt : modifiedAt;
}

// A UUID in the standard 36-character form, either case; nothing for any other text.
std::optional<QUuid> uuidFromText(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

std::optional<ScratchpadPad> padFromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<QUuid> id = uuidFromText(object.value(QLatin1String("id")));
    const QJsonValue name = object.value(QLatin1String("name"));
    const QJsonValue text = object.value(QLatin1String("text"));
    if (!id || !name.isString() || !text.isString())
        return std::nullopt;
    ScratchpadPad pad{*id, name.toString(), text.toString(), std::nullopt};
    const QJsonValue modifiedAt = object.value(QLatin1String("modifiedAt"));
    if (modifiedAt.isDouble())
        pad.modifiedAt = modifiedAt.toDouble();
    else if (!modifiedAt.isUndefined())
        return std::nullopt; // present with the wrong type (null included)
    return pad;
}

} // namespace

ScratchpadDocument ScratchpadDocument::initial(const QString& defaultName, const QUuid& id, const QString& text,
                                               std::optional<double> modifiedAt) {
    ScratchpadPad pad{id, ScratchpadSupport::nextPadName(defaultName, {}), text, timeForText(text, modifiedAt)};
    return ScratchpadDocument{{pad}, id};
}

ScratchpadDocument ScratchpadDocument::sanitized(const QString& defaultName) const {
    ScratchpadDocument result;
    QSet<QUuid> seen;
    for (qsizetype i = 0; i < pads.size() && i < maximumPadCount; ++i) {
        ScratchpadPad pad = pads.at(i);
        if (seen.contains(pad.id))
            continue;
        seen.insert(pad.id);
        pad.name = ScratchpadSupport::sanitizedPadName(pad.name);
        if (pad.name.isEmpty())
            pad.name = ScratchpadSupport::nextPadName(defaultName, result.names());
        pad.modifiedAt = timeForText(pad.text, pad.modifiedAt);
        result.pads.append(pad);
    }
    if (result.pads.isEmpty())
        return initial(defaultName, QUuid::createUuid(), QString(), std::nullopt);
    result.selectedID = result.pad(selectedID) ? selectedID : result.pads.first().id;
    return result;
}

std::optional<ScratchpadDocument> ScratchpadDocument::decoded(const std::optional<QByteArray>& data,
                                                              const QString& defaultName) {
    if (!data)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(*data, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    const QJsonObject object = json.object();
    const QJsonValue padsValue = object.value(QLatin1String("pads"));
    const std::optional<QUuid> selected = uuidFromText(object.value(QLatin1String("selectedID")));
    if (!padsValue.isArray() || !selected)
        return std::nullopt;
    ScratchpadDocument document;
    document.selectedID = *selected;
    for (const QJsonValue& value : padsValue.toArray()) {
        std::optional<ScratchpadPad> pad = padFromJson(value);
        if (!pad)
            return std::nullopt;
        document.pads.append(*pad);
    }
    return document.sanitized(defaultName);
}

std::optional<QByteArray> ScratchpadDocument::encoded() const {
    QJsonArray array;
    for (const ScratchpadPad& pad : pads) {
        QJsonObject object{{QStringLiteral("id"), scratchpadUuidText(pad.id)},
                           {QStringLiteral("name"), pad.name},
                           {QStringLiteral("text"), pad.text}};
        if (pad.modifiedAt) {
            // JSON has no room for NaN or infinities.
            if (!std::isfinite(*pad.modifiedAt))
                return std::nullopt;
            object.insert(QStringLiteral("modifiedAt"), *pad.modifiedAt);
        }
        array.append(object);
    }
    const QJsonObject root{{QStringLiteral("pads"), array}, {QStringLiteral("selectedID"), scratchpadUuidText(selectedID)}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<ScratchpadDocument> ScratchpadDocument::addingPad(const QString& defaultName, const QUuid& id) const {
    if (pads.size() >= maximumPadCount)
        return std::nullopt;
    ScratchpadDocument result = *this;
    result.pads.append(ScratchpadPad{id, ScratchpadSupport::nextPadName(defaultName, names()), QString(), std::nullopt});
    result.selectedID = id;
    return result;
}

std::optional<ScratchpadDocument> ScratchpadDocument::selecting(const QUuid& id) const {
    if (!pad(id))
        return std::nullopt;
    ScratchpadDocument result = *this;
    result.selectedID = id;
    return result;
}

std::optional<ScratchpadDocument> ScratchpadDocument::renaming(const QUuid& id, const QString& name) const {
    const QString cleaned = ScratchpadSupport::sanitizedPadName(name);
    if (cleaned.isEmpty())
        return std::nullopt;
    ScratchpadDocument result = *this;
    for (ScratchpadPad& pad : result.pads)
        if (pad.id == id) {
            pad.name = cleaned;
            return result;
        }
    return std::nullopt;
}

std::optional<ScratchpadDocument> ScratchpadDocument::removing(const QUuid& id) const {
    if (pads.size() <= 1)
        return std::nullopt;
    for (qsizetype i = 0; i < pads.size(); ++i) {
        if (pads.at(i).id != id)
            continue;
        ScratchpadDocument result = *this;
        result.pads.removeAt(i);
        if (selectedID == id)
            result.selectedID = result.pads.at(std::min(i, result.pads.size() - 1)).id;
        return result;
    }
    return std::nullopt;
}

void ScratchpadDocument::updateSelectedText(const QString& text, double modifiedAt) {
    for (ScratchpadPad& pad : pads) {
        if (pad.id != selectedID)
            continue;
        if (pad.text == text)
            return;
        pad.text = text;
        pad.modifiedAt = timeForText(text, modifiedAt);
        return;
    }
}

void ScratchpadDocument::applyRetention(ScratchpadRetention retention, double now) {
    if (retention == ScratchpadRetention::never)
        return;
    for (ScratchpadPad& pad : pads)
        if (pad.modifiedAt && ScratchpadSupport::shouldClear(pad.modifiedAt, now, retention)) {
            pad.text.clear();
            pad.modifiedAt.reset();
        }
}

const ScratchpadPad* ScratchpadDocument::pad(const QUuid& id) const {
    for (const ScratchpadPad& pad : pads)
        if (pad.id == id)
            return &pad;
    return nullptr;
}

QStringList ScratchpadDocument::names() const {
    QStringList result;
    for (const ScratchpadPad& pad : pads)
        result.append(pad.name);
    return result;
}
