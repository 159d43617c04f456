#pragma once

#include "core/features/AppFeature.h"
#include "core/localization/L10n.h"
#include "platform/core/SimClock.h"
#include "platform/desktop/SimSystemKeybindings.h"
#include "platform/settings/SimUserDefaults.h"
#include "shortcuts/ShortcutPreferenceRowModel.h"
#include "shortcuts/SystemShortcutTakeover.h"

#include <QtCore/QStringList>

// Settings, the desktop's shortcut table with its take-over, and the language of shortcut rows.
struct ShortcutsFixture {
    static constexpr quint64 control = 0x40000, option = 0x80000, shift = 0x20000, command = 0x100000;

    platform::SimUserDefaults defaults;
    platform::SimSystemKeybindings table;
    platform::SimClock clock;
    SystemShortcutTakeover takeover{defaults, table, nullptr, clock};
    L10n l10n{defaults, QStringList{QStringLiteral("en-US")}};

    ShortcutPreferenceRowModel::Services rowServices() { return {&defaults, &takeover, &table, &l10n}; }

    void install(std::initializer_list<AppFeature> features) {
        for (AppFeature feature : features)
            defaults.setValue(availabilityKey(feature), true);
    }
    void installAll() {
        for (AppFeature feature : allAppFeatures)
            defaults.setValue(availabilityKey(feature), true);
    }
    // A desktop shortcut that is on.
    void desktopShortcut(qint32 id, quint32 keyCode, quint64 flags) {
        table.setEntry(id, platform::SystemKeybindings::Value{0, keyCode, flags}, true);
    }
};
