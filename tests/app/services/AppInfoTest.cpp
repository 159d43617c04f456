#include "app/services/AppInfo.h"

#include <gtest/gtest.h>

using platform::Bundle;

namespace {
Bundle bundle(const QString& id, const QVariant& version) {
    QVariantMap info;
    if (version.isValid())
        info.insert("CFBundleShortVersionString", version);
    return Bundle(id, info, {});
}
} // namespace

TEST(AppInfo, VersionBetaAndDeveloperFlags) {
    struct Case {
        QString id;
        QVariant version;
        bool simulateBeta;
        QString expectedVersion;
        bool developer;
        bool beta;
    } cases[] = {
        {"com.quorvelle.utils", "2.15.1", false, "2.15.1", false, false},
        {"com.quorvelle.utils", "2.16.0-RC1", false, "2.16.0-RC1", false, true},
        {"com.quorvelle.utils", "3.0.0-Beta.2", false, "3.0.0-Beta.2", false, true},
        {"com.quorvelle.utils", "1.0-alpha", false, "1.0-alpha", false, true},
        {"com.quorvelle.utils", QVariant(), false, "dev", false, false},
        {"com.quorvelle.utils", QVariant(216), false, "dev", false, false}, // a number is not a text
        {"com.quorvelle.utils", "2.15.1", true, "2.15.1", false, false},    // override only in developer builds
        {"com.quorvelle.utils.dev", "2.15.1", true, "2.15.1", true, true},
        {"com.quorvelle.utils.dev", "2.15.1", false, "2.15.1", true, false},
        {"com.quorvelle.dev.utils", "2.15.1", true, "2.15.1", false, false}, // ".dev" in the middle
        {"", "2.15.1", true, "2.15.1", false, false},
    };
    for (const Case& c : cases) {
        const Bundle b = bundle(c.id, c.version);
        SCOPED_TRACE(c.id.toStdString() + " " + c.version.toString().toStdString());
        EXPECT_EQ(AppInfo::version(b), c.expectedVersion);
        EXPECT_EQ(AppInfo::isDeveloperBuild(b), c.developer);
        EXPECT_EQ(AppInfo::isBeta(b, c.simulateBeta), c.beta);
    }
}

TEST(AppInfo, FactsOfThisBuild) {
    EXPECT_EQ(AppInfo::name(), "Quorvelle");
    EXPECT_TRUE(AppInfo::copyright().contains("Quorvelle"));
    EXPECT_NE(AppInfo::version(), "dev");
    EXPECT_FALSE(AppInfo::buildCommit(bundle("x", "1")).has_value());
    QVariantMap info{{"QuorvelleBuildCommit", "abc123"}};
    EXPECT_EQ(AppInfo::buildCommit(Bundle("x", info, {})), "abc123");
    // Links are either unset or secure web addresses.
    for (const QUrl& url : {AppInfo::websiteURL(), AppInfo::repositoryURL(), AppInfo::coffeeURL(),
                            AppInfo::discordURL(), AppInfo::socialURL()})
        EXPECT_TRUE(url.isEmpty() || url.scheme() == "https");
}
