#include "X11TestWindows.h"
#include "platform/core/LinuxClock.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/windows/ApplicationWindows.h"
#include "platform/windows/LinuxWindowCapture.h"
#include "platform/windows/LinuxWindowSystem.h"
#include "windowservices/SpaceHop.h"
#include "windowservices/WindowActivator.h"
#include "windowservices/WindowEnumerator.h"
#include "windowservices/WindowPreviewProvider.h"
#include "windowservices/WindowUseTracker.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <xcb/composite.h>

using platform::WindowID;

namespace {

bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

// The session's window manager with windows of made-up applications, and the window services
// over it as the application has them.
struct WindowServicesOnX11 : testing::Test {
    static constexpr qint32 appA = 4301;
    static constexpr qint32 appB = 4302;

    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "X11 tests need a display (scripts/with-desktop)";
        ASSERT_TRUE(windows.isConnected());
        ASSERT_TRUE(system.isAvailable());
        ASSERT_GE(system.desktops().count, 2) << "the window manager needs two desktops";
        WindowActivator::Services services;
        services.windowSystem = &system;
        services.clock = &clock;
        activator = std::make_unique<WindowActivator>(services);
    }
    quint32 make(const QString& title, qint32 pid, quint32 desktop = 0, bool painted = false) {
        return windows.create({.title = title, .pid = pid, .desktop = desktop, .painted = painted});
    }
    SwitcherItem item(quint32 window, qint32 pid) const {
        const std::optional<platform::WindowInfo> info = system.window(window);
        return SwitcherItem::window(window, info ? info->title : QString(), QStringLiteral("Test"), pid, std::nullopt,
                                    info && info->isViewable, false, info && info->states.hidden, false,
                                    info ? info->frame : platform::Rect());
    }

    testsupport::X11TestWindows windows;
    platform::LinuxWindowSystem system;
    platform::LinuxClock clock;
    std::unique_ptr<WindowActivator> activator;
};

} // namespace

TEST_F(WindowServicesOnX11, AWindowOnAnotherDesktopEndsFocusedWithItsDesktopShown) {
    const quint32 here = make(QStringLiteral("Here"), appB, 0);
    const quint32 there = make(QStringLiteral("Over there"), appA, 1);
    ASSERT_TRUE(here && there);
    ASSERT_EQ(windows.currentDesktop(), 0);
    activator->activate(item(there, appA), true, false, appB, std::nullopt, here, std::nullopt);
    EXPECT_TRUE(eventually([&] { return system.desktops().current == 1 && system.activeWindow() == there; }));
    // Once the journey's focus attempts are over it is still so.
    EXPECT_TRUE(eventually([&] { return !activator->spaceHop().isTravelling(); }));
    EXPECT_EQ(system.desktops().current, std::optional(1));
    EXPECT_EQ(system.activeWindow(), std::optional<WindowID>(there));
}

TEST_F(WindowServicesOnX11, AMinimizedWindowIsRestoredAndFocused) {
    const quint32 other = make(QStringLiteral("Other"), appB);
    const quint32 window = make(QStringLiteral("Minimized"), appA);
    ASSERT_TRUE(other && window);
    // The window manager focuses a new window once it has it on screen; a minimize asked for
    // before that would be undone by it.
    ASSERT_TRUE(eventually([&] { return system.activeWindow() == window; }));
    ASSERT_TRUE(system.requestMinimize(window));
    // The window manager marks the window hidden before it takes it off the screen.
    ASSERT_TRUE(eventually([&] {
        const std::optional<platform::WindowInfo> info = system.window(window);
        return info && info->states.hidden && !info->isViewable;
    }));

    activator->activate(item(window, appA), false, false, appB, std::nullopt, other, std::nullopt);
    EXPECT_TRUE(eventually([&] {
        const std::optional<platform::WindowInfo> info = system.window(window);
        return info && !info->states.hidden && info->isViewable && system.activeWindow() == window;
    }));
}

