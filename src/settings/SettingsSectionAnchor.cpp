#include "settings/SettingsSectionAnchor.h"

#include <QtCore/QStringView>

namespace {

struct AnchorEntry {
    const char16_t* raw;
    SettingsPage page;
};

using P = SettingsPage;
constexpr std::array<AnchorEntry, settingsSectionAnchorCount> anchors = {{
    {u"panelConfiguration", P::general},  {u"mixer", P::general},
    {u"audioPriority", P::general},       {u"musicBlocking", P::general},
    {u"keepAwake", P::energy},            {u"brightness", P::energy},
    {u"extraBrightness", P::energy},      {u"bluetoothSleep", P::energy},
    {u"scrollDirection", P::mouse},       {u"focusFollowsMouse", P::mouse},
    {u"smoothScroll", P::mouse},          {u"mouseAcceleration", P::mouse},
    {u"mouseNavigation", P::mouse},       {u"mouseButtonShortcuts", P::mouse},
    {u"middleClick", P::mouse},           {u"mouseClickDebounce", P::mouse},
    {u"switcher", P::switcher},           {u"dock", P::dock},
    {u"dockClick", P::dock},              {u"finderCutPaste", P::cutPaste},
    {u"finderRename", P::cutPaste},       {u"clipboardHistory", P::clipboard},
    {u"pastePlain", P::clipboard},        {u"quickLauncher", P::quickTools},
    {u"quickToggles", P::quickTools},     {u"screenshot", P::screenshot},
    {u"screenRecorder", P::screenshot},   {u"colorPicker", P::screenshot},
    {u"screenOCR", P::screenshot},        {u"micMute", P::quickTools},
    {u"cameraPreview", P::quickTools},    {u"wallpaper", P::quickTools},
    {u"scratchpad", P::quickTools},       {u"cleaningMode", P::quickTools},
    {u"soundOutputSwitcher", P::general}, {u"keyboardBrightnessShortcuts", P::shortcuts},
    {u"fanControl", P::monitor},          {u"windowMaximizer", P::windowLayout},
}};

} // namespace

const std::array<SettingsSectionAnchor, settingsSectionAnchorCount> allSettingsSectionAnchors = [] {
    std::array<SettingsSectionAnchor, settingsSectionAnchorCount> all{};
    for (std::size_t index = 0; index < settingsSectionAnchorCount; ++index)
        all[index] = static_cast<SettingsSectionAnchor>(index);
    return all;
}();

QString rawValue(SettingsSectionAnchor anchor) {
    return QStringView(anchors[static_cast<std::size_t>(anchor)].raw).toString();
}

std::optional<SettingsSectionAnchor> settingsSectionAnchorFromRaw(const QString& raw) {
    for (std::size_t index = 0; index < settingsSectionAnchorCount; ++index) {
        if (raw == QStringView(anchors[index].raw))
            return static_cast<SettingsSectionAnchor>(index);
    }
    return std::nullopt;
}

SettingsPage page(SettingsSectionAnchor anchor) { return anchors[static_cast<std::size_t>(anchor)].page; }
