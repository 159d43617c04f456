#include "ShortcutsTestSupport.h"
#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "core/features/AppLifecycle.h"
#include "core/features/FeatureRuntime.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeHotkey.h"
#include "platform/Platform.h"
#include "platform/input/KeyModifiers.h"
#include "platform/input/SimKeyboardGrab.h"
#include "platform/ui/SimAlertSound.h"
#include "settings/SettingsViews.h"
#include "settings/pages/SettingsPagesViews.h"
#include "shortcuts/RecorderButton.h"
#include "shortcuts/ShortcutCapture.h"
#include "shortcuts/ShortcutEntryModel.h"
#include "shortcuts/ShortcutRecordingTap.h"
#include "shortcuts/ShortcutsModule.h"
#include "shortcuts/ShortcutsSettingsModel.h"
#include "shortcuts/ShortcutsViews.h"

#include <QtCore/QDir>
#include <QtGui/QKeyEvent>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using testsupport::itemNamed;

namespace {
using Event = platform::KeyboardGrab::KeyEvent;
namespace KM = platform::KeyModifier;
using M = GlobalShortcutModifiers;

Event down(qint64 key, quint32 modifiers = 0) { return Event{key, modifiers, true, false, 0}; }
Event up(qint64 key, quint32 modifiers = 0) { return Event{key, modifiers, false, false, 0}; }

const GlobalShortcut controlOptionCommandK(40, M::control | M::option | M::command);

// A recorder over a scripted keyboard, for a focusable item in a shown window.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 60);
        item = new QQuickItem(window.contentItem());
        item->setSize(QSizeF(100, 30));
        window.show();
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        recorder.setItem(item);
        recorder.setWaitingTitle(QStringLiteral("Press keys"));
        QObject::connect(&recorder, &RecorderButton::recordingChanged, [this](bool on) { reports << (on ? "recording" : "stopped"); });
        QObject::connect(&recorder, &RecorderButton::captured, [this](const QString& shortcut, quint64 flags) {
            reports << "captured " + shortcut + " titled " + recorder.title();
            capturedFlags = flags;
        });
        QObject::connect(&recorder, &RecorderButton::invalid, [this] { reports << "invalid"; });
        QObject::connect(&recorder, &RecorderButton::notCaptured, [this] { reports << "not captured"; });
        QObject::connect(&recorder, &RecorderButton::cleared, [this] { reports << "cleared"; });
    }

    void begin() {
        reports.clear();
        recorder.beginRecording();
        ASSERT_TRUE(recorder.isRecording());
        reports.clear();
    }

    platform::Platform platform{platform::Platform::Mode::Simulated};
    platform::SimKeyboardGrab grab;
    platform::SimClock clock;
    ShortcutRecordingTap tap{grab, clock, nullptr};
    platform::SimAlertSound alert;
    QQuickWindow window;
    QQuickItem* item = nullptr;
    RecorderButton recorder{RecorderButton::Services{&tap, &alert}};
    QStringList reports;
    quint64 capturedFlags = 0;
};
} // namespace

TEST_F(RecorderTest, ARecordingSilencesTheHotKeysTakesTheKeyboardAndAcceptsACombination) {
    recorder.setShortcut(GlobalShortcut::shelfDefault);
    EXPECT_EQ(recorder.title(), GlobalShortcut::shelfDefault.displayString());
    recorder.beginRecording();
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_TRUE(item->hasActiveFocus());
    EXPECT_EQ(recorder.title(), "Press keys");
    EXPECT_TRUE(ShortcutCapture::isCapturing());
    EXPECT_TRUE(grab.isActive());
    EXPECT_EQ(grab.window(), window.winId());
    // A second press changes nothing.
    recorder.beginRecording();
    EXPECT_EQ(reports, QStringList{"recording"});

    grab.send(down(59));
    grab.send(down(58, KM::control));
    grab.send(down(55, KM::control | KM::option));
    grab.send(down(40, KM::control | KM::option | KM::command));
    EXPECT_EQ(reports, (QStringList{"recording", "stopped",
                                    "captured " + controlOptionCommandK.storageValue() + " titled " +
                                        controlOptionCommandK.displayString()}));
    EXPECT_EQ(capturedFlags, 0x40000u | 0x80000u | 0x100000u);
    EXPECT_FALSE(ShortcutCapture::isCapturing());
    EXPECT_EQ(recorder.shortcut(), controlOptionCommandK);
    // The grab stays until K is let go.
    EXPECT_TRUE(grab.isActive());
    grab.send(up(40, KM::control | KM::option | KM::command));
    EXPECT_FALSE(grab.isActive());
}

