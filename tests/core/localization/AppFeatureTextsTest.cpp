#include "FeatureTestSupport.h"

#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/Strings.h"
#include "platform/settings/SimUserDefaults.h"

#include <gtest/gtest.h>

using platform::SimUserDefaults;

namespace {

struct Expected {
    const char* title;
    const char* description;
};

// The English titles and descriptions, feature by feature in catalogue order.
const Expected englishTexts[] = {
    {"App switcher", "Switch apps and windows with previews"},
    {"Taskbar Preview", "Window previews when hovering the taskbar"},
    {"Taskbar clicks", "Click a taskbar icon to minimize or cycle windows"},
    {"Maximize windows", "The maximize button maximizes instead of full screen"},
    {"Window layout", "Arrange windows with shortcuts or edge snapping, then adjust them by dragging"},
    {"Quit on close", "Quit apps when their last window closes"},
    {"Invert mouse scrolling", "Invert the mouse wheel direction"},
    {"Scroll sideways while holding a key", "Hold only the selected modifier to scroll the vertical mouse wheel horizontally. Other key combinations are unchanged."},
    {"Focus follows mouse", "Focuses and raises the window under the pointer after a short pause."},
    {"Smooth scrolling", "Smooth, animated mouse scrolling"},
    {"Disable mouse acceleration", "Removes pointer acceleration for connected mice. Your previous setting returns when this is turned off or Quorvelle quits."},
    {"Side buttons", "Side mouse buttons go back and forward"},
    {"Mouse button shortcuts", "Extra buttons and side-wheel directions press a key combination you choose."},
    {"Middle click", "Three finger click acts as a middle click"},
    {"Extra click filter", "Ignores rapid extra clicks from worn mouse buttons without slowing normal clicks."},
    {"Debounce", "Ignore accidental double key presses"},
    {"Text snippets", "Short triggers expand into full text"},
    {"Super key", "Turns one key into the modifier combination you choose."},
    {"Quit & close protection", "Protects Ctrl+Q and Ctrl+W from accidental presses"},
    {"Clipboard", "Keep a local history of what you copy"},
    {"Paste as plain text", "Paste text without formatting"},
    {"Cut & paste", "Cut and paste files in the file manager"},
    {"Rename shortcut", "Rename the selected file or folder with a shortcut you choose."},
    {"Shelf", "Drop files on the menu bar to hold them"},
    {"Clean URL", "Copied links lose their tracking junk"},
    {"Disk image installer", "Install the single app inside a disk image and clean up the download"},
    {"Volume mixer", "Per-app volume, pinning and custom order"},
    {"Output switcher", "Cycle sound outputs with a shortcut"},
    {"Audio device priority", "Automatically use your preferred audio devices"},
    {"Mute microphone", "Mute the microphone from anywhere"},
    {"Music app blocker", "Block music launches from detected media keys"},
    {"Keep awake", "Keep the computer awake on demand"},
    {"Displays", "Brightness and power controls for every display"},
    {"Extra brightness", "Extra brightness on XDR displays"},
    {"Bluetooth on sleep", "Switches Bluetooth off while the computer sleeps, so headphones in a bag stop connecting to it."},
    {"Quick panel", "A floating panel with your favorite tools"},
    {"Quick toggles", "One-click actions like dark mode and Trash"},
    {"Color picker", "Pick any color on screen"},
    {"Copy text from screen", "Copy text or QR codes from anything on screen"},
    {"Cleaning Mode", "Lock keyboard and screen for cleaning"},
    {"Media", "Compress videos, images and GIFs"},
    {"Cleaner", "Clear caches and junk files"},
    {"Uninstaller", "Remove apps and their leftovers"},
    {"Homebrew", "Keep Homebrew packages up to date"},
    {"App updates", "Find and install updates for the apps you have"},
    {"Screenshot", "Captures an area, window or screen and annotates it"},
    {"Camera preview", "Opens a floating mirror with your camera"},
    {"Radial menu", "Opens a wheel of your favorite actions around the pointer"},
    {"Scratchpad", "Floating pads for short-lived notes"},
    {"Command Bar", "One field that finds and runs everything the app does"},
    {"Screen recording", "Records an area, window or screen and edits it afterwards"},
    {"Wallpaper", "Pick a still wallpaper without opening the desktop’s settings"},
    {"Kill Process", "Search running processes and force quit, restart, or kill process trees"},
    {"Port Manager", "View active listening ports and, with Kill Process installed, terminate the processes using them"},
    {"Dynamic Island", "Your music, controls and everyday tools, together at the top of your screen. Optional. Turn it off to keep using the separate panels."},
    {"Calendar", "Browse the month and your upcoming appointments in the Dynamic Island."},
    {"Notifications", "New system notifications in the Dynamic Island."},
    {"Dynamic Island Gestures", "Open and close the Dynamic Island with scrolling, and swipe to change tracks."},
    {"Timer", "Timers, a stopwatch and focused work sessions in the Dynamic Island."},
    {"Accessory alerts", "Show connected accessories and warn once when their battery falls to 20%."},
    {"Lyrics", "Follow the lyrics of the current song in the Dynamic Island."},
    {"Up next", "See the actual upcoming songs shared by your player."},
    {"Bars follow the music", "Move the Dynamic Island bars with the sound your player makes."},
    {"Downloads", "See files arriving in a folder you choose, directly in the Dynamic Island."},
    {"AI Agents", "Follow plan limits, tokens, API value and the work in progress of Claude and Codex in the Dynamic Island."},
    {"CPU", "Processor usage and temperature"},
    {"GPU", "Graphics usage and temperature"},
    {"Memory", "Memory use and pressure"},
    {"Network", "Network speed and usage"},
    {"Disks", "Disk space and activity"},
    {"Power", "Battery, power and charging"},
    {"Connected Devices", "Count connected external USB peripherals"},
    {"Fan Control", "Control fans manually or with temperature curves while seeing live and target RPM"},
};
static_assert(std::size(englishTexts) == allAppFeatures.size());

QString title(AppFeature feature, AppLanguage language) {
    return AppFeatureTexts::hubTitle(feature, Strings::forLanguage(language), FeatureStrings::hub(language), language);
}

TEST(AppFeatureTexts, EveryFeatureHasItsEnglishTitleAndDescription) {
    SimUserDefaults store;
    const AppLanguage english = AppLanguage::enUS;
    for (std::size_t index = 0; index < allAppFeatures.size(); ++index) {
        const AppFeature feature = allAppFeatures[index];
        EXPECT_EQ(title(feature, english), QString::fromUtf8(englishTexts[index].title)) << index;
        EXPECT_EQ(AppFeatureTexts::hubDescription(feature, Strings::enUS(), FeatureStrings::hub(english), english, store),
                  QString::fromUtf8(englishTexts[index].description))
            << index;
    }
}

TEST(AppFeatureTexts, TheCleanerNamesTheDownloadsToolsWhileTheyAreOn) {
    SimUserDefaults store;
    const auto description = [&] {
        return AppFeatureTexts::hubDescription(AppFeature::cleaner, Strings::enUS(), FeatureStrings::hub(AppLanguage::enUS),
                                               AppLanguage::enUS, store);
    };
    store.setValue(QStringLiteral("whatsAppDownloadsEnabled"), true);
    EXPECT_EQ(description(), QStringLiteral(u"Clear caches and junk files \u00B7 Keeps WhatsApp files in Downloads under control"));
    store.setValue(QStringLiteral("whatsAppDownloadsEnabled"), false);
    EXPECT_EQ(description(), QStringLiteral("Clear caches and junk files"));
}

TEST(AppFeatureTexts, TitlesFollowTheLanguageTheyAreAskedIn) {
    // Portuguese hub texts name the Dock clicks their own way; each call reads the language anew.
    EXPECT_EQ(title(AppFeature::dockClick, AppLanguage::enUS), QStringLiteral("Taskbar clicks"));
    EXPECT_EQ(title(AppFeature::dockClick, AppLanguage::ptBR), FeatureStrings::hub(AppLanguage::ptBR).titleDockClick);
    EXPECT_NE(title(AppFeature::dockClick, AppLanguage::ptBR), title(AppFeature::dockClick, AppLanguage::enUS));
    EXPECT_EQ(AppFeatureTexts::groupTitle(FeatureGroup::monitor, AppLanguage::ptBR),
              FeatureStrings::hub(AppLanguage::ptBR).groupMonitor);
    EXPECT_EQ(AppFeatureTexts::groupTitle(FeatureGroup::dynamicIsland, AppLanguage::enUS), QStringLiteral("Dynamic Island"));
}

TEST(AppFeatureTexts, OnlyAMachineWithoutAFanBlocksAnInstall) {
    SimUserDefaults store;
    featuretest::provideFan([] { return false; });
    featuretest::install(store, {AppFeature::fanControl}, false);
    EXPECT_EQ(AppFeatureTexts::installBlockedReason(AppFeature::fanControl, store, AppLanguage::enUS),
              QStringLiteral("This computer has no controllable fan."));
    EXPECT_EQ(AppFeatureTexts::installBlockedReason(AppFeature::shelf, store, AppLanguage::enUS), std::nullopt);
    featuretest::install(store, {AppFeature::fanControl});
    EXPECT_EQ(AppFeatureTexts::installBlockedReason(AppFeature::fanControl, store, AppLanguage::enUS), std::nullopt);
    featuretest::provideFan([] { return true; });
    EXPECT_EQ(AppFeatureTexts::hardwareUnsupportedReason(AppFeature::fanControl, AppLanguage::enUS), std::nullopt);
}

TEST(AppFeatureTexts, EnergyAndBundleTextsComeFromTheHub) {
    const FeatureHubStrings& hub = FeatureStrings::hub(AppLanguage::enUS);
    EXPECT_EQ(AppFeatureTexts::energyLabel(FeatureEnergyProfile::pointer, hub), QStringLiteral("Listens to pointer input"));
    EXPECT_EQ(AppFeatureTexts::presetName(FeaturePreset::battery, hub), QStringLiteral("Battery and quiet"));
    EXPECT_EQ(AppFeatureTexts::presetDescription(FeaturePreset::windows, hub),
              QStringLiteral("App switcher, window layout and the taskbar features."));
}

} // namespace
