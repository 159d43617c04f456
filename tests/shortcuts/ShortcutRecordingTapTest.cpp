#include "TestEnvironment.h"
#include "input/InputSourceSelection.h"
#include "platform/Platform.h"
#include "platform/core/SimClock.h"
#include "platform/input/KeyModifiers.h"
#include "platform/input/SimKeyboardGrab.h"
#include "platform/input/SimKeyboardLayout.h"
#include "platform/session/SimSessionActivity.h"
#include "shortcuts/ShortcutCapture.h"
#include "shortcuts/ShortcutRecordingTap.h"

#include <gtest/gtest.h>

namespace {
using Event = platform::KeyboardGrab::KeyEvent;
namespace KM = platform::KeyModifier;

Event down(qint64 key, quint32 modifiers = 0, bool repeat = false) { return Event{key, modifiers, true, repeat, 0}; }
Event up(qint64 key, quint32 modifiers = 0) { return Event{key, modifiers, false, false, 0}; }

struct Fixture {
    platform::Platform platform{platform::Platform::Mode::Simulated};
    platform::SimKeyboardGrab grab;
    platform::SimClock clock;
    platform::SimSessionActivity session;
    ShortcutRecordingTap tap{grab, clock, &session};
    QStringList recorded;
    QList<quint64> flags;
    ShortcutRecordingTap::Handler handler = [this](qint64 key, GlobalShortcutModifiers modifiers, quint64 eventFlags) {
        recorded << modifiers.storageValue() + ':' + QString::number(key);
        flags << eventFlags;
    };
    QStringList held;
    ShortcutRecordingTap::FlagsHandler flagsChanged = [this](GlobalShortcutModifiers modifiers) {
        held << modifiers.storageValue();
    };
};
} // namespace

TEST(ShortcutRecordingTap, FeedsTheRecorderAndDrainsTheCompletingKey) {
    Fixture f;
    ASSERT_TRUE(f.tap.begin(f.handler, 77, f.flagsChanged));
    EXPECT_EQ(f.grab.window(), 77u);
    // Modifier keys tell what is held after them (the window system reports what was held before).
    f.grab.send(down(56));
    f.grab.send(down(55, KM::shift));
    f.grab.send(down(40, KM::command | KM::shift));
    f.grab.send(down(40, KM::command | KM::shift, true)); // repeats reach the recorder once
    EXPECT_EQ(f.recorded, QStringList{"shift+command:40"});
    EXPECT_EQ(f.flags, QList<quint64>{0x120000});
    EXPECT_EQ(f.held, (QStringList{"shift", "shift+command"}));

    // Recording ends with K still down: the grab stays until K goes up.
    f.tap.end();
    EXPECT_TRUE(f.tap.isDraining());
    f.clock.advance(0.8);
    f.grab.send(down(40, KM::command, true)); // a repeat keeps it alive
    f.clock.advance(0.8);
    EXPECT_TRUE(f.grab.isActive());
    f.grab.send(up(40));
    EXPECT_FALSE(f.grab.isActive());
    EXPECT_EQ(f.recorded.size(), 1);
}

TEST(ShortcutRecordingTap, ModifierReleasesAndTheFlagsOfAPress) {
    Fixture f;
    ASSERT_TRUE(f.tap.begin(f.handler, 0, f.flagsChanged));
    f.grab.send(down(59));
    f.grab.send(down(58, KM::control));
    f.grab.send(up(58, KM::control | KM::option));
    f.grab.send(up(59, KM::control));
    f.grab.send(down(57)); // Caps Lock changes no modifier
    EXPECT_EQ(f.held, (QStringList{"control", "control+option", "control", "", ""}));
    EXPECT_TRUE(f.recorded.isEmpty());

    // Caps Lock on, an arrow (fn) and a keypad key (fn-less, keypad flag).
    Event letter = down(0, KM::control);
    letter.capsLock = true;
    f.grab.send(letter);
    f.grab.send(down(123, KM::control));
    f.grab.send(down(83));
    EXPECT_EQ(f.flags, (QList<quint64>{0x40000 | 0x10000, 0x40000 | 0x800000 | 0x200000, 0x200000}));
    f.tap.end();
}

