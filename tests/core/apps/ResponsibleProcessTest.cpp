#include "AppTreeFixture.h"
#include "audio/MixerRoutingSupport.h"
#include "core/apps/ResponsibleProcess.h"

namespace {

class ResponsibleProcessTest : public AppTreeFixture {
protected:
    void SetUp() override {
        AppTreeFixture::SetUp();
        entry(user, QStringLiteral("org.example.Player.desktop"), QStringLiteral("Player"), QStringLiteral("Name[en_US]=Music Player"));
        // 500 is a running app; 501 its helper, 502 the helper's child; 600 runs alone under init.
        process(500, 1, "player");
        process(501, 500, "player helper");
        process(502, 501, "");
        process(600, 1, "daemon");
        proc.symlink(QStringLiteral("/proc/502/exe"), QStringLiteral("/usr/lib/player/renderer"));
        running.setApplications({{500, QStringLiteral("Player"), QStringLiteral("player"), QStringLiteral("org.example.Player"), {}}});
    }
    void TearDown() override { ResponsibleProcess::setOwnerSearch({}); }

    void process(qint32 pid, qint32 parent, const QByteArray& name) {
        proc.write(QStringLiteral("/proc/%1/stat").arg(pid),
                   QByteArray::number(pid) + " (" + name + ") S " + QByteArray::number(parent) +
                       " 0 0 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 4242 0 0\n");
        proc.write(QStringLiteral("/proc/%1/comm").arg(pid), name + "\n");
    }

    ResponsibleProcess processes() { return ResponsibleProcess(&running, proc.systemRoot(), platform::Bundle({}, {}, {}), environment); }
};

TEST_F(ResponsibleProcessTest, TheOwnerIsTheNearestRunningApplicationUpTheParentChain) {
    ResponsibleProcess::setOwnerSearch(&MixerRoutingSupport::owningRegularAppPid);
    const ResponsibleProcess p = processes();
    EXPECT_EQ(p.owner(502), 502);
    EXPECT_EQ(p.parentPid(502), 501);
    EXPECT_EQ(p.parentPid(999), 0);
    for (const qint32 pid : {500, 501, 502})
        EXPECT_EQ(p.regularAppOwner(pid).value_or(platform::RunningApps::App{}).pid, 500) << pid;
    EXPECT_FALSE(p.regularAppOwner(600));
    EXPECT_FALSE(p.regularAppOwner(999)); // ended

    ResponsibleProcess::setOwnerSearch({});
    EXPECT_FALSE(p.regularAppOwner(501));
}

TEST_F(ResponsibleProcessTest, TheNameIsTheBestOneAvailable) {
    const ResponsibleProcess p = processes();
    EXPECT_EQ(p.displayName(500, QStringLiteral("x")), QStringLiteral("Music Player")); // the application's
    EXPECT_EQ(p.displayName(501, QStringLiteral("x")), QStringLiteral("player helper")); // the process's
    EXPECT_EQ(p.displayName(502, QStringLiteral("x")), QStringLiteral("renderer"));      // the executable's
    EXPECT_EQ(p.displayName(999, QStringLiteral(" \t gone \t")), QStringLiteral("gone"));
    EXPECT_EQ(p.displayName(999, QStringLiteral(" two\n")), QStringLiteral("two\n")); // line breaks stay
    EXPECT_EQ(p.displayName(999, QString()), QString());
}

} // namespace
