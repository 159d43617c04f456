#include "audio/MixerRoutingSupport.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <gtest/gtest.h>

TEST(MixerRoutingSupport, TheOwningAppIsTheNearestRegularAppUpToSixParentsUp) {
    // 100 is an app; 101 → 100; a chain 207 → 206 → … → 201 → 200 (an app); 300 → 1 (init).
    const QSet<qint32> apps{100, 200};
    QHash<qint32, qint32> parents{{101, 100}, {300, 1}, {400, 0}};
    for (qint32 pid = 201; pid <= 207; ++pid)
        parents.insert(pid, pid - 1);
    const auto isApp = [&](qint32 pid) { return apps.contains(pid); };
    const auto parent = [&](qint32 pid) { return parents.value(pid, 0); };

    struct Case {
        qint32 pid;
        std::optional<qint32> owner;
    };
    for (const Case c : {Case{100, 100}, Case{101, 100}, Case{206, 200}, Case{207, std::nullopt}, Case{300, std::nullopt},
                         Case{400, std::nullopt}, Case{0, std::nullopt}, Case{-5, std::nullopt}}) {
        SCOPED_TRACE(c.pid);
        EXPECT_EQ(MixerRoutingSupport::owningRegularAppPid(c.pid, isApp, parent), c.owner);
    }
}
