#include "FakeSystemTree.h"
#include "ViewTestSupport.h"
#include "platform/Platform.h"
#include "processes/KillProcessService.h"
#include "processes/KillProcessViewModel.h"
#include "processes/PortManagerService.h"
#include "processes/PortManagerViewModel.h"
#include "processes/ProcessesViews.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <netinet/in.h>

using testsupport::itemNamed;

namespace {

// The three pages loaded offscreen over services with known rows, rendered for a look.
class ProcessesViewsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        platform.useUserDefaults(&defaults);
        tree.write(QStringLiteral("/proc/stat"), "btime 1700000000\n");
        process(1, "systemd", "/sbin/init", 3000, 1200);
        process(812, "Web Content", "/usr/lib/firefox-esr/firefox-esr", 120000, 600);
        process(813, "worker", "/usr/lib/firefox-esr/firefox-esr", 4000, 700);
        process(1044, "python3", "python3", 2500, 900);
    }

    void process(qint32 pid, const QByteArray& comm, const QByteArray& argv0, std::uint64_t rssPages, std::uint64_t start) {
        tree.write(QStringLiteral("/proc/%1/stat").arg(pid),
                   QByteArray::number(pid) + " (" + comm + ") S 1 1 1 0 -1 4194560 0 0 0 0 40 10 0 0 20 0 1 0 " +
                       QByteArray::number(start) + " 1000 " + QByteArray::number(rssPages) + "\n");
        tree.write(QStringLiteral("/proc/%1/cmdline").arg(pid), argv0);
    }

    QQuickWindow* show(QQuickItem* item, int width, int height) {
        window = std::make_unique<QQuickWindow>();
        window->setColor(QColor(236, 238, 242));
        item->setParentItem(window->contentItem());
        item->setWidth(width);
        item->setHeight(height);
        window->resize(width, height);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window.get();
    }

    void save(const QString& name) {
        viewtest::saveRender(window->grabWindow(), QStringLiteral(QUORVELLE_RENDER_DIR), name);
    }

    platform::Platform platform{platform::Platform::Mode::Simulated};
    testsupport::FakeSystemTree tree;
    std::unique_ptr<QQuickWindow> window;
    QObject owner;
};

} // namespace

TEST_F(ProcessesViewsTest, TheProcessKillerPage) {
    KillProcessService::Services services;
    services.defaults = &defaults;
    services.proc = ProcInfo(tree.systemRoot());
    KillProcessService service(services);
    auto* model = new KillProcessViewModel(service, defaults, {}, {}, &owner);
    QQuickItem* page = makeView(ProcessesViews::url(QStringLiteral("KillProcessPage")), {{QStringLiteral("model"), QVariant::fromValue(model)}}, &owner);
    ASSERT_TRUE(page);
    show(page, 720, 480);
    model->setShown(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->contentState() == QStringLiteral("list"); }, 10000));
    viewtest::layOut(*window);
    EXPECT_TRUE(itemNamed(page, "processList"));
    save(QStringLiteral("kill-process"));
}

TEST_F(ProcessesViewsTest, ThePortPages) {
    PortManagerService::Services services;
    services.listeners = [] {
        return std::optional(QList<PortManagerSupport::Listener>{{AF_INET, {}, 8080, 1000, 1},
                                                                  {AF_INET, {127, 0, 0, 1}, 631, 0, 2},
                                                                  {AF_INET6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 5432, 1000, 3}});
    };
    services.owners = [] { return QHash<std::uint64_t, qint32>{{1, 1044}, {3, 812}}; };
    services.proc = ProcInfo(tree.systemRoot());
    services.killerInstalled = [] { return true; };
    PortManagerService service(services);
    service.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.hasLoadedOnce() && !service.isRefreshing(); }, 10000));
    auto* model = new PortManagerViewModel(service, {}, {}, &owner);
    QQuickItem* page = makeView(ProcessesViews::url(QStringLiteral("PortManagerPage")), {{QStringLiteral("model"), QVariant::fromValue(model)}}, &owner);
    ASSERT_TRUE(page);
    show(page, 560, 420);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->contentState() == QStringLiteral("list"); }, 10000));
    viewtest::layOut(*window);
    EXPECT_TRUE(itemNamed(page, "allInterfacesBadge"));
    EXPECT_TRUE(itemNamed(page, "unownedNote")->isVisible());
    save(QStringLiteral("port-manager"));

    auto* panelModel = new PortManagerViewModel(service, {}, {}, &owner);
    panelModel->setInPanel(true);
    QQuickItem* panel = makeView(ProcessesViews::url(QStringLiteral("PanelPortManagerPage")),
                                 {{QStringLiteral("model"), QVariant::fromValue(panelModel)}}, &owner);
    ASSERT_TRUE(panel);
    window.reset();
    show(panel, 320, 460);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panelModel->contentState() == QStringLiteral("list") && !service.isRefreshing(); }, 10000));
    viewtest::layOut(*window);
    save(QStringLiteral("port-panel"));
}
