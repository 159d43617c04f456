#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace platform {

// Reading and writing the parts of freedesktop desktop entries (.desktop files) the application
// needs: value escapes, the quoting of Exec arguments and the keys of the main group.
namespace DesktopEntry {

// A text as a value: backslash, newline, tab and carriage return escaped, a leading space kept.
QString escapeValue(const QString& text);
QString unescapeValue(const QString& value);

// `argument` as one quoted argument of an Exec value, already escaped as a value: reserved
// characters quoted, '%' doubled. None when it holds a control character that no desktop entry
// can carry (any but tab, newline and carriage return).
std::optional<QString> quotedExecArgument(const QString& argument);

// The arguments of an Exec value as written in the file; none when a quote is left open. Field
// codes other than "%%" are kept as they are.
std::optional<QStringList> execArguments(const QString& value);

// The keys and raw values of the [Desktop Entry] group; none when the data has no such group.
// Localized keys ("Name[de]") are kept under their full name.
std::optional<QMap<QString, QString>> mainGroup(const QByteArray& data);
// The same, only with the keys named in `keyNames` (localized ones by their full name,
// "Name[de]"); the other lines are not even decoded.
std::optional<QMap<QString, QString>> mainGroup(const QByteArray& data, const QList<QByteArray>& keyNames);

} // namespace DesktopEntry
} // namespace platform
