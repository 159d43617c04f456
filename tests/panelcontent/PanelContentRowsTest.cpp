// What each row of the utilities and the quick controls shows, case by case.

#include "PanelRowExpectations.h"
#include "core/localization/Strings.h"
#include "core/settings/DefaultsKey.h"
#include "input/SuperKeySource.h"
#include "panelcontent/QuickControlRowSupport.h"
#include "panelcontent/UtilityTileSupport.h"

#include <gtest/gtest.h>

// ---------------------------------------------------------------------------------------------
// Utilities

TEST(UtilityTiles, EachTileWithEveryPermissionGranted) {
    namespace U = UtilityTileSupport;
    U::Inputs in;
    in.hasRecentCaptures = true;
    const QString recent = U::openRecentCaptures;
    const Expected table[] = {
        {"screenshot", "Screenshot", "Capture an area, window or the whole screen", "camera.viewfinder", false,
         "Grant access", {}, "Recent captures", recent},
        {"quickLauncher", "Quick panel",
         "A floating panel with your favorite tools, summoned by a shortcut from anywhere.", "square.grid.2x2"},
        {"appUpdates", "App updates", "See which apps have a newer version", "arrow.down.app"},
        {"cleaner", "Cleaner", "App leftovers, caches and logs", "sparkle"},
        {"homebrew", "Homebrew", "Search, install and remove formulae and casks.", "shippingbox"},
        {"media", "Media", "Compress videos, convert and process images, make GIFs and extract text locally.",
         "photo.on.rectangle.angled"},
        {"clipboard", "Clipboard", "Enable history to start saving copied text.", "doc.on.clipboard"},
        {"windowLayout", "Window layout",
         "Arrange windows into screen sections or move and resize them with a trackpad or mouse.",
         "rectangle.3.group"},
        {"uninstaller", "Uninstaller",
         "Removes an app together with the caches, preferences, logs and leftovers it leaves behind.", "trash"},
        {"cleanURL", "Clean URL", "Removes tracking parameters from a link the moment it reaches the clipboard.",
         "link"},
        {"cleaning", "Cleaning Mode", "Locks the keyboard so you can clean safely.", "keyboard", false,
         "Grant access"},
        {"screenOCR", "Copy text from screen",
         "Select an area of the screen and the recognized text is copied, ready to paste.", "text.viewfinder", false,
         "Grant access"},
        {"colorPicker", "Color picker", "Grab the color of any pixel on screen and copy it in your favorite format.",
         "eyedropper"},
        {"cameraPreview", "Camera preview", "Check how you look before a call", "web.camera", false,
         "Open desktop settings…"},
        {"scratchpad", "Scratchpad", "Quick notes in separate tabs", "note.text"},
        {"commandBar", "Command Bar", "Type to find and run anything", "command"},
        {"screenRecorder", "Screen recording", "Record an area, window or the whole screen", "record.circle", false,
         "Grant access", {}, "Recent captures", recent},
        {"portManager", "Port Manager", "Your listening ports", "network"},
    };
    ASSERT_EQ(std::size(table), allUtilityPanelItems.size());
    for (std::size_t i = 0; i < std::size(table); ++i)
        expectRow(U::row(allUtilityPanelItems[i], in, en), table[i], "granted");
}

