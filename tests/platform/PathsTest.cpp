#include "TestEnvironment.h"
#include "platform/core/Bundle.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Paths, FollowTheBaseDirectoryRules) {
    const QString home = testsupport::temporaryHome();
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(Paths::home(), home);
    EXPECT_EQ(Paths::configHome(), home + "/.config");

    qputenv("XDG_DATA_HOME", "/srv/data/");
    EXPECT_EQ(Paths::dataHome(), "/srv/data");
    qputenv("XDG_CACHE_HOME", "relative/cache"); // relative values are ignored
    EXPECT_EQ(Paths::cacheHome(), home + "/.cache");
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(Paths::stateHome(), home + "/.local/state");
}

TEST(Paths, ApplicationFoldersAreNamedByTheBundleIdentifier) {
    const QString id = Bundle::main().bundleIdentifier();
    ASSERT_TRUE(id.startsWith("com.quorvelle.utils"));
    EXPECT_EQ(Paths::applicationSupport(), Paths::dataHome() + "/" + id);
    EXPECT_EQ(Paths::caches(), Paths::cacheHome() + "/" + id);
    EXPECT_EQ(Paths::preferencesFile(), Paths::configHome() + "/" + id + ".plist");
}
