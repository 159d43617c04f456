#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <optional>

// The symbols that we have no glyph of our own for, drawn by the desktop's icon theme: each
// symbol name the application uses maps to the freedesktop symbolic icon closest in meaning.
namespace SymbolThemeIcons {

// The theme icon's name (without "-symbolic"), or nothing for a symbol the table does not hold.
std::optional<QString> themeName(const QString& symbol);
// The theme's icon for `symbol` at `pixels`, drawn in one colour; null when the table or the
// theme lacks it.
QImage tinted(const QString& symbol, QSize pixels, const QColor& color);

} // namespace SymbolThemeIcons
