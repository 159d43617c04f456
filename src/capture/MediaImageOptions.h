#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <optional>

// The batch image converter's options and their stored JSON form (each record an object keyed by
// its field names; enumerations as their raw values, which equal the case names).

enum class MediaImageFormat { jpeg, heic, png, pdf };
enum class MediaImageResizeKind { none, maxDimension, width, height, exact };
enum class MediaImageExactResizeMode { stretch, fit, fill };
enum class MediaImageWatermarkKind { off, text, logo, textAndLogo };
enum class MediaImageWatermarkPosition { topLeft, topRight, center, bottomLeft, bottomRight };
enum class MediaImageBackground { transparent, white, black };

QString rawValue(MediaImageFormat value);
QString rawValue(MediaImageResizeKind value);
QString rawValue(MediaImageExactResizeMode value);
QString rawValue(MediaImageWatermarkKind value);
QString rawValue(MediaImageWatermarkPosition value);
QString rawValue(MediaImageBackground value);

// The case with exactly that raw value (case-sensitive); nothing for any other text.
std::optional<MediaImageFormat> mediaImageFormatFromRaw(const QString& raw);
std::optional<MediaImageResizeKind> mediaImageResizeKindFromRaw(const QString& raw);
std::optional<MediaImageExactResizeMode> mediaImageExactResizeModeFromRaw(const QString& raw);
std::optional<MediaImageWatermarkKind> mediaImageWatermarkKindFromRaw(const QString& raw);
std::optional<MediaImageWatermarkPosition> mediaImageWatermarkPositionFromRaw(const QString& raw);
std::optional<MediaImageBackground> mediaImageBackgroundFromRaw(const QString& raw);

// The kind with exactly that raw value, off for any other text.
MediaImageWatermarkKind sanitizedMediaImageWatermarkKind(const QString& raw);

struct MediaImageResizeMode {
    MediaImageResizeKind kind = MediaImageResizeKind::maxDimension;
    qint64 maxDimension = 1600;
    qint64 width = 1600;
    qint64 height = 1200;
    MediaImageExactResizeMode exactMode = MediaImageExactResizeMode::stretch;

    // Read tolerantly: every key is optional (null counts as missing), an unknown kind or mode
    // takes the default, and sizes that are missing, not above 0 or above 20000 are brought back
    // into range. A value of the wrong JSON type still fails.
    static std::optional<MediaImageResizeMode> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    friend bool operator==(const MediaImageResizeMode&, const MediaImageResizeMode&) = default;
};

struct MediaImageWatermark {
    MediaImageWatermarkKind kind = MediaImageWatermarkKind::off;
    QString text;
    QString logoPath;
    MediaImageWatermarkPosition position = MediaImageWatermarkPosition::bottomRight;
    double opacity = 0.45;
    qint64 margin = 32;
    double scale = 0.18;

    // All seven keys required with their exact types; nothing is clamped on reading.
    static std::optional<MediaImageWatermark> fromJson(const QJsonValue& value);
    // Nothing when a number is not finite.
    std::optional<QJsonObject> toJson() const;

    friend bool operator==(const MediaImageWatermark&, const MediaImageWatermark&) = default;
};

struct MediaImageRenamePattern {
    QString rawValue;

    static std::optional<MediaImageRenamePattern> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    friend bool operator==(const MediaImageRenamePattern&, const MediaImageRenamePattern&) = default;
};

struct MediaImageOptions {
    double quality = 0.7;
    qint64 maxDimension = 1600;
    MediaImageFormat format = MediaImageFormat::jpeg;
    bool stripMetadata = true;
    MediaImageResizeMode resizeMode;
    MediaImageWatermark watermark;
    MediaImageRenamePattern renamePattern;
    MediaImageBackground background = MediaImageBackground::transparent;
    bool preserveModificationDate = false;

    // All nine keys required with their exact types; nothing is clamped on reading.
    static std::optional<MediaImageOptions> fromJson(const QJsonValue& value);
    // Nothing when a number is not finite.
    std::optional<QJsonObject> toJson() const;

    friend bool operator==(const MediaImageOptions&, const MediaImageOptions&) = default;
};
