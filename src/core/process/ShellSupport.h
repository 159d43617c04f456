#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// Shell text made from words. Every command line the application hands to /bin/sh is built here,
// so no outside value is ever read as shell syntax.
namespace ShellSupport {

// `word` as one single-quoted shell word that /bin/sh reads back byte for byte (quotes, line
// breaks, "$(…)", backticks and all). None when the word holds a NUL character, which no
// argument can carry.
std::optional<QString> quoted(const QString& word);

// The words quoted and joined by single spaces; none when one of them cannot be quoted.
std::optional<QString> commandLine(const QStringList& words);

} // namespace ShellSupport
