#include "TestEnvironment.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "platform/Platform.h"
#include "platform/core/PrivateFileStore.h"
#include "platform/core/SimClock.h"
#include "platform/input/KeyModifiers.h"
#include "platform/desktop/SimSystemKeybindings.h"
#include "platform/input/SimGlobalHotkeys.h"
#include "platform/pasteboard/GeneralPasteboardAccess.h"
#include "platform/pasteboard/SimPasteboard.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimDialogService.h"
#include "scratchpad/ScratchpadService.h"
#include "shortcuts/QuickToolHotkey.h"
#include "shortcuts/SystemShortcutTakeover.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The panel as the service sees it: it records what it was asked to do.
struct TestPanel final : ScratchpadPanelHost {
    bool visible = false;
    bool key = false;
    bool composing = false;
    int focusRequests = 0;
    int presents = 0;
    platform::Rect rect{100, 100, 380, 300};

    bool isVisible() const override { return visible; }
    bool isKey() const override { return key; }
    void present() override {
        visible = key = true;
        ++presents;
    }
    void dismiss() override { visible = key = false; }
    void focusEditor() override { ++focusRequests; }
    void clearEditorFocus() override {}
    bool editorIsComposing() const override { return composing; }
    bool clearEditorText() override { return false; }
    std::optional<platform::Rect> frame() const override { return rect; }
};

struct ServiceTest : testing::Test {
    platform::Platform platform{platform::Platform::Mode::Simulated};
    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    platform::SimPasteboard board;
    platform::GeneralPasteboardAccess access{board};
    platform::SimDialogService dialogs;
    platform::SimGlobalHotkeys hotkeys;
    platform::SimSystemKeybindings table;
    SystemShortcutTakeover takeover{defaults, table, nullptr, clock};
    QString folder = *platform::PrivateFileStore::containerURL();
    QString file = folder + QStringLiteral("/Scratchpad.json");
    bool available = true;
    TestPanel* panel = nullptr;
    QStringList toasts;
    std::unique_ptr<ScratchpadService> service;

    void SetUp() override {
        platform.useUserDefaults(&defaults);
        platform.useGlobalHotkeys(&hotkeys);
        defaults.registerDefaults(Defaults::registeredDefaults());
        service = std::make_unique<ScratchpadService>(ScratchpadService::Services{
            defaults, clock, access, dialogs, folder, folder, [this] { return available; },
            [this] {
                auto made = std::make_unique<TestPanel>();
                panel = made.get();
                return made;
            },
            [this](const QString&, const QString& message) { toasts << message; }, &hotkeys, &takeover});
    }

    QByteArray fileBytes() const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::optional<ScratchpadDocument> onDisk() const { return ScratchpadDocument::decoded(fileBytes(), QStringLiteral("x")); }
};

} // namespace

TEST_F(ServiceTest, TypingIsSavedOnceAfterThePause) {
    service->show();
    ASSERT_TRUE(service->isVisible());
    const QByteArray initial = fileBytes();
    ASSERT_FALSE(initial.isEmpty()) << "the first load writes the file";
    QString typed;
    for (QChar c : QStringLiteral("ten chars!")) {
        typed += c;
        service->setText(typed);
        clock.advance(0.1);
    }
    EXPECT_EQ(fileBytes(), initial) << "nothing written while typing";
    clock.advance(0.75);
    EXPECT_EQ(onDisk()->pads[0].text, QStringLiteral("ten chars!"));
    EXPECT_FALSE(service->hasPendingSave());
}

TEST_F(ServiceTest, HideFlushesThePendingSave) {
    service->show();
    service->setText(QStringLiteral("quick"));
    clock.advance(0.3);
    service->hide();
    EXPECT_FALSE(service->hasPendingSave());
    EXPECT_EQ(onDisk()->pads[0].text, QStringLiteral("quick"));
    EXPECT_FALSE(panel->visible);
}

TEST_F(ServiceTest, PendingEditsWinOverTheFileAtTheNextShow) {
    service->show();
    service->hide();
    service->setText(QStringLiteral("typed elsewhere"));
    // The file changes meanwhile; memory wins and is written.
    QFile(file).remove();
    service->show();
    EXPECT_EQ(service->text(), QStringLiteral("typed elsewhere"));
    EXPECT_EQ(onDisk()->pads[0].text, QStringLiteral("typed elsewhere"));
}