TEST(UtilityTiles, MissingPermissionsRecordingAndClipboardChangeTheirTiles) {
    namespace U = UtilityTileSupport;
    using I = UtilityPanelItem;
    const auto with = [](auto change) {
        U::Inputs in;
        in.hasRecentCaptures = true;
        change(in);
        return in;
    };
    const struct {
        const char* what;
        I item;
        U::Inputs in;
        Expected expected;
    } cases[] = {
        {"no screen recording", I::screenOCR, with([](U::Inputs& in) { in.screenRecordingGranted = false; }),
         {"screenOCR", "Copy text from screen", "Permission required: Screen Recording", "text.viewfinder", true,
          "Grant access", U::requestScreenRecording}},
        {"no accessibility", I::cleaning, with([](U::Inputs& in) { in.accessibilityGranted = false; }),
         {"cleaning", "Cleaning Mode", "Permission required: Accessibility", "keyboard", true, "Grant access",
          U::requestAccessibility}},
        {"no accessibility, the tile hidden", I::cleaning, with([](U::Inputs& in) {
             in.accessibilityGranted = false;
             in.cleaningShown = false;
         }),
         {"cleaning", "Cleaning Mode", "Locks the keyboard so you can clean safely.", "keyboard", false,
          "Grant access"}},
        {"camera denied", I::cameraPreview, with([](U::Inputs& in) { in.cameraDenied = true; }),
         {"cameraPreview", "Camera preview", "Permission required: Camera", "web.camera", true,
          "Open desktop settings…", U::openCameraSettings}},
        {"recording", I::screenRecorder, with([](U::Inputs& in) {
             in.isRecording = true;
             in.recordingElapsed = "01:05";
         }),
         {"screenRecorder", "Stop recording", "01:05", "stop.circle", false, "Grant access"}},
        {"recording without screen recording", I::screenRecorder, with([](U::Inputs& in) {
             in.isRecording = true;
             in.recordingElapsed = "01:05";
             in.screenRecordingGranted = false;
         }),
         {"screenRecorder", "Stop recording", "Permission required: Screen Recording", "stop.circle", true,
          "Grant access", U::requestScreenRecording}},
        {"clipboard history on", I::clipboard, with([](U::Inputs& in) { in.clipboardEnabled = true; }),
         {"clipboard", "Clipboard",
          "Stores copied text so you can reuse it later. Everything stays local and can be cleared anytime.",
          "doc.on.clipboard"}},
        {"no recent-captures page", I::screenshot, with([](U::Inputs& in) { in.hasRecentCaptures = false; }),
         {"screenshot", "Screenshot", "Capture an area, window or the whole screen", "camera.viewfinder", false,
          "Grant access"}},
    };
    for (const auto& c : cases)
        expectRow(U::row(c.item, c.in, en), c.expected, c.what);
}

TEST(UtilityTiles, AShortcutHintNeedsTheRolesFeatureAndEverySwitchItNeeds) {
    platform::SimUserDefaults defaults;
    registerAll(defaults);
    const GlobalShortcutRole role = GlobalShortcutRole::colorPicker;
    defaults.setValue(availabilityKey(AppFeature::colorPicker), true);
    for (const QString& key : role.requiredEnableKeys())
        defaults.setValue(key, true);
    const QString hint = role.savedShortcut(defaults).displayString();
    ASSERT_FALSE(hint.isEmpty());
    EXPECT_EQ(UtilityTileSupport::shortcutHint(UtilityPanelItem::colorPicker, defaults), hint);
    EXPECT_EQ(UtilityTileSupport::shortcutHint(UtilityPanelItem::cleaner, defaults), QString()) << "no role";
    if (!role.requiredEnableKeys().isEmpty()) {
        defaults.setValue(role.requiredEnableKeys().first(), false);
        EXPECT_EQ(UtilityTileSupport::shortcutHint(UtilityPanelItem::colorPicker, defaults), QString());
        defaults.setValue(role.requiredEnableKeys().first(), true);
    }
    defaults.setValue(availabilityKey(AppFeature::colorPicker), false);
    EXPECT_EQ(UtilityTileSupport::shortcutHint(UtilityPanelItem::colorPicker, defaults), QString());
}

// ---------------------------------------------------------------------------------------------
// Quick controls

