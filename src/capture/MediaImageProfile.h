#pragma once

#include "capture/MediaImageOptions.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <optional>

// A named set of image converter options. The workspace stores its profiles as the JSON text of
// an array under `mediaImageProfiles`.
struct MediaImageProfile {
    QString id;
    QString name;
    MediaImageOptions options;

    // "id", "name" and "options" are required.
    static std::optional<MediaImageProfile> fromJson(const QJsonValue& value);
    // Nothing when a number is not finite.
    std::optional<QJsonObject> toJson() const;

    friend bool operator==(const MediaImageProfile&, const MediaImageProfile&) = default;
};

namespace MediaSupport {

// The profile list with every watermark made portable for a settings backup: no logo path, a logo
// watermark off, and a text-and-logo watermark reduced to its text (off when the text is blank).
// Nothing when the text is not a JSON array of valid profiles (one bad profile spoils the list).
std::optional<QString> portableImageProfiles(const QString& json);

} // namespace MediaSupport
