#include "shortcuts/GlobalShortcutRole.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/settings/UserDefaults.h"

namespace {

struct RoleData {
    const QString& storageKey;
    GlobalShortcut defaultShortcut;
    QStringList enableKeys;
    AppFeature feature;
};

const RoleData& data(GlobalShortcutRole role) {
    namespace K = DefaultsKey;
    using G = GlobalShortcut;
    using F = AppFeature;
    static const std::array<RoleData, GlobalShortcutRole::caseCount> table{{
        {K::keepAwakeShortcut, G::keepAwakeDefault, {K::hotkeyEnabled}, F::keepAwake},
        {K::shelfShortcut, G::shelfDefault, {K::shelfEnabled, K::shelfShortcutEnabled}, F::shelf},
        {K::switcherShortcut, G::switcherDefault, {K::switcherEnabled}, F::switcher},
        {K::switcherWindowShortcut, G::switcherWindowDefault, {K::switcherEnabled}, F::switcher},
        {K::clipboardHistoryShortcut, G::clipboardDefault, {K::clipboardHistoryEnabled, K::clipboardHistoryShortcutEnabled},
         F::clipboardHistory},
        {K::soundOutputSwitcherShortcut, G::soundOutputSwitcherDefault, {K::soundOutputSwitcherEnabled},
         F::soundOutputSwitcher},
        {K::pastePlainShortcut, G::pastePlainDefault, {K::pastePlainEnabled}, F::pastePlain},
        {K::finderRenameShortcut, G::finderRenameDefault, {K::finderRenameEnabled}, F::finderRename},
        {K::colorPickerShortcut, G::colorPickerDefault, {K::colorPickerShortcutEnabled}, F::colorPicker},
        {K::screenOCRShortcut, G::screenOCRDefault, {K::screenOCRShortcutEnabled}, F::screenOCR},
        {K::micMuteShortcut, G::micMuteDefault, {K::micMuteShortcutEnabled}, F::micMute},
        {K::quickLauncherShortcut, G::quickLauncherDefault, {K::quickLauncherShortcutEnabled}, F::quickLauncher},
        {K::screenshotShortcut, G::screenshotDefault, {K::screenshotShortcutEnabled}, F::screenshot},
        {K::screenshotFullScreenShortcut, G::screenshotFullScreenDefault, {K::screenshotFullScreenShortcutEnabled},
         F::screenshot},
        {K::screenshotLastCaptureShortcut, G::screenshotLastCaptureDefault, {K::screenshotLastCaptureShortcutEnabled},
         F::screenshot},
        {K::recentCapturesShortcut, G::recentCapturesDefault, {K::recentCapturesShortcutEnabled}, F::screenshot},
        {K::screenshotClipboardShortcut, G::screenshotClipboardDefault, {K::screenshotClipboardShortcutEnabled},
         F::screenshot},
        {K::cameraPreviewShortcut, G::cameraPreviewDefault, {K::cameraPreviewShortcutEnabled}, F::cameraPreview},
        {K::radialMenuShortcut, G::radialMenuDefault, {K::radialMenuEnabled}, F::radialMenu},
        {K::scratchpadShortcut, G::scratchpadDefault, {K::scratchpadShortcutEnabled}, F::scratchpad},
        {K::snippetLibraryShortcut, G::snippetLibraryDefault, {K::snippetLibraryEnabled}, F::textSnippets},
        {K::commandBarShortcut, G::commandBarDefault, {K::commandBarShortcutEnabled}, F::commandBar},
        {K::recorderShortcut, G::screenRecorderDefault, {K::recorderShortcutEnabled}, F::screenRecorder},
        {K::displayBrightnessDecreaseShortcut, G::displayBrightnessDecreaseDefault,
         {K::brightnessControlEnabled, K::displayBrightnessShortcutsEnabled}, F::brightness},
        {K::displayBrightnessIncreaseShortcut, G::displayBrightnessIncreaseDefault,
         {K::brightnessControlEnabled, K::displayBrightnessShortcutsEnabled}, F::brightness},
        {K::keyboardBrightnessDecreaseShortcut, G::keyboardBrightnessDecreaseDefault,
         {K::keyboardBrightnessShortcutsEnabled}, F::brightness},
        {K::keyboardBrightnessIncreaseShortcut, G::keyboardBrightnessIncreaseDefault,
         {K::keyboardBrightnessShortcutsEnabled}, F::brightness},
        {K::pointerDisplayShortcut, G::pointerNextDisplayDefault, {K::pointerDisplayEnabled}, F::windowLayout},
    }};
    return table[static_cast<size_t>(role.value())];
}

} // namespace