TEST_F(RecorderTest, EscapeCancelsDeleteClearsOnlyWhereTheOwnerClearsAndRefusalsGoOn) {
    begin();
    grab.send(down(53, KM::shift));
    EXPECT_EQ(reports, QStringList{"stopped"});
    EXPECT_FALSE(ShortcutCapture::isCapturing());

    begin();
    grab.send(down(51));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(recorder.isRecording());
    recorder.setCanClear(true);
    grab.send(down(117, KM::shift));
    EXPECT_EQ(reports, (QStringList{"stopped", "cleared"}));

    begin();
    grab.send(down(40));
    EXPECT_EQ(reports, QStringList{"invalid"});
    EXPECT_EQ(alert.beeps(), 1);
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_EQ(recorder.title(), "Press keys");
    grab.send(down(53, KM::command));
    EXPECT_EQ(reports.last(), "captured command:53 titled Super+Esc");
}

TEST_F(RecorderTest, ModifiersLetGoWithoutAKeyAreReportedOnce) {
    begin();
    grab.send(down(55));
    grab.send(down(58, KM::command));
    grab.send(up(58, KM::command | KM::option));
    grab.send(up(55, KM::command));
    EXPECT_EQ(reports, QStringList{"not captured"});
    grab.send(down(56));
    grab.send(up(56, KM::shift));
    EXPECT_EQ(reports, QStringList{"not captured"});
    // A key in between prevents the report.
    grab.send(down(59));
    grab.send(down(40, KM::control));
    EXPECT_EQ(reports, (QStringList{"not captured", "stopped", "captured control:40 titled Ctrl+K"}));
}

TEST_F(RecorderTest, LosingTheFocusTheWindowOrTheViewEndsTheRecording) {
    begin();
    auto* other = new QQuickItem(window.contentItem());
    other->forceActiveFocus();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(reports, QStringList{"stopped"});
    EXPECT_FALSE(grab.isActive());
    EXPECT_FALSE(ShortcutCapture::isCapturing());

    begin();
    window.hide();
    EXPECT_FALSE(recorder.isRecording());
    window.show();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    begin();
    item->setParentItem(nullptr);
    EXPECT_FALSE(recorder.isRecording());
    // Without a window nothing starts.
    recorder.beginRecording();
    EXPECT_FALSE(recorder.isRecording());
    item->setParentItem(window.contentItem());

    // The view goes: the recording ends without a report.
    begin();
    recorder.dismantle();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(ShortcutCapture::isCapturing());
}

TEST_F(RecorderTest, DisabledItDoesNotStartAndGoneItGivesTheHotKeysBack) {
    recorder.setEnabled(false);
    recorder.beginRecording();
    EXPECT_FALSE(recorder.isRecording());
    recorder.setEnabled(true);
    {
        RecorderButton other(RecorderButton::Services{&tap, &alert});
        other.setItem(item);
        other.beginRecording();
        ASSERT_TRUE(ShortcutCapture::isCapturing());
    }
    EXPECT_FALSE(ShortcutCapture::isCapturing());
    EXPECT_FALSE(grab.isActive());
}