TEST(ShortcutRecordingTap, ASilentSecondEndsTheDrainAndAFreeKeyboardEndsAtOnce) {
    Fixture f;
    ASSERT_TRUE(f.tap.begin(f.handler));
    f.grab.send(down(40, KM::control));
    f.tap.end();
    f.clock.advance(0.99);
    EXPECT_TRUE(f.grab.isActive());
    f.clock.advance(0.02);
    EXPECT_FALSE(f.grab.isActive());

    ASSERT_TRUE(f.tap.begin(f.handler));
    f.grab.send(down(40, KM::control));
    f.grab.send(up(40, KM::control));
    f.tap.end();
    EXPECT_FALSE(f.grab.isActive());

    // A new recording while draining reuses the grab.
    ASSERT_TRUE(f.tap.begin(f.handler));
    f.grab.send(down(1, KM::control));
    f.tap.end();
    const int grabs = f.grab.grabCount();
    ASSERT_TRUE(f.tap.begin(f.handler));
    EXPECT_EQ(f.grab.grabCount(), grabs);
    EXPECT_FALSE(f.tap.isDraining());
    f.tap.end();
}

TEST(ShortcutRecordingTap, RefusedLostAndSessionSwitchedAway) {
    Fixture f;
    f.grab.setHeldElsewhere(true);
    EXPECT_FALSE(f.tap.begin(f.handler));
    f.grab.setHeldElsewhere(false);

    // Lost while the session is in front: taken again.
    ASSERT_TRUE(f.tap.begin(f.handler));
    f.grab.loseGrab();
    EXPECT_TRUE(f.grab.isActive());

    // Lost and cannot be taken again: the recording ends and hot keys come back.
    ShortcutCapture::begin();
    f.grab.setHeldElsewhere(true);
    f.grab.loseGrab();
    testsupport::drainMainQueue();
    EXPECT_FALSE(ShortcutCapture::isCapturing());
    f.grab.setHeldElsewhere(false);

    // The user switches to another login session.
    ShortcutCapture::begin();
    ASSERT_TRUE(f.tap.begin(f.handler));
    f.session.setActive(false);
    EXPECT_FALSE(f.grab.isActive());
    EXPECT_FALSE(ShortcutCapture::isCapturing());
}

TEST(InputSourceSelection, ChoosesAnASCIILayoutOnlyWhenNeeded) {
    using S = InputSourceSelection::Snapshot;
    const S us{"us", true, true};
    const S ru{"ru", true, false};
    const S de{"de", true, true};
    const S method{"anthy", false, true};
    EXPECT_EQ(InputSourceSelection::asciiLayoutID("us", {us, ru}), std::nullopt);
    EXPECT_EQ(InputSourceSelection::asciiLayoutID("ru", {ru, de, us}), "de");
    EXPECT_EQ(InputSourceSelection::asciiLayoutID("anthy", {method, us}), "us");
    EXPECT_EQ(InputSourceSelection::asciiLayoutID(std::nullopt, {ru, us}), "us");
    EXPECT_EQ(InputSourceSelection::asciiLayoutID("ru", {ru}), std::nullopt);

    platform::SimKeyboardLayout keyboard({"ru", "us", "de(nodeadkeys)"});
    const QList<S> snapshots = InputSourceSelection::snapshots(keyboard);
    ASSERT_EQ(snapshots.size(), 3);
    EXPECT_EQ(snapshots.at(0), ru);
    EXPECT_EQ(snapshots.at(2), (S{"de(nodeadkeys)", true, true}));
    EXPECT_EQ(InputSourceSelection::currentSourceID(keyboard), "ru");
    const auto target = InputSourceSelection::asciiLayoutID(InputSourceSelection::currentSourceID(keyboard), snapshots);
    ASSERT_EQ(target, "us");
    EXPECT_TRUE(InputSourceSelection::select(keyboard, *target));
    EXPECT_EQ(InputSourceSelection::currentSourceID(keyboard), "us");
    EXPECT_FALSE(InputSourceSelection::select(keyboard, "fr"));
    keyboard.setRefusesSelection(true);
    EXPECT_FALSE(InputSourceSelection::select(keyboard, "ru"));
    EXPECT_EQ(InputSourceSelection::currentSourceID(keyboard), "us");
}
