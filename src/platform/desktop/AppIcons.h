#pragma once

#include <QtGui/QImage>
#include <QtCore/QString>

namespace platform {

// Icons of applications, by a desktop entry's Icon value: a name in the desktop's icon theme, or
// an absolute path to a picture. Theme pictures are pixmaps, so these run on the main thread.
namespace AppIcons {

// The icon drawn at `pixelSize`, or a null image when there is no such icon. Pictures from files
// are decoded at most at 1024 pixels and no larger than 8 MiB on disk.
QImage image(const QString& iconValue, int pixelSize);

// The icon that stands for a program with no icon of its own.
QImage genericApplication(int pixelSize);

} // namespace AppIcons
} // namespace platform
