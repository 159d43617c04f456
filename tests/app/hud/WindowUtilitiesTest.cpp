#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "app/hud/NonModalAlert.h"
#include "app/hud/OverlayPanel.h"
#include "app/look/WindowVisibilityReader.h"

#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using testsupport::itemNamed;

namespace {

class NonModalAlertTest : public ViewTest {
protected:
    void TearDown() override {
        testsupport::drainMainQueue();
        ViewTest::TearDown();
    }

    std::shared_ptr<NonModalAlert> present(QStringList buttons, QList<int>& responses) {
        return NonModalAlert::present({QStringLiteral("Remove the item?"), QStringLiteral("It goes for good."),
                                       std::move(buttons)},
                                      [&responses](int response) { responses << response; }, {}, engine.get());
    }


    static void click(const NonModalAlert& alert, int index) {
        QQuickItem* button = itemNamed(alert.window()->contentItem(), QStringLiteral("alertButton") + QString::number(index));
        ASSERT_NE(button, nullptr) << index;
        QMetaObject::invokeMethod(button, "clicked");
    }
};

} // namespace

TEST_F(NonModalAlertTest, AnAlertWithoutButtonsGetsOKAndItsPressAnswers1000) {
    QList<int> responses;
    std::weak_ptr<NonModalAlert> alert = present({}, responses);
    ASSERT_FALSE(alert.expired()); // alive although nobody holds it
    EXPECT_EQ(alert.lock()->buttonTitles(), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(NonModalAlert::open().size(), 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert.lock()->window())); // shown without waiting for an answer
    EXPECT_TRUE(responses.isEmpty());

    click(*alert.lock(), 0);
    EXPECT_EQ(responses, QList<int>{1000});
    EXPECT_TRUE(NonModalAlert::open().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.expired()); // released with its window
}

TEST_F(NonModalAlertTest, ButtonsAnswerByPositionAndAnAlertAnswersOnce) {
    QList<int> first, second;
    auto a = present({"Remove", "Keep", "Ask Later"}, first);
    auto b = present({"OK", "Cancel"}, second);
    EXPECT_EQ(NonModalAlert::open().size(), 2);

    a->respond(5); // no such button
    EXPECT_TRUE(a->isOpen());
    click(*a, 2);
    click(*b, 1);
    EXPECT_EQ(first, QList<int>{1002});
    EXPECT_EQ(second, QList<int>{1001});
    EXPECT_FALSE(a->isOpen());
    a->dismiss(1000);
    a->respond(0);
    EXPECT_EQ(first, QList<int>{1002});

    QList<int> third;
    auto c = present({"Save", "Discard"}, third);
    ASSERT_TRUE(QTest::qWaitForWindowActive(c->window()));
    QTest::keyClick(c->window(), Qt::Key_Return); // the first button is the default
    EXPECT_EQ(third, QList<int>{1000});
}

TEST_F(ViewTest, WindowVisibilityReaderReportsChangesOnceATurn) {
    QQuickWindow window;
    window.resize(100, 100);
    auto* reader = new WindowVisibilityReader(window.contentItem());
    QList<bool> reports;
    QObject::connect(reader, &WindowVisibilityReader::change, [&](bool visible) { reports << visible; });

    testsupport::drainMainQueue();
    EXPECT_EQ(reports, QList<bool>{false}); // the first check always reports

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    testsupport::drainMainQueue();
    EXPECT_EQ(reports, (QList<bool>{false, true}));

    reader->reportVisibility();
    reader->reportVisibility();
    reader->reportVisibility();
    testsupport::drainMainQueue();
    EXPECT_EQ(reports.size(), 2); // nothing changed

    reader->setVisible(false);
    reader->setVisible(true);
    reader->setVisible(false); // one check for the whole turn
    testsupport::drainMainQueue();
    EXPECT_EQ(reports, (QList<bool>{false, true, false}));

    reader->setVisible(true);
    testsupport::drainMainQueue();
    window.hide();
    testsupport::drainMainQueue();
    EXPECT_EQ(reports, (QList<bool>{false, true, false, true, false}));

    reader->stop();
    window.show();
    testsupport::drainMainQueue();
    EXPECT_EQ(reports.size(), 5);
}

TEST_F(ViewTest, AnOverlayPanelCanBeMadeToLetClicksThroughAndToTakeTheKeyboard) {
    OverlayPanel plain;
    EXPECT_TRUE(plain.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(plain.flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(plain.flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(plain.ignoresMouseEvents());
    plain.setIgnoresMouseEvents(true);
    EXPECT_TRUE(plain.flags().testFlag(Qt::WindowTransparentForInput));
    plain.setHasShadow(false);
    EXPECT_TRUE(plain.flags().testFlag(Qt::NoDropShadowWindowHint));

    OverlayPanel keyable(OverlayPanel::Options{.canBecomeKey = true});
    EXPECT_FALSE(keyable.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    keyable.setFrame(platform::Rect(100, 200, 300, 40));
    EXPECT_EQ(keyable.frame(), platform::Rect(100, 200, 300, 40));
    keyable.makeKeyAndOrderFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&keyable));
    keyable.orderOut();
    EXPECT_FALSE(keyable.isVisible());
}