namespace {
template <size_t... I>
constexpr std::array<GlobalShortcutRole, sizeof...(I)> everyRole(std::index_sequence<I...>) {
    return {GlobalShortcutRole(static_cast<GlobalShortcutRole::Case>(I))...};
}
} // namespace

const std::array<GlobalShortcutRole, GlobalShortcutRole::caseCount>& GlobalShortcutRole::allCases() {
    static constexpr auto cases = everyRole(std::make_index_sequence<caseCount>());
    return cases;
}

QString GlobalShortcutRole::storageKey() const { return data(*this).storageKey; }
GlobalShortcut GlobalShortcutRole::defaultShortcut() const { return data(*this).defaultShortcut; }

QString GlobalShortcutRole::title(AppLanguage language) const {
    const Strings& strings = Strings::forLanguage(language);
    switch (m_case) {
    case keepAwake:
        return strings.keepAwakeTitle;
    case shelf:
        return strings.shelfName;
    case switcher:
        return strings.switcherSection;
    case switcherWindow:
        return strings.switcherShortcutHintWindows;
    case clipboard:
        return FeatureStrings::clipboard(language).title;
    case soundOutputSwitcher:
        return strings.soundOutputSwitcherTitle;
    case pastePlain:
        return strings.pastePlainName;
    case finderRename:
        return FeatureStrings::finderRename(language).hubTitle;
    case colorPicker:
        return strings.colorPickerName;
    case screenOCR:
        return strings.ocrName;
    case micMute:
        return strings.micMuteName;
    case quickLauncher:
        return strings.launcherName;
    case screenshot:
        return FeatureStrings::screenshot(language).pageTitle;
    case screenshotFullScreen:
        return FeatureStrings::screenshot(language).fullScreenShortcutTitle;
    case screenshotLastCapture:
        return FeatureStrings::screenshot(language).editLastCapture;
    case recentCaptures:
        return FeatureStrings::recentCaptures(language).title;
    case screenshotClipboard:
        return FeatureStrings::screenshot(language).editClipboardImage;
    case cameraPreview:
        return FeatureStrings::cameraPreview(language).pageTitle;
    case radialMenu:
        return FeatureStrings::radialMenu(language).pageTitle;
    case scratchpad:
        return FeatureStrings::scratchpad(language).pageTitle;
    case snippetLibrary:
        return FeatureStrings::snippets(language).libraryTitle;
    case commandBar:
        return FeatureStrings::commandBar(language).pageTitle;
    case screenRecorder:
        return FeatureStrings::recorder(language).pageTitle;
    case displayBrightnessDecrease:
        return FeatureStrings::brightness(language).displayBrightnessDecrease;
    case displayBrightnessIncrease:
        return FeatureStrings::brightness(language).displayBrightnessIncrease;
    case keyboardBrightnessDecrease:
        return FeatureStrings::brightness(language).keyboardBrightnessDecrease;
    case keyboardBrightnessIncrease:
        return FeatureStrings::brightness(language).keyboardBrightnessIncrease;
    case pointerNextDisplay:
        return PointerDisplayStrings::localized(language).title;
    }
    return {};
}

GlobalShortcut GlobalShortcutRole::savedShortcut(const platform::UserDefaults& defaults) const {
    return GlobalShortcut::saved(storageKey(), defaultShortcut(), defaults);
}

QStringList GlobalShortcutRole::requiredEnableKeys() const { return data(*this).enableKeys; }
AppFeature GlobalShortcutRole::feature() const { return data(*this).feature; }

FeatureGroup GlobalShortcutRole::group() const {
    if (m_case == keyboardBrightnessDecrease || m_case == keyboardBrightnessIncrease)
        return FeatureGroup::mouseKeyboard;
    return ::group(feature());
}

QList<AppFeature> GlobalShortcutRole::availabilityFeatures() const {
    if (m_case == recentCaptures)
        return {AppFeature::screenshot, AppFeature::screenRecorder};
    return {feature()};
}

bool GlobalShortcutRole::isAvailable(const std::function<bool(AppFeature)>& isAvailable) const {
    const QList<AppFeature> features = availabilityFeatures();
    return std::any_of(features.begin(), features.end(), isAvailable);
}

QSet<qint32> GlobalShortcutRole::permittedSystemShortcutIDs() const {
    switch (m_case) {
    case switcher:
        return {1, 2};
    case switcherWindow:
        return {27, 220};
    default:
        return {};
    }
}

