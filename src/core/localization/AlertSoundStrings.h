#pragma once

#include "core/localization/AppLanguage.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The names the interface shows for the system alert sounds (by their file names, "Basso" ...
// "Tink"), and their order for display in a language. Japanese, Korean and Chinese show the
// English names.
namespace AlertSoundStrings {

// The display name of a system sound in `language`; a name outside the table (other case, a
// sound added later) comes back unchanged.
QString displayName(const QString& systemName, AppLanguage language);
// The names ordered by their display names with the language's collation, ties by system name.
QStringList sortedNames(const QStringList& systemNames, AppLanguage language);

} // namespace AlertSoundStrings
