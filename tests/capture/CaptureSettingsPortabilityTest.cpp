#include "capture/CaptureSettingsPortability.h"

#include "WatermarkFixture.h"
#include "capture/WatermarkStyle.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <gtest/gtest.h>

using ScreenshotSupport::WatermarkStyle;
using WatermarkFixture::style;

namespace {

TEST(CaptureSettingsPortability, RestoredWatermarkTakesThisMachinesImage) {
    const QString local = style(WatermarkStyle::Kind::image, "", "/here/mark.png").encoded();
    const WatermarkStyle image = WatermarkStyle::decoded(
        CaptureSettingsPortability::restoredScreenshotWatermark(style(WatermarkStyle::Kind::image, "").encoded(), local));
    EXPECT_EQ(image.kind, WatermarkStyle::Kind::image);
    EXPECT_EQ(image.imagePath, "/here/mark.png");

    // Without an image path here, the restored image watermark has nothing to draw.
    EXPECT_EQ(WatermarkStyle::decoded(CaptureSettingsPortability::restoredScreenshotWatermark(style(WatermarkStyle::Kind::image, "").encoded(),
                                                                          std::nullopt))
                  .kind,
              WatermarkStyle::Kind::none);
    // No watermark in the file: the default style with this machine's image path.
    const WatermarkStyle fallback = WatermarkStyle::fromJsonText(CaptureSettingsPortability::restoredScreenshotWatermark(std::nullopt, local)).value();
    EXPECT_EQ(fallback.kind, WatermarkStyle::Kind::none);
    EXPECT_EQ(fallback.imagePath, "/here/mark.png");
}

TEST(CaptureSettingsPortability, RestoredWatermarkPresetsMakeRoomForThisMachinesImages) {
    auto texts = [](int count) {
        QList<WatermarkStyle> list;
        for (int i = 0; i < count; ++i)
            list.append(style(WatermarkStyle::Kind::text, QString::number(i)));
        return list;
    };
    const QList<WatermarkStyle> images{style(WatermarkStyle::Kind::image, "", "/1.png"),
                                       style(WatermarkStyle::Kind::image, "", "/2.png"),
                                       style(WatermarkStyle::Kind::image, "", "/3.png")};
    const QString local = ScreenshotSupport::encodedWatermarkPresets(texts(2) + images);

    const auto merged = ScreenshotSupport::decodedWatermarkPresets(
        CaptureSettingsPortability::restoredScreenshotWatermarkPresets(ScreenshotSupport::encodedWatermarkPresets(texts(11)), local));
    ASSERT_EQ(merged.size(), 12);
    EXPECT_EQ(merged.first().text, "2");
    EXPECT_EQ(merged.mid(9), images);

    QJsonArray thirteen;
    for (const WatermarkStyle& s : texts(13))
        thirteen.append(*s.toJson());
    const auto onlyRestored = ScreenshotSupport::decodedWatermarkPresets(CaptureSettingsPortability::restoredScreenshotWatermarkPresets(
        QString::fromUtf8(QJsonDocument(thirteen).toJson()), std::nullopt));
    ASSERT_EQ(onlyRestored.size(), 12);
    EXPECT_EQ(onlyRestored.first().text, "1");

    // Image presets in the file are dropped: their pictures are not on this machine.
    EXPECT_EQ(CaptureSettingsPortability::restoredScreenshotWatermarkPresets(ScreenshotSupport::encodedWatermarkPresets(images), std::nullopt), "[]");
}

} // namespace