TEST(QuickControlRows, EachSwitchOff) {
    platform::SimUserDefaults defaults;
    registerAll(defaults);
    defaults.setValue(DefaultsKey::switcherEnabled, false);
    namespace C = QuickControlRowSupport;
    const Expected table[] = {
        {"mouseScroll", "Invert mouse scrolling", "Reverses the mouse wheel direction.", "computermouse", false,
         "Grant access"},
        {"focusFollowsMouse", "Focus follows mouse",
         "Focuses and raises the window under the pointer after a short pause.",
         "cursorarrow.and.square.on.square.dashed", false, "Grant access"},
        {"mouseAcceleration", "Disable mouse acceleration",
         "Removes pointer acceleration for connected mice. Your previous setting returns when this is turned off or "
         "Quorvelle quits.",
         "cursorarrow.rays"},
        {"mouseNavigation", "Use side buttons for Back and Forward",
         "Turns the mouse Back and Forward buttons into navigation commands in the file manager, browsers and compatible apps.",
         "arrow.left.arrow.right", false, "Grant access"},
        {"switcher", "App switcher",
         "Switch between apps and windows, including minimized windows and multiple windows from the same app.",
         "rectangle.on.rectangle", false, "Grant access"},
        {"cutPaste", "Cut & paste", "Use Ctrl+X to cut and Ctrl+V to move files and folders in the file manager.", "scissors", false,
         "Grant access"},
        {"autoQuit", "Quit on close", "Closing an app’s last window also quits it.", "xmark.rectangle", false,
         "Grant access"},
        {"shelf", "Shelf", "A floating spot to gather files, images and text, then drag them anywhere later.",
         "tray.full"},
        {"windowMaximize", "Maximize windows", "The maximize button fills the screen without creating another workspace.",
         "arrow.up.left.and.arrow.down.right", false, "Grant access"},
        {"dockPreview", "Taskbar Preview",
         "Hover over an open app in the taskbar to see its windows, then click the one you want.", "dock.rectangle", false,
         "Grant access"},
        {"keyDebounce", "Debounce", "Filters very fast duplicate key presses.", "keyboard", false, "Grant access"},
        {"dockClick", "Click the taskbar icon to minimize",
         "The active app’s windows minimize when you click its taskbar icon. Click again to bring them back.",
         "dock.arrow.down.rectangle", false, "Grant access"},
        {"dockClickHide", "Click the taskbar icon to hide the app",
         "The active app hides when you click its taskbar icon. Click again to bring it back.", "eye.slash", false,
         "Grant access"},
        {"dockClickCycle", "Click the taskbar icon to cycle windows",
         Strings::enUS().dockClickCycleWindowsCaption, "dock.rectangle", false, "Grant access"},
        {"middleClick", "Three-finger click acts as middle click",
         "Pressing the trackpad with three fingers works like a mouse wheel click: open links in a new tab, close tabs "
         "and everything else the middle button does.",
         "cursorarrow.click.2", false, "Grant access"},
        {"textSnippets", "Text snippets", "Type a trigger anywhere and it becomes its text. Everything stays on this computer.",
         "text.append", false, "Grant access"},
        {"radialMenu", "Radial menu", "Your favorite actions on a wheel", "circle.grid.cross", false, "Grant access"},
        {"mouseButtonShortcuts", "Mouse button shortcuts",
         "Extra buttons and side-wheel directions press key combinations you choose.", "button.programmable", false,
         "Grant access"},
        {"superKey", "Super key", "Caps Lock holds Ctrl+Alt+Shift+Super.",
         SuperKeySourceSupport::systemImage(SuperKeySource::capsLock), false, "Grant access"},
        {"mouseClickDebounce", "Extra click filter",
         "Ignores rapid extra clicks from worn mouse buttons without slowing normal clicks.", "cursorarrow.click",
         false, "Grant access"},
        {"notch", "Dynamic Island",
         "Your music, controls and everyday tools, together at the top of your screen. Optional. Turn it off to keep "
         "using the separate panels.",
         "macbook", false, "", {}, "Settings…", C::openSettingsPrefix + "notch"},
    };
    ASSERT_EQ(std::size(table), allControlPanelItems.size());
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const PanelRowContent row = C::row(allControlPanelItems[i], defaults, {}, en);
        expectRow(row, table[i], "off");
        EXPECT_TRUE(row.isToggle);
        EXPECT_FALSE(row.isOn) << table[i].id.toStdString();
    }
}

