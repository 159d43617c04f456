#include "recorder/RecorderSettingsPortability.h"

#include "RecorderPresetFixture.h"

#include <gtest/gtest.h>

using namespace RecorderPresetFixture;

namespace {

TEST(RecorderSettingsPortability, RestoredRecorderLooksKeepThisMachinesImages) {
    const QByteArray local = presetsJson({{idA, QStringList{"/here/a.png"}}, {idB, QStringList{"/here/b.png"}}});
    const QString idC = QStringLiteral("CCCCCCCC-0000-4000-8000-000000000003");
    const QByteArray restored = presetsJson({{idA, std::nullopt}, {idB, QStringList()}, {idC, std::nullopt}});

    EXPECT_EQ(imagePaths(RecorderSettingsPortability::preservingLocalPresetImages(restored, local)),
              (QList<std::optional<QStringList>>{QStringList{"/here/a.png"}, QStringList(), std::nullopt}));
    EXPECT_EQ(RecorderSettingsPortability::preservingLocalPresetImages(restored, std::nullopt), restored);
    EXPECT_EQ(RecorderSettingsPortability::preservingLocalPresetImages(restored, QByteArray("broken")), restored);
    EXPECT_EQ(RecorderSettingsPortability::preservingLocalPresetImages("broken", local), QByteArray("broken"));
}

} // namespace
