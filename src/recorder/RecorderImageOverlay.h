#pragma once

#include "recorder/RecorderTextOverlay.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <optional>

// A picture placed on a recording's timeline. It names its image file by absolute path, which is
// why a settings backup never carries these overlays to another machine.
struct RecorderImageOverlay {
    QUuid id;
    QString path;
    double start = 0; // seconds on the take's own timeline
    double end = 0;
    RecorderTextOverlay::Anchor anchor = RecorderTextOverlay::Anchor::bottomTrailing;
    double size = 0.18;  // drawn width as a share of the canvas width
    double opacity = 1;

    // The stored form: an object with exactly the keys "id", "path", "start", "end", "anchor",
    // "size" and "opacity", all required. Nothing when a key is missing, has the wrong JSON type,
    // the id is no UUID text or the anchor no raw value.
    static std::optional<RecorderImageOverlay> fromJson(const QJsonValue& value);
    // Nothing when a number is not finite (JSON has no form for it).
    std::optional<QJsonObject> toJson() const;

    friend bool operator==(const RecorderImageOverlay&, const RecorderImageOverlay&) = default;
};

namespace RecorderJson {
// The canonical 8-4-4-4-12 hexadecimal text of a UUID, in either letter case and without braces.
std::optional<QUuid> uuidFromText(const QJsonValue& value);
// Upper-case 8-4-4-4-12 text.
QString uuidText(const QUuid& id);
} // namespace RecorderJson
