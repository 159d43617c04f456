#pragma once

#include "recorder/RecorderImageOverlay.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <optional>

// A saved look of the recording editor: the picture style of an edit document and copies of its
// image overlays. The list of looks is stored as JSON data under `recorderEditorPresets`.
struct RecorderEditPreset {
    QUuid id;
    QString name;
    QString backdrop; // JSON text of a backdrop style, or empty
    QString aspect;
    bool showsPointer = false;
    QString pointerSmoothing;
    double pointerSize = 0;
    bool showsClickRing = false;
    bool zoomEnabled = false;
    double zoomAmount = 0;
    // Absent leaves a document's image overlays alone when the look is applied; an empty list
    // removes them.
    std::optional<QList<RecorderImageOverlay>> images;

    // The stored object: every field under its own name; "images" only when present (null reads
    // as absent). Nothing when a key other than "images" is missing or any value has the wrong
    // type. The text fields are taken as they are.
    static std::optional<RecorderEditPreset> fromJson(const QJsonValue& value);
    // Nothing when a number is not finite.
    std::optional<QJsonObject> toJson() const;

    // The stored list: a JSON array of looks in list order. One bad look spoils the whole list.
    static std::optional<QList<RecorderEditPreset>> decodedList(const QByteArray& data);
    static std::optional<QByteArray> encodedList(const QList<RecorderEditPreset>& presets);

    friend bool operator==(const RecorderEditPreset&, const RecorderEditPreset&) = default;
};
