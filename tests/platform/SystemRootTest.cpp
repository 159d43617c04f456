#include "FakeSystemTree.h"
#include "platform/core/SystemRoot.h"

#include <gtest/gtest.h>

TEST(SystemRoot, ReadsWholeFilesUpToTheLimitAndListsEveryName) {
    testsupport::FakeSystemTree tree;
    QByteArray big(40000, 'x');
    big[39999] = 'y';
    tree.write("/proc/big", big).write("/sys/class/hwmon/hwmon1/name", "k10temp\n");
    tree.symlink("/sys/class/hwmon/hwmon0", "/nowhere").symlink("/sys/class/hwmon/hwmon2", "hwmon1");
    const platform::SystemRoot root = tree.systemRoot();

    EXPECT_EQ(root.read("/proc/big"), big) << "more than one chunk";
    EXPECT_EQ(root.read("/proc/big", 100), big.left(100));
    EXPECT_EQ(root.readLine("/sys/class/hwmon/hwmon2/name"), QStringLiteral("k10temp"));
    EXPECT_FALSE(root.read("/proc/missing"));
    EXPECT_FALSE(root.read("/sys/class/hwmon")) << "a folder is no file";

    EXPECT_EQ(root.list("/sys/class/hwmon"), QStringList({"hwmon0", "hwmon1", "hwmon2"})) << "broken links too";
    EXPECT_TRUE(root.list("/sys/class/missing").isEmpty());
    EXPECT_TRUE(root.list("/proc/big").isEmpty());
}
