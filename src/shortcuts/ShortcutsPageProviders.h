#pragma once

#include "core/features/AppFeature.h"
#include "shortcuts/GlobalShortcut.h"
#include "shortcuts/GlobalShortcutRole.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <functional>
#include <map>
#include <optional>

// What the area that owns a feature lends the Shortcuts settings page's entry of that feature,
// provided from its module. A part nobody lends leaves the page without it: every role offered, no
// rows of the area's own, no registration warning, no alternative chord, no sheet.
struct ShortcutsPageEntry {
    // Whether the page offers the feature's `role` on this machine (a role for hardware it lacks is
    // left out).
    std::function<bool(GlobalShortcutRole role)> offersRole;
    // The system refused the hot keys that the entry's switch of this kind turns on.
    std::function<bool(const QString& switchKind)> registrationFailed;
    // Rows of the area's own, shown above the entry's role rows, and how many there are; an entry
    // with such rows always opens and closes.
    QUrl leadingRows;
    int leadingRowCount = 0;
    // Some shortcut of the area's own (beyond the entry's roles) is on.
    std::function<bool()> hasActiveShortcut;
    // What of the area already uses `shortcut`; every role row checks it while the feature is
    // installed.
    std::function<std::optional<QString>(const GlobalShortcut& shortcut)> conflictTitle;
    // While set, every role row offers this chord as an alternative (the super key's, while it runs).
    std::function<std::optional<GlobalShortcutModifiers>()> alternativeModifiers;
    // A table shown in a sheet from the page's button.
    QUrl sheet;
};

// The page's entries lent by feature. Providers call notifyChanged() when an answer changes (a
// chord, a registration failure ...): the pages shown read everything again. Main thread only.
class ShortcutsPageProviders : public QObject {
    Q_OBJECT
public:
    static ShortcutsPageProviders& shared();

    // Replaces what the feature's area lent before.
    void provide(AppFeature feature, ShortcutsPageEntry entry);
    // Null when nobody lends the feature's entry anything.
    const ShortcutsPageEntry* entry(AppFeature feature) const;
    const std::map<AppFeature, ShortcutsPageEntry>& entries() const { return m_entries; }

    void notifyChanged() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    std::map<AppFeature, ShortcutsPageEntry> m_entries;
};
