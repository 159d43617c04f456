#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QVariantList>

// Fills the placeholders of a format text, printf-style:
//   %@  a text          %d, %i, %ld, %lld  a whole number          %.2f, %f  a number
//   %1$@, %2$d, %2$.1f  the same, taking the argument at that position (from 1)
//   %%  a percent sign
// Unnumbered placeholders take the arguments in order. Numbers use the locale's decimal sign
// but no grouping, as printf does. A "%" that starts none of these, and a placeholder without
// its argument, stay as written. Plain texts are never passed through here.
namespace TextFormat {

QString fill(const QString& format, const QVariantList& arguments, const QLocale& locale);
// The same in the number style of the current interface language.
QString fill(const QString& format, const QVariantList& arguments);

} // namespace TextFormat
