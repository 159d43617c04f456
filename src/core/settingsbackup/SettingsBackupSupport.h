#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>
#include <functional>
#include <optional>

// The rules of the settings backup file: what goes into it, what is accepted out of it, and how
// this machine's own path-bound values are merged back at restore. Pure functions over settings
// dictionaries (key text to property-list value).
//
// Only preferences travel: remembered machine state never leaves and is never overwritten, and
// anything that names a file or an app by its path on this machine is stripped on the way out.
namespace SettingsBackupSupport {

inline const QString formatVersionKey = QStringLiteral("quorvelleBackupVersion");
inline const QString appVersionKey = QStringLiteral("quorvelleBackupAppVersion");
inline const QString settingsKey = QStringLiteral("settings");
inline constexpr qint64 formatVersion = 1;

// Preferences without a registered default that travel all the same.
const QSet<QString>& unregisteredPreferenceKeys();
// Keys that never travel, registered or not.
const QSet<QString>& machineStateKeys();
// The registered keys and the feature availability keys, plus unregisteredPreferenceKeys(), minus
// machineStateKeys(). Computed on every call, so keys that a later version adds travel as well.
QSet<QString> exportKeys();

// The app-identity lists of the mouse tools' exception scopes; their executable-path entries stay
// on this machine.
const QStringList& mouseExceptionKeys();

// The file's root dictionary: the format version, `appVersion`, and the value of every export key
// that `valueFor` answers, made portable.
QVariantMap payload(const QString& appVersion, const std::function<QVariant(const QString&)>& valueFor);

// The root's format version: an integer, a real that is a whole number, or a text holding a
// decimal integer (surrounding white space allowed); nothing for anything else.
std::optional<qint64> formatVersionFrom(const QVariantMap& root);

// The settings of a root dictionary that declares format version 1: only export keys whose value
// passes valueLooksRight(), made portable. Nothing when the version is not 1, the root is empty or
// it has no settings dictionary.
std::optional<QVariantMap> sanitizedSettings(const QVariantMap& root);

// Whether `value` has the type declared for `key`: the registered default's type for registered
// keys, Bool for the feature availability keys, the declared type for the other preferences, and
// text for the earlier quick-access keys. False for keys without a declared type.
bool valueLooksRight(const QString& key, const QVariant& value);

// True when no key of `settings` is an island key: a backup without island settings leaves this
// machine's island setup alone.
bool omitsDynamicIslandSettings(const QVariantMap& settings);
// The keys an import removes before it writes the file's values: the export keys, without the
// island keys when the file has none.
QSet<QString> keysToClear(const QVariantMap& settings);

// The entries that are executable paths (they begin with "/"), in order.
QStringList pathIdentities(const QStringList& list);
// `restored`, then the entries of `carried` it lacks.
QStringList restoredExceptionList(const QStringList& restored, const QStringList& carried);
} // namespace SettingsBackupSupport