TEST_F(RecorderTest, WhereTheKeyboardCannotBeTakenTheWindowsOwnKeysServe) {
    // A filter the window had before (its back and forward keys) sees nothing while recording.
    struct Shortcuts : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            keys += event->type() == QEvent::KeyPress ? 1 : 0;
            return false;
        }
    } shortcuts;
    window.installEventFilter(&shortcuts);
    grab.setHeldElsewhere(true);
    begin();
    EXPECT_FALSE(grab.isActive());
    EXPECT_TRUE(ShortcutCapture::isCapturing());
    // X11 key codes (evdev + 8) and states: K is 45, Control 37; Control 4, Alt 8, Super 64, Lock 2.
    const auto send = [this](QEvent::Type type, quint32 scanCode, quint32 state) {
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, scanCode, 0, state);
        QCoreApplication::sendEvent(&window, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(send(QEvent::ShortcutOverride, 45, 4 | 8 | 64));
    send(QEvent::KeyPress, 37, 0);
    send(QEvent::KeyRelease, 37, 4);
    EXPECT_EQ(reports, QStringList{"not captured"});
    send(QEvent::KeyPress, 45, 4 | 8 | 64 | 2);
    EXPECT_EQ(reports, (QStringList{"not captured", "stopped",
                                    "captured " + controlOptionCommandK.storageValue() + " titled " +
                                        controlOptionCommandK.displayString()}));
    EXPECT_EQ(capturedFlags, 0x40000u | 0x80000u | 0x100000u | 0x10000u);
    EXPECT_FALSE(ShortcutCapture::isCapturing());
    EXPECT_EQ(shortcuts.keys, 0);
    // Idle, the window's keys are the window's again.
    send(QEvent::KeyPress, 45, 4);
    EXPECT_EQ(shortcuts.keys, 1);
    window.removeEventFilter(&shortcuts);
}

namespace {
class ShortcutsViewsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The Settings module the views import.
        (void)SettingsViews::url(QString());
    }

    void TearDown() override {
        window.reset();
        qDeleteAll(owner.children());
        ViewTest::TearDown();
    }

    QQuickItem* make(const QString& name, const QVariantMap& properties = {}) {
        return makeView(ShortcutsViews::url(name), properties, &owner);
    }

    QQuickWindow& show(QQuickItem* item, QSize size) {
        window = std::make_unique<QQuickWindow>();
        window->setColor(controller->isDark() ? QColor(30, 30, 30) : QColor(236, 236, 236));
        window->resize(size);
        item->setParentItem(window->contentItem());
        item->setX(20);
        item->setY(16);
        item->setWidth(size.width() - 40);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    static void save(const QImage& image, const QString& name) {
        viewtest::saveRender(image, QStringLiteral(QUORVELLE_RENDER_DIR), name);
    }

    platform::Platform platform{platform::Platform::Mode::Simulated};
    ShortcutsFixture fixture;
    std::unique_ptr<QQuickWindow> window;
    QObject owner;
};
} // namespace

TEST_F(ShortcutsViewsTest, EveryViewOfTheModuleLoadsAndDrawsWithoutWarnings) {
    const QStringList files =
        QDir(QStringLiteral(":/qt/qml/Quorvelle/Shortcuts")).entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 11) << files.join(' ').toStdString();
    fixture.install({AppFeature::shelf, AppFeature::keepAwake});
    ShortcutPreferenceRowModel row(fixture.rowServices(), GlobalShortcutRole::shelf);
    ShortcutEntryModel entry(QStringLiteral("tools/shelf"), {}, {});
    entry.setContent({true, "Shelf", "tray.full", true, "Active", 1, {}, {}, {}, false, {}, {}, {&row}});
    for (const QString& file : files) {
        const QString name = file.chopped(4);
        SCOPED_TRACE(name.toStdString());
        QVariantMap properties;
        if (name == QLatin1String("ShortcutPreferenceRow"))
            properties.insert(QStringLiteral("row"), QVariant::fromValue(&row));
        if (name == QLatin1String("ShortcutEntry"))
            properties.insert(QStringLiteral("entry"), QVariant::fromValue(&entry));
        QQuickItem* view = make(name, properties);
        ASSERT_NE(view, nullptr);
        QQuickWindow& shown = show(view, QSize(560, 200));
        save(shown.grabWindow(), QStringLiteral("view-") + name);
        window.reset();
    }
    // The views go before the models they show.
    qDeleteAll(owner.children());
}