TEST_F(ServiceTest, CorruptFileShowsTheToastAndStaysUntouched) {
    QDir().mkpath(folder);
    const QByteArray corrupt("{\"pads\": [ broken");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(corrupt);
    }
    service->show();
    EXPECT_FALSE(service->isVisible());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Your notes could not be opened. They were left unchanged.")});
    service->setText(QStringLiteral("lost?"));
    service->createPad(QStringLiteral("Scratchpad"));
    service->prepareForSettingsBackup();
    clock.advance(5);
    service->suspend();
    EXPECT_EQ(fileBytes(), corrupt);
}

TEST_F(ServiceTest, TabOperationsAreSavedBeforeTheyApply) {
    service->show();
    service->setText(QStringLiteral("first"));
    service->createPad(QStringLiteral("Scratchpad"));
    ASSERT_EQ(service->pads().size(), 2);
    EXPECT_EQ(service->pads()[1].name, QStringLiteral("Scratchpad 2"));
    EXPECT_EQ(service->text(), QString());
    // The tab operation wrote the whole document, the pending text with it.
    EXPECT_EQ(onDisk(), service->document());
    EXPECT_EQ(onDisk()->pads[0].text, QStringLiteral("first"));

    const QUuid first = service->pads()[0].id;
    service->selectPad(first);
    EXPECT_EQ(service->text(), QStringLiteral("first"));
    service->renamePad(first, QStringLiteral("  Plan "));
    EXPECT_EQ(service->selectedPadName(), QStringLiteral("Plan"));
    EXPECT_TRUE(service->closePad(first));
    EXPECT_FALSE(service->closePad(service->pads()[0].id)) << "the last tab stays";
    EXPECT_EQ(onDisk(), service->document());
}

TEST_F(ServiceTest, PanelKeys) {
    service->show();
    using Mod = Qt::KeyboardModifiers;
    EXPECT_TRUE(service->handlePanelKey(Qt::Key_T, Mod(Qt::ControlModifier)));
    EXPECT_EQ(service->pads().size(), 2);
    EXPECT_FALSE(service->handlePanelKey(Qt::Key_T, Mod(Qt::ControlModifier | Qt::ShiftModifier)));
    EXPECT_FALSE(service->handlePanelKey(Qt::Key_X, Mod(Qt::ControlModifier)));

    QSignalSpy closeRequests(service.get(), &ScratchpadService::keyboardCloseSelectedPadSerialChanged);
    EXPECT_TRUE(service->handlePanelKey(Qt::Key_W, Mod(Qt::ControlModifier | Qt::KeypadModifier)));
    EXPECT_EQ(closeRequests.count(), 1) << "with two tabs the view is asked to close the selected one";
    EXPECT_EQ(service->pads().size(), 2);

    while (service->canCreatePad())
        service->handlePanelKey(Qt::Key_T, Mod(Qt::ControlModifier));
    EXPECT_EQ(service->pads().size(), 12);
    EXPECT_TRUE(service->handlePanelKey(Qt::Key_T, Mod(Qt::ControlModifier))) << "swallowed at the limit";
    EXPECT_EQ(service->pads().size(), 12);

    panel->composing = true;
    EXPECT_FALSE(service->handlePanelKey(Qt::Key_Escape, {}));
    EXPECT_TRUE(service->isVisible());
    panel->composing = false;
    EXPECT_TRUE(service->handlePanelKey(Qt::Key_Escape, {}));
    EXPECT_FALSE(service->isVisible());

    // Ctrl+W on the last tab hides.
    while (service->canClosePad())
        service->closePad(service->pads().last().id);
    service->show();
    EXPECT_TRUE(service->handlePanelKey(Qt::Key_W, Mod(Qt::ControlModifier)));
    EXPECT_FALSE(service->isVisible());
}

