#include "panelcontent/ControlPanelItem.h"

#include "core/settings/DefaultsKey.h"

QString rawValue(ControlPanelItem item) {
    static const char* const names[] = {
        "mouseScroll", "focusFollowsMouse", "mouseAcceleration", "mouseNavigation", "switcher",     "cutPaste",
        "autoQuit",    "shelf",             "windowMaximize",    "dockPreview",     "keyDebounce",  "dockClick",
        "dockClickHide", "dockClickCycle",  "middleClick",       "textSnippets",    "radialMenu",   "mouseButtonShortcuts",
        "superKey",    "mouseClickDebounce", "notch"};
    return QString::fromLatin1(names[static_cast<int>(item)]);
}

std::optional<ControlPanelItem> controlPanelItemFromRaw(const QString& raw) {
    for (ControlPanelItem item : allControlPanelItems) {
        if (rawValue(item) == raw)
            return item;
    }
    return std::nullopt;
}

QString rawValue(ControlCategory category) {
    switch (category) {
    case ControlCategory::windows:
        return QStringLiteral("windows");
    case ControlCategory::inputDevices:
        return QStringLiteral("inputDevices");
    case ControlCategory::files:
        return QStringLiteral("files");
    }
    return {};
}

std::optional<ControlCategory> controlCategoryFromRaw(const QString& raw) {
    for (ControlCategory category : allControlCategories) {
        if (rawValue(category) == raw)
            return category;
    }
    return std::nullopt;
}

QString expandedKey(ControlCategory category) {
    switch (category) {
    case ControlCategory::windows:
        return DefaultsKey::panelControlWindowsExpanded;
    case ControlCategory::inputDevices:
        return DefaultsKey::panelControlInputExpanded;
    case ControlCategory::files:
        return DefaultsKey::panelControlFilesExpanded;
    }
    return {};
}

ControlRowFacts facts(ControlPanelItem item) {
    using C = ControlCategory;
    using F = AppFeature;
    using I = ControlPanelItem;
    namespace D = DefaultsKey;
    const auto row = [](C category, F feature, const QString& key, const QString& visibility, const char* symbol,
                        std::optional<SettingsPage> page = std::nullopt) {
        return ControlRowFacts{category, feature, {key}, visibility, QString::fromLatin1(symbol), page};
    };
    switch (item) {
    case I::mouseScroll:
        return {C::inputDevices, F::scrollInverter, {D::scrollInverterEnabled, D::scrollInverterHorizontalEnabled},
                D::panelControlMouseScroll, QStringLiteral("computermouse"), std::nullopt};
    case I::focusFollowsMouse:
        return row(C::inputDevices, F::focusFollowsMouse, D::focusFollowsMouseEnabled, D::panelControlFocusFollowsMouse,
                   "cursorarrow.and.square.on.square.dashed");
    case I::mouseAcceleration:
        return row(C::inputDevices, F::mouseAcceleration, D::mouseAccelerationDisabled,
                   D::panelControlMouseAcceleration, "cursorarrow.rays");
    case I::mouseNavigation:
        return row(C::inputDevices, F::mouseNavigation, D::mouseNavigationEnabled, D::panelControlMouseNavigation,
                   "arrow.left.arrow.right");
    case I::switcher:
        return row(C::windows, F::switcher, D::switcherEnabled, D::panelControlSwitcher, "rectangle.on.rectangle");
    case I::cutPaste:
        return row(C::files, F::finderCutPaste, D::finderCutPasteEnabled, D::panelControlCutPaste, "scissors");
    case I::autoQuit:
        return row(C::windows, F::autoQuit, D::autoQuitEnabled, D::panelControlAutoQuit, "xmark.rectangle");
    case I::shelf:
        return row(C::files, F::shelf, D::shelfEnabled, D::panelControlShelf, "tray.full");
    case I::windowMaximize:
        return row(C::windows, F::windowMaximizer, D::windowMaximizeEnabled, D::panelControlWindowMaximize,
                   "arrow.up.left.and.arrow.down.right");
    case I::dockPreview:
        return row(C::windows, F::dockPreview, D::dockPreviewEnabled, D::panelControlDockPreview, "dock.rectangle");
    case I::keyDebounce:
        return row(C::inputDevices, F::keyboardDebounce, D::keyboardDebounceEnabled, D::panelControlKeyDebounce,
                   "keyboard");
    case I::dockClick:
        return row(C::windows, F::dockClick, D::dockClickMinimize, D::panelControlDockClick,
                   "dock.arrow.down.rectangle");
    case I::dockClickHide:
        return row(C::windows, F::dockClick, D::dockClickHide, D::panelControlDockClickHide, "eye.slash");
    case I::dockClickCycle:
        return row(C::windows, F::dockClick, D::dockClickCycleWindows, D::panelControlDockClickCycle,
                   "dock.rectangle");
    case I::middleClick:
        return row(C::inputDevices, F::middleClick, D::middleClickEnabled, D::panelControlMiddleClick,
                   "cursorarrow.click.2");
    case I::textSnippets:
        return row(C::inputDevices, F::textSnippets, D::textSnippetsEnabled, D::panelControlTextSnippets,
                   "text.append", SettingsPage::textSnippets);
    case I::radialMenu:
        return row(C::inputDevices, F::radialMenu, D::radialMenuEnabled, D::panelControlRadialMenu,
                   "circle.grid.cross", SettingsPage::radialMenu);
    case I::mouseButtonShortcuts:
        return row(C::inputDevices, F::mouseButtonShortcuts, D::mouseButtonShortcutsEnabled,
                   D::panelControlMouseButtonShortcuts, "button.programmable", SettingsPage::mouse);
    case I::superKey:
        // The symbol follows the chosen source key.
        return row(C::inputDevices, F::superKey, D::superKeyEnabled, D::panelControlSuperKey, "", SettingsPage::superKey);
    case I::mouseClickDebounce:
        return row(C::inputDevices, F::mouseClickDebounce, D::mouseClickDebounceEnabled,
                   D::panelControlMouseClickDebounce, "cursorarrow.click");
    case I::notch:
        return row(C::windows, F::notch, D::notchEnabled, D::panelControlNotch, "macbook", SettingsPage::notch);
    }
    return {};
}
