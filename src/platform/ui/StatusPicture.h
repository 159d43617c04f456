#pragma once

#include "platform/ui/Image.h"

#include <QtGui/QColor>
#include <QtGui/QImage>

namespace platform {

// The picture of a status item: its image, then its title drawn in the menu bar's text colour,
// since a tray shows pictures only. Template images take the same colour. Null when both are empty.
QImage composeStatusPicture(const Image& image, const QString& title, double scale, const QColor& textColor);

} // namespace platform