TEST_F(WindowServicesOnX11, ACloseRequestClosesTheWindow) {
    const quint32 keep = make(QStringLiteral("Keep"), appB);
    const quint32 close = make(QStringLiteral("Close me"), appA);
    ASSERT_TRUE(keep && close);
    std::optional<bool> outcome;
    activator->closeWindowIncludingHiddenState(item(close, appA), [&](bool closed) { outcome = closed; });
    EXPECT_EQ(outcome, std::optional(true));
    // The test's client closes the window when the window manager asks it to.
    EXPECT_TRUE(eventually([&] { return !windows.clientList().contains(close); }));
    EXPECT_TRUE(windows.clientList().contains(keep));
}

TEST_F(WindowServicesOnX11, AThumbnailShowsTheWindowsPictureAndAnUnmappedWindowHasNone) {
    const quint32 window = make(QStringLiteral("Painted"), appA, 0, true);
    const quint32 away = make(QStringLiteral("Away"), appB, 1, true);
    ASSERT_TRUE(window && away);
    activator->activate(item(window, appA), false, false);
    ASSERT_TRUE(eventually([&] { return system.activeWindow() == window; }));

    platform::LinuxWindowCapture capture;
    ASSERT_TRUE(capture.isAvailable());
    EXPECT_FALSE(capture.captureWindow(away)); // on another desktop: not drawn
    const std::optional<QImage> raw = capture.captureWindow(window);
    ASSERT_TRUE(raw);
    const platform::WindowInfo info = *system.window(window);
    // The picture is the frame, decoration included.
    EXPECT_EQ(raw->size(), QSize(static_cast<int>(info.frame.width()), static_cast<int>(info.frame.height())));
    const WindowPreviewProvider::Fitted fitted = WindowPreviewProvider::fit(*raw, info.frame.size, 200);
    ASSERT_FALSE(fitted.transformed);
    EXPECT_TRUE(fitted.coversWindow);
    const QImage& thumbnail = fitted.image;
    EXPECT_EQ(std::max(thumbnail.width(), thumbnail.height()), 200);

    const QString folder = qEnvironmentVariable("QUORVELLE_TEST_OUTPUT", QDir::tempPath());
    EXPECT_TRUE(thumbnail.save(QDir(folder).filePath(QStringLiteral("window-thumbnail.png"))));
    // The content's colours in the content's places: red left, blue right, green in the middle
    // (the decoration's top band set aside).
    const QRect content = windows.rootGeometry(window);
    const double scale = thumbnail.width() / info.frame.width();
    const QList<int> extents = windows.frameExtents(window); // left, right, top, bottom
    const auto at = [&](double x, double y) {
        return thumbnail.pixelColor(static_cast<int>((extents[0] + x) * scale), static_cast<int>((extents[2] + y) * scale));
    };
    const auto near = [](QColor c, int r, int g, int b) {
        return std::abs(c.red() - r) < 40 && std::abs(c.green() - g) < 40 && std::abs(c.blue() - b) < 40;
    };
    EXPECT_TRUE(near(at(content.width() * 0.2, content.height() * 0.3), 0xd0, 0x30, 0x30));
    EXPECT_TRUE(near(at(content.width() * 0.8, content.height() * 0.3), 0x30, 0x50, 0xd0));
    EXPECT_TRUE(near(at(content.width() * 0.5, content.height() * 0.5), 0x30, 0xb0, 0x40));
}