TEST(QuickControlRows, SwitchedOnRowsShowPermissionsStatesAndTheirButtons) {
    namespace C = QuickControlRowSupport;
    using I = ControlPanelItem;
    const QString ax = C::accessibilityAction, sr = C::screenRecordingAction;
    const char* axNotice = "Permission required: Accessibility";
    const char* srNotice = "Permission required: Screen Recording";
    C::States noAx;
    noAx.accessibility = false;
    C::States noSr;
    noSr.screenRecording = false;
    C::States dockGone;
    dockGone.dockPreviewBlocked = PanelContentSources::DockPreviewBlock::dockUnavailable;
    C::States conflict;
    conflict.middleClickDragConflict = true;
    C::States radialNeeds = noAx;
    radialNeeds.radialMenuNeedsAccessibility = true;
    C::States shelfWithItem;
    shelfWithItem.shelfItems = 1;
    shelfWithItem.canOpenShelf = true;
    const Strings& s = Strings::enUS();

    const struct {
        const char* what;
        I item;
        QVariantMap settings;
        C::States states;
        Expected expected;
    } cases[] = {
        {"scroll, one direction on, no accessibility", I::mouseScroll, {{"scrollInverterHorizontalEnabled", true}},
         noAx, {"mouseScroll", "Invert mouse scrolling", axNotice, "computermouse", true, "Grant access", ax}},
        {"switcher without accessibility", I::switcher, {}, noAx,
         {"switcher", "App switcher", axNotice, "rectangle.on.rectangle", true, "Grant access", ax}},
        {"switcher without screen recording", I::switcher, {}, noSr,
         {"switcher", "App switcher", srNotice, "rectangle.on.rectangle", true, "Grant access", sr}},
        {"switcher in simple mode without screen recording", I::switcher, {{"switcherSimpleMode", true}}, noSr,
         {"switcher", "App switcher", s.switcherEnableCaption, "rectangle.on.rectangle", false,
          "Grant access"}},
        {"dock previews, Dock unreadable", I::dockPreview, {{"dockPreviewEnabled", true}}, dockGone,
         {"dockPreview", "Taskbar Preview", "Could not read taskbar items.", "dock.rectangle", true, "Grant access"}},
        {"dock previews without screen recording", I::dockPreview, {{"dockPreviewEnabled", true}}, noSr,
         {"dockPreview", "Taskbar Preview", srNotice, "dock.rectangle", true, "Grant access", sr}},
        {"middle click, the desktop's gesture conflicts", I::middleClick, {{"middleClickEnabled", true}}, conflict,
         {"middleClick", "Three-finger click acts as middle click", s.middleClickDragConflict,
          "cursorarrow.click.2", true, "Grant access"}},
        {"debounce on", I::keyDebounce, {{"keyboardDebounceEnabled", true}, {"keyboardDebounceWindowMs", 12}}, {},
         {"keyDebounce", "Debounce", "Global window: 12 ms", "keyboard", false, "Grant access"}},
        {"debounce on, a stored window out of range", I::keyDebounce,
         {{"keyboardDebounceEnabled", true}, {"keyboardDebounceWindowMs", 900}}, {},
         {"keyDebounce", "Debounce", "Global window: 5 ms", "keyboard", false, "Grant access"}},
        {"debounce on, no accessibility", I::keyDebounce, {{"keyboardDebounceEnabled", true}}, noAx,
         {"keyDebounce", "Debounce", axNotice, "keyboard", true, "Grant access", ax}},
        {"radial menu on, nothing needs accessibility", I::radialMenu, {{"radialMenuEnabled", true}}, noAx,
         {"radialMenu", "Radial menu", "Your favorite actions on a wheel", "circle.grid.cross", false, "Grant access",
          {}, "Manage the menu", C::openSettingsPrefix + "radialMenu"}},
        {"radial menu on, a profile needs accessibility", I::radialMenu, {{"radialMenuEnabled", true}}, radialNeeds,
         {"radialMenu", "Radial menu", axNotice, "circle.grid.cross", true, "Grant access", ax, "Manage the menu",
          C::openSettingsPrefix + "radialMenu"}},
        {"mouse buttons, only the Spaces gesture on", I::mouseButtonShortcuts, {{"mouseSpacesGestureEnabled", true}},
         {},
         {"mouseButtonShortcuts", "Mouse button shortcuts",
          "Extra buttons and side-wheel directions press key combinations you choose.", "button.programmable", false,
          "Grant access", {}, "Set up…", C::openSettingsPrefix + "mouse"}},
        {"super key on the right Option, two modifiers", I::superKey,
         {{"superKeyEnabled", true}, {"superKeySource", "rightOption"}, {"superKeyModifiers", "command+shift"}}, {},
         {"superKey", "Super key", "Right Alt holds Shift+Super.",
          SuperKeySourceSupport::systemImage(SuperKeySource::rightOption), false, "Grant access",
          {}, "Set up…", C::openSettingsPrefix + "superKey"}},
        {"snippets on", I::textSnippets, {{"textSnippetsEnabled", true}}, {},
         {"textSnippets", "Text snippets", "Type a trigger anywhere and it becomes its text. Everything stays on this computer.",
          "text.append", false, "Grant access", {}, "Manage snippets", C::openSettingsPrefix + "textSnippets"}},
        {"shelf on with one item", I::shelf, {{"shelfEnabled", true}}, shelfWithItem,
         {"shelf", "Shelf", "A floating spot to gather files, images and text, then drag them anywhere later.",
          "tray.full", false, "", {}, "Open shelf (1)", C::openShelf}},
        {"shelf on and empty", I::shelf, {{"shelfEnabled", true}}, {},
         {"shelf", "Shelf", "A floating spot to gather files, images and text, then drag them anywhere later.",
          "tray.full"}},
        {"acceleration on, no accessibility", I::mouseAcceleration, {{"mouseAccelerationDisabled", true}}, noAx,
         {"mouseAcceleration", "Disable mouse acceleration", s.mouseAccelerationCaption,
          "cursorarrow.rays"}},
    };
    for (const auto& c : cases) {
        platform::SimUserDefaults defaults;
    registerAll(defaults);
        defaults.applyChanges(c.settings);
        expectRow(C::row(c.item, defaults, c.states, en), c.expected, c.what);
    }
}