TEST_F(ServiceTest, OutsideClicks) {
    defaults.setValue(DefaultsKey::scratchpadCloseOnClickOutside, true);
    service->show();
    service->handleOutsideClick({99, 99}, false);
    EXPECT_TRUE(service->isVisible()) << "within 2 points of the edge";
    service->handleOutsideClick({10, 10}, true);
    EXPECT_TRUE(service->isVisible()) << "on the on-screen keyboard";
    service->setModalInteractionActive(true);
    service->handleOutsideClick({10, 10}, false);
    EXPECT_TRUE(service->isVisible()) << "while a dialog is up";
    service->setModalInteractionActive(false);
    service->togglePin();
    service->handleOutsideClick({10, 10}, false);
    EXPECT_TRUE(service->isVisible()) << "pinned";
    service->togglePin();
    service->handleOutsideClick({10, 10}, false);
    EXPECT_FALSE(service->isVisible());
    EXPECT_FALSE(service->isPinned());

    defaults.setValue(DefaultsKey::scratchpadCloseOnClickOutside, false);
    service->show();
    EXPECT_TRUE(service->isPinned());
    service->handleOutsideClick({10, 10}, false);
    EXPECT_TRUE(service->isVisible());
}

TEST_F(ServiceTest, HotKeyTogglesAndFocusesAVisiblePanel) {
    defaults.setValue(DefaultsKey::scratchpadShortcutEnabled, true);
    service->syncWithPreferences();
    EXPECT_FALSE(service->shortcutRegistrationFailed());
    namespace KM = platform::KeyModifier;
    const quint32 ctrlAltSuper = KM::control | KM::option | KM::command;
    ASSERT_TRUE(hotkeys.press(45, ctrlAltSuper));
    testsupport::drainMainQueue();
    EXPECT_TRUE(service->isVisible());
    panel->key = false;
    hotkeys.press(45, ctrlAltSuper);
    testsupport::drainMainQueue();
    EXPECT_TRUE(service->isVisible()) << "a panel without the keyboard is focused, not closed";
    EXPECT_EQ(panel->focusRequests, 2);
    panel->key = true;
    hotkeys.press(45, ctrlAltSuper);
    testsupport::drainMainQueue();
    EXPECT_FALSE(service->isVisible());

    service->suspend();
    EXPECT_FALSE(hotkeys.press(45, ctrlAltSuper));
}

TEST_F(ServiceTest, RemovingTheFeatureReleasesThePanel) {
    service->show();
    available = false;
    service->syncWithPreferences();
    EXPECT_EQ(service->panel(), nullptr);
    service->show();
    EXPECT_EQ(service->panel(), nullptr);
}

TEST_F(ServiceTest, ExportWritesTheTabAndCopyUsesThePasteboard) {
    service->show();
    service->setText(QStringLiteral("export me"));
    const QString target = testsupport::temporaryHome() + QStringLiteral("/out.txt");
    dialogs.answerNextSave(target);
    service->exportText(QStringLiteral("Scratchpad 1 2025-03-07.txt"));
    ASSERT_EQ(dialogs.saveRequests().size(), 1);
    EXPECT_EQ(dialogs.saveRequests()[0].proposedName, QStringLiteral("Scratchpad 1 2025-03-07.txt"));
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("export me"));
    EXPECT_FALSE(service->modalInteractionActive());
    EXPECT_EQ(onDisk()->pads[0].text, QStringLiteral("export me")) << "an export flushes first";

    dialogs.answerNextSave(QStringLiteral("/nonexistent-folder/x.txt"));
    service->exportText(QStringLiteral("x.txt"));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("The file could not be saved")});

    service->copyAll();
    ASSERT_TRUE(access.waitUntilIdle(10000));
    EXPECT_EQ(board.data(platform::Pasteboard::utf8Text), QByteArray("export me"));
}

TEST_F(ServiceTest, SettingsRestoreForgetsMemory) {
    service->show();
    service->setText(QStringLiteral("before restore"));
    service->prepareForSettingsRestore();
    clock.advance(5);
    EXPECT_NE(onDisk()->pads[0].text, QStringLiteral("before restore"));
    EXPECT_FALSE(service->hasLoaded());
    service->setText(QStringLiteral("ignored"));
    EXPECT_FALSE(service->hasPendingSave());
}
