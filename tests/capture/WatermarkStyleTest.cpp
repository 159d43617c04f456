#include "capture/WatermarkStyle.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using ScreenshotSupport::WatermarkStyle;
using Kind = ScreenshotSupport::WatermarkStyle::Kind;

namespace {

WatermarkStyle textStyle(const QString& text) {
    WatermarkStyle style;
    style.kind = Kind::text;
    style.text = text;
    return style;
}

WatermarkStyle imageStyle(const QString& path) {
    WatermarkStyle style;
    style.kind = Kind::image;
    style.imagePath = path;
    return style;
}

QString jsonText(const QJsonValue& value) {
    return QString::fromUtf8(value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson());
}

TEST(WatermarkStyle, SanitizedHoldsEveryFieldToItsRange) {
    WatermarkStyle style = textStyle(QString(200, QLatin1Char('x')));
    style.color = QStringLiteral("Red");
    style.opacity = 0;
    style.rotation = 135;
    style.size = -1;
    const WatermarkStyle clean = style.sanitized();
    EXPECT_EQ(clean.kind, Kind::text);
    EXPECT_EQ(clean.text.size(), 120);
    EXPECT_EQ(clean.color, "white");
    EXPECT_EQ(clean.opacity, 0.05);
    EXPECT_EQ(clean.rotation, 90);
    EXPECT_EQ(clean.size, 0);

    WatermarkStyle notFinite = textStyle("a");
    notFinite.size = std::numeric_limits<double>::quiet_NaN();
    notFinite.opacity = std::numeric_limits<double>::infinity();
    notFinite.rotation = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(notFinite.sanitized().size, 0.3);
    EXPECT_EQ(notFinite.sanitized().opacity, 0.4);
    EXPECT_EQ(notFinite.sanitized().rotation, 0);

    // The limit counts what a reader sees as one character.
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
    QString many;
    for (int i = 0; i < 121; ++i)
        many += family;
    EXPECT_EQ(textStyle(many).sanitized().text, many.left(family.size() * 120));
}

TEST(WatermarkStyle, NothingToDrawBecomesKindNone) {
    EXPECT_EQ(textStyle(" \n\t ").sanitized().kind, Kind::none);
    EXPECT_EQ(imageStyle("").sanitized().kind, Kind::none);
    WatermarkStyle noPath = imageStyle("x");
    noPath.imagePath.reset();
    EXPECT_EQ(noPath.sanitized().kind, Kind::none);
    EXPECT_EQ(imageStyle("/logo.png").sanitized().kind, Kind::image);
    EXPECT_EQ(imageStyle("/logo.png").sanitized().imagePath, "/logo.png");
}

TEST(WatermarkStyle, DecodedFallsBackToTheDefaultStyle) {
    const QJsonObject valid{{"kind", "text"},     {"text", "© Me"},  {"color", "blue"}, {"anchor", "top"},
                            {"size", 0.5},        {"opacity", 0.8}, {"rotation", -10}};
    const WatermarkStyle decoded = WatermarkStyle::decoded(jsonText(valid));
    EXPECT_EQ(decoded.kind, Kind::text);
    EXPECT_EQ(decoded.text, "© Me");
    EXPECT_EQ(decoded.color, "blue");
    EXPECT_EQ(decoded.anchor, RecorderTextOverlay::Anchor::top);
    EXPECT_EQ(decoded.rotation, -10);
    EXPECT_FALSE(decoded.imagePath);

    QJsonObject noAnchor = valid;
    noAnchor.remove("anchor");
    QJsonObject badAnchor = valid;
    badAnchor.insert("anchor", "middle");
    QJsonObject badKind = valid;
    badKind.insert("kind", "logo");
    QJsonObject textAsNumber = valid;
    textAsNumber.insert("text", 3);
    QJsonObject pathAsNumber = valid;
    pathAsNumber.insert("imagePath", 3);
    for (const std::optional<QString>& json :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("{"),
          std::optional<QString>(jsonText(noAnchor)), std::optional<QString>(jsonText(badAnchor)),
          std::optional<QString>(jsonText(badKind)), std::optional<QString>(jsonText(textAsNumber)),
          std::optional<QString>(jsonText(pathAsNumber))}) {
        EXPECT_EQ(WatermarkStyle::decoded(json), WatermarkStyle()) << json.value_or("(absent)").toStdString();
    }
    const WatermarkStyle fallback;
    EXPECT_EQ(fallback.kind, Kind::none);
    EXPECT_EQ(fallback.color, "white");
    EXPECT_EQ(fallback.anchor, RecorderTextOverlay::Anchor::bottomTrailing);
    EXPECT_EQ(fallback.size, 0.3);
    EXPECT_EQ(fallback.opacity, 0.4);
    EXPECT_EQ(fallback.rotation, 0);

    QJsonObject nullPath = valid;
    nullPath.insert("imagePath", QJsonValue::Null);
    EXPECT_EQ(WatermarkStyle::decoded(jsonText(nullPath)), decoded);
}

TEST(WatermarkStyle, EncodedWritesThePathOnlyWhenPresentAndNothingForNonFiniteNumbers) {
    const QJsonObject text = QJsonDocument::fromJson(textStyle("a").encoded().toUtf8()).object();
    EXPECT_FALSE(text.contains("imagePath"));
    EXPECT_EQ(text.value("kind"), "text");
    EXPECT_EQ(text.value("anchor"), "bottomTrailing");
    EXPECT_EQ(WatermarkStyle::fromJsonText(imageStyle("/p.png").encoded()), imageStyle("/p.png"));

    WatermarkStyle broken = textStyle("a");
    broken.rotation = std::numeric_limits<double>::infinity();
    EXPECT_EQ(broken.encoded(), "");
}

TEST(WatermarkStyle, PresetListsKeepTheNewestTwelve) {
    QJsonArray fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen.append(QJsonDocument::fromJson(textStyle(QString::number(i)).encoded().toUtf8()).object());
    const auto presets = ScreenshotSupport::decodedWatermarkPresets(jsonText(fifteen));
    ASSERT_EQ(presets.size(), 12);
    EXPECT_EQ(presets.first().text, "3");
    EXPECT_EQ(presets.last().text, "14");

    // A preset of kind none vanishes; one bad element spoils the whole list.
    QJsonArray withBlank{fifteen.at(0), QJsonDocument::fromJson(textStyle("  ").encoded().toUtf8()).object()};
    EXPECT_EQ(ScreenshotSupport::decodedWatermarkPresets(jsonText(withBlank)).size(), 1);
    QJsonArray withBad = withBlank;
    withBad.append(QJsonObject{{"kind", "text"}});
    EXPECT_TRUE(ScreenshotSupport::decodedWatermarkPresets(jsonText(withBad)).isEmpty());

    QList<WatermarkStyle> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen.append(textStyle(QString::number(i)));
    const QJsonArray written = QJsonDocument::fromJson(ScreenshotSupport::encodedWatermarkPresets(thirteen).toUtf8()).array();
    ASSERT_EQ(written.size(), 12);
    EXPECT_EQ(written.first().toObject().value("text"), "1");
    EXPECT_EQ(ScreenshotSupport::encodedWatermarkPresets({}), "[]");
}

} // namespace
