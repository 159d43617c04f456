#include "panelcontent/UtilityPanelItem.h"

#include "core/settings/DefaultsKey.h"

namespace {
using K = UtilityTileKind;
using R = GlobalShortcutRole;
using P = SettingsPage;
constexpr double captureDelay = 0.2;
constexpr double toolDelay = 0.15;

UtilityTileFacts starts(AppFeature feature, const QString& key, const char* symbol, double delay, R role) {
    return {feature, key, QString::fromLatin1(symbol), K::startsTool, delay, role, std::nullopt, false};
}

UtilityTileFacts page(AppFeature feature, const QString& key, const char* symbol, P hosted, bool keepsOpen = true) {
    return {feature, key, QString::fromLatin1(symbol), K::opensPage, std::nullopt, std::nullopt, hosted, keepsOpen};
}
} // namespace

QString rawValue(UtilityPanelItem item) {
    static const char* const names[] = {"screenshot", "quickLauncher", "appUpdates",   "cleaner",       "homebrew",
                                        "media",      "clipboard",     "windowLayout", "uninstaller",   "cleanURL",
                                        "cleaning",   "screenOCR",     "colorPicker",  "cameraPreview", "scratchpad",
                                        "commandBar", "screenRecorder", "portManager"};
    return QString::fromLatin1(names[static_cast<int>(item)]);
}

std::optional<UtilityPanelItem> utilityPanelItemFromRaw(const QString& raw) {
    for (UtilityPanelItem item : allUtilityPanelItems) {
        if (rawValue(item) == raw)
            return item;
    }
    return std::nullopt;
}

UtilityTileFacts facts(UtilityPanelItem item) {
    using F = AppFeature;
    namespace D = DefaultsKey;
    switch (item) {
    case UtilityPanelItem::screenshot:
        return starts(F::screenshot, D::panelUtilityScreenshot, "camera.viewfinder", captureDelay, R::screenshot);
    case UtilityPanelItem::quickLauncher:
        return starts(F::quickLauncher, D::panelUtilityQuickLauncher, "square.grid.2x2", toolDelay, R::quickLauncher);
    case UtilityPanelItem::appUpdates:
        return page(F::appUpdates, D::panelUtilityAppUpdates, "arrow.down.app", P::appUpdates);
    case UtilityPanelItem::cleaner:
        return page(F::cleaner, D::panelUtilityCleaner, "sparkle", P::cleaner);
    case UtilityPanelItem::homebrew:
        // Its running operation keeps the popover open by itself.
        return page(F::homebrew, D::panelUtilityHomebrew, "shippingbox", P::homebrew, false);
    case UtilityPanelItem::media:
        return page(F::mediaTools, D::panelUtilityMedia, "photo.on.rectangle.angled", P::media);
    case UtilityPanelItem::clipboard:
        return {F::clipboardHistory, D::panelUtilityClipboard, QStringLiteral("doc.on.clipboard"), K::opensPage,
                std::nullopt, R::clipboard, P::clipboard, true};
    case UtilityPanelItem::windowLayout:
        return page(F::windowLayout, D::panelUtilityWindowLayout, "rectangle.3.group", P::windowLayout);
    case UtilityPanelItem::uninstaller:
        return page(F::uninstaller, D::panelUtilityUninstaller, "trash", P::uninstaller);
    case UtilityPanelItem::cleanURL:
        return page(F::urlCleaner, D::panelUtilityURLCleaner, "link", P::urlCleaner);
    case UtilityPanelItem::cleaning:
        return {F::cleaningMode, D::panelUtilityCleaning, QStringLiteral("keyboard"), K::startsTool, std::nullopt,
                std::nullopt, std::nullopt, false};
    case UtilityPanelItem::screenOCR:
        return starts(F::screenOCR, D::panelUtilityScreenOCR, "text.viewfinder", captureDelay, R::screenOCR);
    case UtilityPanelItem::colorPicker:
        return starts(F::colorPicker, D::panelUtilityColorPicker, "eyedropper", toolDelay, R::colorPicker);
    case UtilityPanelItem::cameraPreview:
        return starts(F::cameraPreview, D::panelUtilityCameraPreview, "web.camera", toolDelay, R::cameraPreview);
    case UtilityPanelItem::scratchpad:
        return starts(F::scratchpad, D::panelUtilityScratchpad, "note.text", toolDelay, R::scratchpad);
    case UtilityPanelItem::commandBar:
        return starts(F::commandBar, D::panelUtilityCommandBar, "command", toolDelay, R::commandBar);
    case UtilityPanelItem::screenRecorder:
        return starts(F::screenRecorder, D::panelUtilityScreenRecorder, "record.circle", captureDelay,
                      R::screenRecorder);
    case UtilityPanelItem::portManager:
        return page(F::portManager, D::panelUtilityPortManager, "network", P::portManager);
    }
    return {};
}