bool GlobalShortcutRole::supportsTakeOver() const {
    return m_case != switcher && m_case != switcherWindow && m_case != radialMenu;
}

bool GlobalShortcutRole::isKeyboardBrightness() const {
    return m_case == keyboardBrightnessDecrease || m_case == keyboardBrightnessIncrease;
}

GlobalShortcutRole::IsOn GlobalShortcutRole::isOnIn(const platform::UserDefaults& defaults) {
    return [&defaults](const QString& key) { return defaults.boolValue(key); };
}

GlobalShortcutRole::IsAvailable GlobalShortcutRole::isAvailableIn(const platform::UserDefaults& defaults) {
    return [&defaults](AppFeature feature) { return ::isAvailable(feature, defaults); };
}

bool GlobalShortcutRole::isActive(const IsOn& isOn) const {
    const QStringList keys = requiredEnableKeys();
    return std::all_of(keys.begin(), keys.end(), isOn);
}

QList<GlobalShortcutRole> GlobalShortcutRole::availableRoles(const IsAvailable& isAvailable) {
    QList<GlobalShortcutRole> roles;
    for (GlobalShortcutRole role : allCases()) {
        if (role.isAvailable(isAvailable))
            roles.append(role);
    }
    return roles;
}

QList<GlobalShortcutRole> GlobalShortcutRole::activeRoles(const IsOn& isOn, const IsAvailable& isAvailable) {
    QList<GlobalShortcutRole> roles;
    for (GlobalShortcutRole role : availableRoles(isAvailable)) {
        if (role.isActive(isOn))
            roles.append(role);
    }
    return roles;
}

std::optional<GlobalShortcutRole> GlobalShortcutRole::conflict(const GlobalShortcut& shortcut,
                                                               std::optional<GlobalShortcutRole> excluding,
                                                               const platform::UserDefaults& defaults, const IsOn& isOn,
                                                               const IsAvailable& isAvailable, bool includeInactive) {
    const QList<GlobalShortcutRole> candidates =
        includeInactive ? availableRoles(isAvailable) : activeRoles(isOn, isAvailable);
    for (GlobalShortcutRole role : candidates) {
        if (excluding && role == *excluding)
            continue;
        if (role.savedShortcut(defaults) == shortcut)
            return role;
    }
    return std::nullopt;
}

std::optional<GlobalShortcutRole> GlobalShortcutRole::conflict(const GlobalShortcut& shortcut,
                                                               std::optional<GlobalShortcutRole> excluding,
                                                               const platform::UserDefaults& defaults,
                                                               bool includeInactive) {
    return conflict(shortcut, excluding, defaults, isOnIn(defaults), isAvailableIn(defaults), includeInactive);
}

const QList<AppFeature>& GlobalShortcutRole::captureFeatures() {
    static const QList<AppFeature> features{AppFeature::screenshot, AppFeature::screenRecorder, AppFeature::screenOCR,
                                            AppFeature::colorPicker};
    return features;
}

const QList<GlobalShortcutRole>& GlobalShortcutRole::captureDisplayOrder() {
    static const QList<GlobalShortcutRole> order{screenshot,     screenRecorder,       screenOCR,
                                                 colorPicker,    recentCaptures,       screenshotFullScreen,
                                                 screenshotLastCapture, screenshotClipboard};
    return order;
}

QList<GlobalShortcutRole> GlobalShortcutRole::captureRoles(const QList<GlobalShortcutRole>& roles) {
    QList<GlobalShortcutRole> result;
    for (GlobalShortcutRole role : roles) {
        if (captureFeatures().contains(role.feature()))
            result.append(role);
    }
    const auto rank = [](GlobalShortcutRole role) {
        const qsizetype index = captureDisplayOrder().indexOf(role);
        return index < 0 ? captureDisplayOrder().size() : index;
    };
    std::stable_sort(result.begin(), result.end(),
                     [&rank](GlobalShortcutRole a, GlobalShortcutRole b) { return rank(a) < rank(b); });
    return result;
}

QList<AppFeature> GlobalShortcutRole::featuresToSilenceWhileRecording() {
    QList<AppFeature> features;
    for (GlobalShortcutRole role : allCases()) {
        if (!features.contains(role.feature()))
            features.append(role.feature());
    }
    if (!features.contains(AppFeature::windowLayout))
        features.append(AppFeature::windowLayout);
    return features;
}