TEST_F(ShortcutsViewsTest, ARowWithItsMessagesAndTheOfferInLightAndDark) {
    fixture.install({AppFeature::shelf, AppFeature::keepAwake});
    fixture.defaults.setValue(QStringLiteral("hotkeyEnabled"), true);
    fixture.desktopShortcut(30, 37, ShortcutsFixture::control | ShortcutsFixture::option | ShortcutsFixture::command);
    for (bool dark : {false, true}) {
        setDark(dark);
        ShortcutPreferenceRowModel conflict(fixture.rowServices(), GlobalShortcutRole::shelf);
        conflict.setLabel(QStringLiteral("Shelf"));
        conflict.setSymbolName(QStringLiteral("tray.full"));
        conflict.setContextLabel(QStringLiteral("Files"));
        conflict.setStatusText(QStringLiteral("Active"));
        conflict.setStatusIsActive(true);
        conflict.capture(GlobalShortcut::keepAwakeDefault);
        ShortcutPreferenceRowModel offer(fixture.rowServices(), GlobalShortcutRole::clipboard);
        offer.setLabel(QStringLiteral("Clipboard"));
        offer.setSymbolName(QStringLiteral("doc.on.clipboard"));
        offer.setStatusText(QStringLiteral("Inactive"));
        offer.setReservesClearButtonSpace(true);
        offer.capture(GlobalShortcut(37, M::control | M::option | M::command));
        ASSERT_TRUE(offer.pendingTakeOver());

        QQuickItem* column = make(QStringLiteral("ShortcutPreferenceRow"), {{"row", QVariant::fromValue(&conflict)}});
        QQuickItem* second = make(QStringLiteral("ShortcutPreferenceRow"), {{"row", QVariant::fromValue(&offer)}});
        QQuickWindow& shown = show(column, QSize(600, 230));
        second->setParentItem(shown.contentItem());
        second->setX(20);
        second->setY(90);
        second->setWidth(560);
        EXPECT_TRUE(itemNamed(column, QStringLiteral("message:shelfShortcut"))->isVisible());
        EXPECT_TRUE(itemNamed(second, QStringLiteral("offer:clipboardHistoryShortcut"))->isVisible());
        EXPECT_FALSE(itemNamed(second, QStringLiteral("reset:clipboardHistoryShortcut"))->isEnabled());
        save(shown.grabWindow(), dark ? QStringLiteral("rows-dark") : QStringLiteral("rows-light"));
        window.reset();
        qDeleteAll(owner.children());
    }
}

TEST_F(ShortcutsViewsTest, ThePageWithEveryFeatureInstalledInLightAndDark) {
    platform::UserDefaults& defaults = platform.userDefaults();
    for (AppFeature feature : allAppFeatures)
        defaults.setValue(availabilityKey(feature), true);
    defaults.setValue(QStringLiteral("hotkeyEnabled"), true);
    defaults.setValue(QStringLiteral("pointerDisplayEnabled"), true);
    ShortcutsPageEntry brightness;
    brightness.offersRole = [](GlobalShortcutRole) { return true; }; // a keyboard light
    ShortcutsPageProviders::shared().provide(AppFeature::brightness, std::move(brightness));
    for (bool dark : {false, true}) {
        setDark(dark);
        QQuickItem* page = make(QStringLiteral("ShortcutsSettings"));
        ASSERT_NE(page, nullptr);
        auto* model = page->property("page").value<ShortcutsSettingsModel*>();
        ASSERT_NE(model, nullptr);
        model->setExpanded(FeatureGroup::mouseKeyboard, AppFeature::brightness, true);
        QQuickWindow& shown = show(page, QSize(640, 100));
        shown.resize(640, int(page->height()) + 32);
        EXPECT_GT(page->height(), 900);
        EXPECT_NE(itemNamed(page, QStringLiteral("section:keyboardBrightnessShortcuts")), nullptr);
        EXPECT_NE(itemNamed(page, QStringLiteral("recorder:screenshotClipboardShortcut")), nullptr);
        save(shown.grabWindow(), dark ? QStringLiteral("page-dark") : QStringLiteral("page-light"));
        window.reset();
        qDeleteAll(owner.children());
    }
}