TEST_F(WindowServicesOnX11, TheSwitcherListHoldsTheTestWindowsOfEveryDesktop) {
    const quint32 a = make(QStringLiteral("Alpha"), appA, 0);
    const quint32 b = make(QStringLiteral("Beta"), appB, 1);
    ASSERT_TRUE(a && b);
    platform::SimUserDefaults defaults;
    WindowUseTracker tracker(system, defaults);
    platform::LinuxApplicationWindows applications(system);
    WindowEnumerator::Services services;
    services.windowSystem = &system;
    services.applicationWindows = &applications;
    services.defaults = &defaults;
    services.tracker = &tracker;
    services.appName = QStringLiteral("Quorvelle");
    WindowEnumerator enumerator(services);
    const QList<SwitcherItem> items = enumerator.listWindowsForCommandBar(enumerator.snapshot());
    const auto find = [&](quint32 id) {
        return std::find_if(items.begin(), items.end(), [&](const SwitcherItem& i) { return i.windowID == id; });
    };
    ASSERT_NE(find(a), items.end());
    ASSERT_NE(find(b), items.end());
    EXPECT_EQ(find(a)->title, QStringLiteral("Alpha"));
    EXPECT_EQ(find(b)->pid, appB);
}

namespace {

// A compositor of the test's own: it holds the screen's compositing selection and redirects every
// top-level window off screen (automatically: the server still draws the screen itself).
class TestCompositor {
public:
    TestCompositor() : m_c(xcb_connect(nullptr, &m_screen)) {
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_root = screen->root;
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(m_screen);
        auto* atom = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(name.size()), name.constData()), nullptr);
        auto* version = xcb_composite_query_version_reply(m_c, xcb_composite_query_version(m_c, 0, 4), nullptr);
        if (atom && version) {
            const xcb_window_t owner = xcb_generate_id(m_c);
            xcb_create_window(m_c, XCB_COPY_FROM_PARENT, owner, m_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                              XCB_COPY_FROM_PARENT, 0, nullptr);
            xcb_set_selection_owner(m_c, owner, atom->atom, XCB_CURRENT_TIME);
            m_ok = !xcb_request_check(
                m_c, xcb_composite_redirect_subwindows_checked(m_c, m_root, XCB_COMPOSITE_REDIRECT_AUTOMATIC));
        }
        std::free(atom);
        std::free(version);
        xcb_flush(m_c);
    }
    ~TestCompositor() {
        if (m_ok)
            xcb_composite_unredirect_subwindows(m_c, m_root, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
        xcb_disconnect(m_c); // gives the selection up
    }
    bool isRunning() const { return m_ok; }

private:
    int m_screen = 0;
    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    bool m_ok = false;
};

} // namespace

TEST_F(WindowServicesOnX11, WithACompositorACoveredWindowsPictureIsWhole) {
    const quint32 covered = make(QStringLiteral("Covered"), appA, 0, true);
    const quint32 cover = make(QStringLiteral("Cover"), appB, 0, false);
    ASSERT_TRUE(covered && cover);
    activator->activate(item(cover, appB), false, false);
    ASSERT_TRUE(eventually([&] { return system.activeWindow() == cover; }));

    TestCompositor compositor;
    ASSERT_TRUE(compositor.isRunning());
    platform::LinuxWindowCapture capture;
    ASSERT_TRUE(eventually([&] { return capture.isCompositing(); }));
    std::optional<QImage> picture;
    // The redirected window is drawn into its own pixmap once the server has exposed it there.
    ASSERT_TRUE(eventually([&] {
        picture = capture.captureWindow(covered);
        if (!picture)
            return false;
        const QList<int> extents = windows.frameExtents(covered);
        const QRect content = windows.rootGeometry(covered);
        const QColor middle = picture->pixelColor(extents[0] + content.width() / 2, extents[2] + content.height() / 2);
        return middle.green() > 0x90 && middle.red() < 0x60;
    }));
    EXPECT_TRUE(picture->save(QDir(qEnvironmentVariable("QUORVELLE_TEST_OUTPUT", QDir::tempPath()))
                                  .filePath(QStringLiteral("covered-window-thumbnail.png"))));
    const quint32 away = make(QStringLiteral("Away"), appA, 1, true);
    ASSERT_TRUE(away);
    EXPECT_FALSE(capture.captureWindow(away));
}