TEST(QuickControlRows, SwitchesWriteTheirSettingsAndAskOnlyWhenTurnedOnWithoutThePermission) {
    namespace C = QuickControlRowSupport;
    using I = ControlPanelItem;
    EXPECT_EQ(C::switchWrites(I::mouseScroll, true),
              (QVariantMap{{"scrollInverterEnabled", true}, {"scrollInverterHorizontalEnabled", true}}));
    EXPECT_EQ(C::switchWrites(I::mouseScroll, false),
              (QVariantMap{{"scrollInverterEnabled", false}, {"scrollInverterHorizontalEnabled", false}}));
    EXPECT_EQ(C::switchWrites(I::dockClick, true), (QVariantMap{{"dockClickMinimize", true}, {"dockClickHide", false}}));
    EXPECT_EQ(C::switchWrites(I::dockClickHide, true),
              (QVariantMap{{"dockClickHide", true}, {"dockClickMinimize", false}}));
    EXPECT_EQ(C::switchWrites(I::dockClick, false), (QVariantMap{{"dockClickMinimize", false}}));
    EXPECT_EQ(C::switchWrites(I::dockClickCycle, true), (QVariantMap{{"dockClickCycleWindows", true}}));

    platform::SimUserDefaults defaults;
    registerAll(defaults);
    C::States none;
    none.accessibility = false;
    none.screenRecording = false;
    C::States onlyAx;
    onlyAx.screenRecording = false;
    const struct {
        I item;
        bool on;
        C::States states;
        QString asked;
    } cases[] = {
        {I::autoQuit, true, none, C::accessibilityAction},
        {I::autoQuit, false, none, {}},
        {I::autoQuit, true, {}, {}},
        {I::switcher, true, none, C::accessibilityAction},
        {I::switcher, true, onlyAx, C::screenRecordingAction},
        {I::dockPreview, true, onlyAx, C::screenRecordingAction},
        {I::middleClick, true, none, C::accessibilityAction},
        {I::radialMenu, true, none, {}},
        {I::shelf, true, none, {}},
        {I::notch, true, none, {}},
        {I::mouseAcceleration, true, none, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C::permissionAfterSwitching(c.item, c.on, defaults, c.states), c.asked)
            << rawValue(c.item).toStdString() << " " << c.on;
}

TEST(QuickControlRows, TheSwitchersIconRowTitleNamesItsShortcut) {
    platform::SimUserDefaults defaults;
    registerAll(defaults);
    const QString display = GlobalShortcut::switcherDefault.displayString();
    EXPECT_EQ(QuickControlRowSupport::iconRowTitle(defaults, en), "Show " + display + " with large icons");
    defaults.setValue(DefaultsKey::switcherShortcut, QStringLiteral("not a shortcut"));
    EXPECT_EQ(QuickControlRowSupport::iconRowTitle(defaults, en), "Show " + display + " with large icons");
    EXPECT_TRUE(QuickControlRowSupport::showsIconRowOption(defaults, false));
    EXPECT_FALSE(QuickControlRowSupport::showsIconRowOption(defaults, true)) << "not in edit mode";
}