TEST_F(ShortcutsViewsTest, TheGeneralPageRecordsTheKeepAwakeShortcutWhileItsSwitchIsOnAndRegistersItAgain) {
    AppLifecycle lifecycle;
    ShortcutsModule().attach(lifecycle);
    platform::UserDefaults& defaults = platform.userDefaults();
    defaults.setValue(availabilityKey(AppFeature::keepAwake), true);
    defaults.setValue(DefaultsKey::hotkeyEnabled, false);
    QQuickItem* page = makeView(SettingsPagesViews::url(QStringLiteral("GeneralSettingsPage")), {}, &owner);
    ASSERT_NE(page, nullptr);
    QQuickWindow& shown = show(page, QSize(640, 900));
    QQuickItem* recorder = itemNamed(page, QStringLiteral("recorder:keepAwakeShortcut"));
    ASSERT_NE(recorder, nullptr);
    EXPECT_FALSE(recorder->isEnabled());

    QQuickItem* toggle = itemNamed(page, QStringLiteral("hotkeySwitch"));
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(&shown, Qt::LeftButton, Qt::NoModifier,
                      toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder->isEnabled(); }, 2000));
    EXPECT_EQ(KeepAwakeHotkey::shared().registeredShortcut(), std::optional(GlobalShortcut::keepAwakeDefault));
    auto* row = itemNamed(page, QStringLiteral("keepAwakeShortcutRow"))->property("row").value<ShortcutPreferenceRowModel*>();
    ASSERT_NE(row, nullptr);
    const GlobalShortcut controlOptionCommandJ(38, M::control | M::option | M::command);
    row->capture(controlOptionCommandJ);
    EXPECT_EQ(defaults.stringValue(DefaultsKey::keepAwakeShortcut), controlOptionCommandJ.storageValue());
    EXPECT_EQ(KeepAwakeHotkey::shared().registeredShortcut(), std::optional(controlOptionCommandJ));
    window.reset();
    qDeleteAll(owner.children());

    // A fresh page for the picture, so the switch shows at rest.
    QQuickItem* again = makeView(SettingsPagesViews::url(QStringLiteral("GeneralSettingsPage")), {}, &owner);
    ASSERT_NE(again, nullptr);
    QQuickWindow& redrawn = show(again, QSize(640, 620));
    save(redrawn.grabWindow(), QStringLiteral("general-keep-awake-shortcut"));
    window.reset();
    qDeleteAll(owner.children());
}

TEST_F(ShortcutsViewsTest, KeyCapsInOrderThreeApart) {
    QQuickItem* empty = make(QStringLiteral("ShortcutCaps"), {{"keys", QStringList()}});
    EXPECT_EQ(empty->implicitWidth(), 0);
    QQuickItem* caps = make(QStringLiteral("ShortcutCaps"), {{"keys", QStringList{"Super", "K"}}});
    show(caps, QSize(200, 60));
    QList<QQuickItem*> keys;
    for (QQuickItem* item : caps->childItems()) {
        if (item->property("label").isValid())
            keys << item;
    }
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys.at(0)->property("label").toString(), "Super");
    EXPECT_EQ(keys.at(1)->x() - (keys.at(0)->x() + keys.at(0)->width()), 3);
    EXPECT_GE(keys.at(0)->width(), 20);
    EXPECT_GE(keys.at(0)->height(), 22);
    save(window->grabWindow(), QStringLiteral("key-caps"));
}

TEST_F(ShortcutsViewsTest, EachButtonOfTheOfferAnswersOncePerPress) {
    QQuickItem* offer = make(QStringLiteral("SystemShortcutTakeOverOffer"),
                             {{"shortcut", GlobalShortcut(37, M::control | M::option | M::command).storageValue()}});
    QQuickWindow& shown = show(offer, QSize(560, 120));
    QSignalSpy accepted(offer, SIGNAL(accepted()));
    QSignalSpy dismissed(offer, SIGNAL(dismissed()));
    const auto click = [&](const QString& name) {
        QQuickItem* button = itemNamed(offer, name);
        QTest::mouseClick(&shown, Qt::LeftButton, Qt::NoModifier,
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    };
    click(QStringLiteral("acceptTakeOver"));
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dismissed.count(), 0);
    click(QStringLiteral("dismissTakeOver"));
    click(QStringLiteral("dismissTakeOver"));
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dismissed.count(), 2);
}
