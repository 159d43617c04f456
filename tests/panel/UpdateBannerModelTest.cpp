#include "PanelTestSupport.h"
#include "panel/UpdateBannerModel.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

using Kind = UpdateBannerSource::State::Kind;

using paneltest::RecordingUpdates;

TEST(UpdateBannerModel, ShowsAnOfferOrProgressAndNothingOtherwise) {
    RecordingUpdates updates;
    UpdateBannerModel banner;
    EXPECT_FALSE(banner.shown()) << "no self-update service";
    banner.setSource(&updates);
    QSignalSpy changed(&banner, &UpdateBannerModel::changed);
    const struct {
        UpdateBannerSource::State state;
        const char* form;
        bool prerelease;
        const char* label;
        const char* percent;
    } cases[] = {
        {{Kind::idle, {}, std::nullopt}, "none", false, "", ""},
        {{Kind::checking, {}, std::nullopt}, "none", false, "", ""},
        {{Kind::upToDate, {}, std::nullopt}, "none", false, "", ""},
        {{Kind::failed, {}, std::nullopt}, "none", false, "", ""},
        {{Kind::available, "3.2.0", std::nullopt}, "available", false, "", ""},
        {{Kind::available, "3.2.0-beta.2", std::nullopt}, "available", true, "", ""},
        {{Kind::available, "not a version", std::nullopt}, "available", false, "", ""},
        {{Kind::downloading, {}, std::nullopt}, "progress", false, "Downloading update…", ""},
        {{Kind::downloading, {}, 0.427}, "progress", false, "Downloading update…", "42%"},
        {{Kind::downloading, {}, 1.0}, "progress", false, "Downloading update…", "100%"},
        {{Kind::installing, {}, std::nullopt}, "progress", false, "Installing and restarting…", ""},
    };
    for (const auto& c : cases) {
        updates.set(c.state);
        EXPECT_EQ(banner.form(), QString::fromUtf8(c.form)) << int(c.state.kind);
        EXPECT_EQ(banner.shown(), banner.form() != "none");
        EXPECT_EQ(banner.prerelease(), c.prerelease) << c.state.version.toStdString();
        EXPECT_EQ(banner.progressLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(banner.percentText(), QString::fromUtf8(c.percent));
    }
    EXPECT_EQ(changed.count(), int(std::size(cases)));
}

TEST(UpdateBannerModel, TheOfferLeadsToThePreview) {
    RecordingUpdates updates;
    UpdateBannerModel banner;
    banner.setSource(&updates);
    banner.activate();
    EXPECT_EQ(updates.previews, 0) << "nothing offered";
    updates.set({Kind::available, "3.2.0", std::nullopt});
    EXPECT_EQ(banner.title(), QStringLiteral("Update available"));
    EXPECT_EQ(banner.versionLine(), QStringLiteral("Version 3.2.0"));
    EXPECT_EQ(banner.actionTitle(), QStringLiteral("Update"));
    banner.activate();
    EXPECT_EQ(updates.previews, 1);
}
