#pragma once

#include "recorder/RecorderEditPreset.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <optional>

// Saved recorder looks as the settings store keeps them, for tests of what travels in a backup.
namespace RecorderPresetFixture {

inline QByteArray presetsJson(const QList<std::pair<QString, std::optional<QStringList>>>& looks) {
    QJsonArray array;
    for (const auto& [id, images] : looks) {
        QJsonObject look{{"id", id},           {"name", id.left(4)},      {"backdrop", ""},
                         {"aspect", "auto"},   {"showsPointer", true},    {"pointerSmoothing", "smooth"},
                         {"pointerSize", 1},   {"showsClickRing", true},  {"zoomEnabled", false},
                         {"zoomAmount", 1.5}};
        if (images) {
            QJsonArray overlays;
            for (const QString& path : *images)
                overlays.append(QJsonObject{{"id", "11111111-2222-3333-4444-555555555555"}, {"path", path},
                                            {"start", 0}, {"end", 3}, {"anchor", "center"}, {"size", 0.2},
                                            {"opacity", 1}});
            look.insert("images", overlays);
        }
        array.append(look);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

inline const QString idA = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001");
inline const QString idB = QStringLiteral("BBBBBBBB-0000-4000-8000-000000000002");

// The image paths of each look, in order; nothing for a look without images.
inline QList<std::optional<QStringList>> imagePaths(const QByteArray& data) {
    QList<std::optional<QStringList>> out;
    const QList<RecorderEditPreset> presets = RecorderEditPreset::decodedList(data).value();
    for (const RecorderEditPreset& look : presets) {
        if (!look.images) {
            out.append(std::nullopt);
            continue;
        }
        QStringList paths;
        for (const RecorderImageOverlay& overlay : *look.images)
            paths.append(overlay.path);
        out.append(paths);
    }
    return out;
}

} // namespace RecorderPresetFixture
