#include "recorder/RecorderEditPreset.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <gtest/gtest.h>

namespace {

const QString kOverlayId = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

QJsonObject overlay() {
    return QJsonObject{{"id", kOverlayId}, {"path", "/take/logo.png"}, {"start", 0},      {"end", 4.5},
                       {"anchor", "topLeading"}, {"size", 0.18},     {"opacity", 1}};
}

QJsonObject preset() {
    return QJsonObject{{"id", "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"},
                       {"name", "Demo"},
                       {"backdrop", ""},
                       {"aspect", "auto"},
                       {"showsPointer", true},
                       {"pointerSmoothing", "smooth"},
                       {"pointerSize", 1.5},
                       {"showsClickRing", false},
                       {"zoomEnabled", true},
                       {"zoomAmount", 2},
                       {"images", QJsonArray{overlay()}}};
}

QByteArray listOf(const QJsonObject& element) { return QJsonDocument(QJsonArray{element}).toJson(); }

TEST(RecorderEditPreset, ReadsEveryFieldAndWritesItBack) {
    const auto presets = RecorderEditPreset::decodedList(listOf(preset()));
    ASSERT_TRUE(presets);
    ASSERT_EQ(presets->size(), 1);
    const RecorderEditPreset& look = presets->first();
    EXPECT_EQ(look.id, QUuid::fromString(QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D")));
    EXPECT_EQ(look.name, "Demo");
    EXPECT_TRUE(look.showsPointer);
    EXPECT_EQ(look.pointerSize, 1.5);
    EXPECT_EQ(look.zoomAmount, 2);
    ASSERT_TRUE(look.images);
    ASSERT_EQ(look.images->size(), 1);
    EXPECT_EQ(look.images->first().path, "/take/logo.png");
    EXPECT_EQ(look.images->first().anchor, RecorderTextOverlay::Anchor::topLeading);

    const auto again = RecorderEditPreset::decodedList(*RecorderEditPreset::encodedList(*presets));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *presets);
}

TEST(RecorderEditPreset, ImagesAbsentNullAndEmptyStayApart) {
    QJsonObject absent = preset();
    absent.remove("images");
    QJsonObject null = preset();
    null.insert("images", QJsonValue::Null);
    QJsonObject empty = preset();
    empty.insert("images", QJsonArray());

    EXPECT_FALSE(RecorderEditPreset::decodedList(listOf(absent))->first().images);
    EXPECT_FALSE(RecorderEditPreset::decodedList(listOf(null))->first().images);
    const auto emptyImages = RecorderEditPreset::decodedList(listOf(empty))->first().images;
    ASSERT_TRUE(emptyImages);
    EXPECT_TRUE(emptyImages->isEmpty());

    // Absent images are not written; an empty list is.
    const QByteArray written = *RecorderEditPreset::encodedList(*RecorderEditPreset::decodedList(listOf(absent)));
    EXPECT_FALSE(QJsonDocument::fromJson(written).array().first().toObject().contains("images"));
    const QByteArray writtenEmpty = *RecorderEditPreset::encodedList(*RecorderEditPreset::decodedList(listOf(empty)));
    EXPECT_EQ(QJsonDocument::fromJson(writtenEmpty).array().first().toObject().value("images"), QJsonArray());
}

TEST(RecorderEditPreset, OneBadLookSpoilsTheList) {
    struct Case {
        const char* name;
        QJsonObject look;
    };
    QJsonObject noZoom = preset();
    noZoom.remove("zoomAmount");
    QJsonObject boolAsNumber = preset();
    boolAsNumber.insert("showsPointer", 1);
    QJsonObject bracedId = preset();
    bracedId.insert("id", "{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}");
    QJsonObject badAnchor = preset();
    QJsonObject badOverlay = overlay();
    badOverlay.insert("anchor", "middle");
    badAnchor.insert("images", QJsonArray{badOverlay});
    QJsonObject overlayWithoutPath = preset();
    QJsonObject pathless = overlay();
    pathless.remove("path");
    overlayWithoutPath.insert("images", QJsonArray{pathless});
    QJsonObject imagesNotAList = preset();
    imagesNotAList.insert("images", "none");

    for (const Case& c : {Case{"missing zoomAmount", noZoom}, Case{"number for a flag", boolAsNumber},
                          Case{"braced id", bracedId}, Case{"unknown anchor", badAnchor},
                          Case{"overlay without path", overlayWithoutPath}, Case{"images not a list", imagesNotAList}}) {
        const QByteArray list = QJsonDocument(QJsonArray{preset(), c.look}).toJson();
        EXPECT_FALSE(RecorderEditPreset::decodedList(list)) << c.name;
    }
    EXPECT_FALSE(RecorderEditPreset::decodedList("{}"));
    EXPECT_FALSE(RecorderEditPreset::decodedList("[{"));
}

} // namespace
