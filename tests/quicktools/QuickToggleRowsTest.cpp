// What each row of the quick toggles shows, case by case.

#include "PanelRowExpectations.h"
#include "core/localization/Strings.h"
#include "quicktools/QuickToggleRowSupport.h"

#include <gtest/gtest.h>

TEST(QuickToggleRows, EachActionIdleInLightAndItsStatesChangeTheCaption) {
    namespace T = QuickToggleRowSupport;
    T::States idle;
    idle.keyboardLightEnabled = true;
    idle.ejectableVolumes = 2;
    const Expected table[] = {
        {"darkMode", "Switch to dark mode", "Changes the appearance of the whole system.", "moon.fill"},
        {"keyboardLight", "Keyboard light", "Turns the keyboard backlight on or off.", "keyboard"},
        {"micMute", "Mute microphone", Strings::enUS().micMuteCaption, "mic"},
        {"emptyTrash", "Empty the Trash", "Removes everything from the Trash.", "trash"},
        {"ejectDisks", "Eject all disks", "Safely ejects every external disk.", "eject.fill"},
        {"hiddenFiles", "Show hidden files", "The file manager restarts to apply it.", "eye"},
        {"desktopIcons", "Hide desktop icons", "The file manager restarts to apply it.", "desktopcomputer"},
        {"lockScreen", "Lock the screen", "Asks for the password to come back.", "lock.fill"},
        {"displayOff", "Turn off the display", "The computer keeps running with the screen off.", "display"},
        {"screenSaver", "Start the screen saver", "Starts right away, on every display.", "sparkles.tv"},
    };
    for (std::size_t i = 0; i < std::size(table); ++i)
        expectRow(T::row(allQuickToggleActions[i], idle, en), table[i], "idle");
    EXPECT_TRUE(T::row(QuickToggleAction::keyboardLight, idle, en).isToggle);
    EXPECT_TRUE(T::row(QuickToggleAction::keyboardLight, idle, en).isOn);

    using R = QuickTogglesService::RunState;
    using A = QuickToggleAction;
    const auto with = [&](auto change) {
        T::States st = idle;
        change(st);
        return st;
    };
    const struct {
        const char* what;
        A action;
        T::States states;
        Expected expected;
    } cases[] = {
        {"dark view", A::darkMode, with([](T::States& st) { st.viewIsDark = true; }),
         {"darkMode", "Switch to light mode", "Changes the appearance of the whole system.", "sun.max.fill"}},
        {"dark mode failed", A::darkMode, with([](T::States& st) { st.runStates[A::darkMode] = R::failed; }),
         {"darkMode", "Switch to dark mode", "Could not complete.", "moon.fill"}},
        {"trash without permission", A::emptyTrash,
         with([](T::States& st) { st.runStates[A::emptyTrash] = R::needsPermission; }),
         {"emptyTrash", "Empty the Trash", "Permission required: File manager automation", "trash", true,
          "Open desktop settings…", T::openAutomationSettings}},
        {"trash running", A::emptyTrash, with([](T::States& st) { st.runStates[A::emptyTrash] = R::running; }),
         {"emptyTrash", "Empty the Trash", "Removes everything from the Trash.", "trash"}},
        {"hidden files without permission", A::hiddenFiles,
         with([](T::States& st) {
             st.runStates[A::hiddenFiles] = R::needsPermission;
             st.hiddenFilesShown = true;
         }),
         {"hiddenFiles", "Hide hidden files", "Permission required: File manager automation", "eye.slash"}},
        {"ejecting", A::ejectDisks, with([](T::States& st) { st.runStates[A::ejectDisks] = R::running; }),
         {"ejectDisks", "Eject all disks", "Ejecting…", "eject.fill"}},
        {"eject failed", A::ejectDisks, with([](T::States& st) { st.runStates[A::ejectDisks] = R::failed; }),
         {"ejectDisks", "Eject all disks", "Could not eject", "eject.fill"}},
        {"nothing to eject", A::ejectDisks, with([](T::States& st) { st.ejectableVolumes = 0; }),
         {"ejectDisks", "Eject all disks", "No external disk ready to eject.", "eject.fill"}},
        {"desktop icons hidden", A::desktopIcons, with([](T::States& st) { st.desktopIconsShown = false; }),
         {"desktopIcons", "Show desktop icons", "The file manager restarts to apply it.", "desktopcomputer"}},
        {"lock failed: its caption stays", A::lockScreen,
         with([](T::States& st) { st.runStates[A::lockScreen] = R::failed; }),
         {"lockScreen", "Lock the screen", "Asks for the password to come back.", "lock.fill"}},
        {"display off failed", A::displayOff, with([](T::States& st) { st.runStates[A::displayOff] = R::failed; }),
         {"displayOff", "Turn off the display", "Could not complete.", "display"}},
        {"microphone muted", A::micMute, with([](T::States& st) {
             st.microphoneMuted = true;
             st.microphoneShortcutHint = "Ctrl+Alt+M";
         }),
         {"micMute", "Unmute microphone", Strings::enUS().micMuteCaption, "mic.slash.fill"}},
    };
    for (const auto& c : cases)
        expectRow(T::row(c.action, c.states, en), c.expected, c.what);
    EXPECT_EQ(T::row(A::micMute, cases[std::size(cases) - 1].states, en).shortcutHint, "Ctrl+Alt+M");
}
