#include "capture/MediaImageProfile.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <gtest/gtest.h>

namespace {

QJsonObject watermark(const QString& kind, const QString& text) {
    return QJsonObject{{"kind", kind},         {"text", text},  {"logoPath", "/Users/me/logo.png"},
                       {"position", "center"}, {"opacity", 5}, {"margin", -10}, {"scale", 0.2}};
}

QJsonObject profile(const QJsonObject& mark) {
    const QJsonObject options{{"quality", 0.8},
                              {"maxDimension", 2048},
                              {"format", "png"},
                              {"stripMetadata", false},
                              {"resizeMode", QJsonObject{{"kind", "width"}, {"width", 99999}}},
                              {"watermark", mark},
                              {"renamePattern", QJsonObject{{"rawValue", "{name}-{index:02}"}}},
                              {"background", "white"},
                              {"preserveModificationDate", true}};
    return QJsonObject{{"id", "A"}, {"name", "Web"}, {"options", options}};
}

QString listText(const QJsonArray& profiles) { return QString::fromUtf8(QJsonDocument(profiles).toJson()); }

QJsonObject portableWatermark(const QJsonObject& mark) {
    const auto portable = MediaSupport::portableImageProfiles(listText({profile(mark)}));
    EXPECT_TRUE(portable);
    return QJsonDocument::fromJson(portable.value_or("").toUtf8()).array().first()["options"]["watermark"].toObject();
}

TEST(MediaImageProfile, PortableProfilesCarryNoLogo) {
    struct Case {
        const char* kind;
        const char* text;
        const char* portableKind;
    };
    for (const Case& c : {Case{"textAndLogo", "© Me", "text"}, Case{"textAndLogo", " \n ", "off"},
                          Case{"logo", "© Me", "off"}, Case{"text", "© Me", "text"}, Case{"off", "", "off"}}) {
        const QJsonObject mark = portableWatermark(watermark(c.kind, c.text));
        EXPECT_EQ(mark.value("kind"), c.portableKind) << c.kind << " with " << c.text;
        EXPECT_EQ(mark.value("logoPath"), "") << c.kind;
        EXPECT_EQ(mark.value("text"), c.text) << c.kind;
        // Reading clamps nothing.
        EXPECT_EQ(mark.value("opacity"), 5);
        EXPECT_EQ(mark.value("margin"), -10);
    }
}

TEST(MediaImageProfile, PortableKeepsTheOtherFields) {
    const auto portable = MediaSupport::portableImageProfiles(listText({profile(watermark("text", "x"))}));
    ASSERT_TRUE(portable);
    const auto read = MediaImageProfile::fromJson(QJsonDocument::fromJson(portable->toUtf8()).array().first());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, "A");
    EXPECT_EQ(read->name, "Web");
    EXPECT_EQ(read->options.format, MediaImageFormat::png);
    EXPECT_EQ(read->options.maxDimension, 2048);
    EXPECT_EQ(read->options.renamePattern.rawValue, "{name}-{index:02}");
    EXPECT_EQ(read->options.background, MediaImageBackground::white);
    EXPECT_TRUE(read->options.preserveModificationDate);
    // The resize rule is read tolerantly: missing sizes take their defaults, large ones the limit.
    EXPECT_EQ(read->options.resizeMode,
              (MediaImageResizeMode{MediaImageResizeKind::width, 1600, 20000, 1200, MediaImageExactResizeMode::stretch}));
}

TEST(MediaImageProfile, ResizeRuleReadsTolerantlyButNotWrongTypes) {
    EXPECT_EQ(MediaImageResizeMode::fromJson(QJsonObject()), MediaImageResizeMode());
    EXPECT_EQ(MediaImageResizeMode::fromJson(QJsonObject{{"kind", "huge"}, {"height", -5}})->height, 1200);
    EXPECT_EQ(MediaImageResizeMode::fromJson(QJsonObject{{"kind", "huge"}})->kind, MediaImageResizeKind::maxDimension);
    EXPECT_EQ(MediaImageResizeMode::fromJson(QJsonObject{{"width", QJsonValue::Null}})->width, 1600);
    EXPECT_FALSE(MediaImageResizeMode::fromJson(QJsonObject{{"width", "800"}}));
    EXPECT_FALSE(MediaImageResizeMode::fromJson(QJsonObject{{"kind", 3}}));
    EXPECT_FALSE(MediaImageResizeMode::fromJson(QJsonObject{{"width", 800.5}}));
}

TEST(MediaImageProfile, OneUnreadableProfileGivesNothing) {
    QJsonObject noDate = profile(watermark("text", "x"));
    QJsonObject options = noDate["options"].toObject();
    options.remove("preserveModificationDate");
    noDate.insert("options", options);
    QJsonObject badFormat = profile(watermark("text", "x"));
    options = badFormat["options"].toObject();
    options.insert("format", "JPEG");
    badFormat.insert("options", options);
    QJsonObject bareRename = profile(watermark("text", "x"));
    options = bareRename["options"].toObject();
    options.insert("renamePattern", "{name}");
    bareRename.insert("options", options);

    const QJsonObject good = profile(watermark("text", "x"));
    for (const QJsonObject& bad : {noDate, badFormat, bareRename})
        EXPECT_FALSE(MediaSupport::portableImageProfiles(listText({good, bad})));
    EXPECT_FALSE(MediaSupport::portableImageProfiles("not json"));
    EXPECT_FALSE(MediaSupport::portableImageProfiles("{}"));
    EXPECT_EQ(MediaSupport::portableImageProfiles("[]"), "[]");
}

} // namespace
