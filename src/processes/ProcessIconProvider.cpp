#include "processes/ProcessIconProvider.h"

#include "core/apps/ResponsibleProcess.h"

#include <QtQml/QQmlEngine>

ProcessIconProvider::ProcessIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage ProcessIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const int side = requestedSize.isValid() ? std::max(requestedSize.width(), requestedSize.height()) : 40;
    QImage image = ResponsibleProcess::shared().icon(id.toInt(), side / 2.0);
    if (!image.isNull() && requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}

void ProcessIconProvider::install(QQmlEngine& engine) {
    if (!engine.imageProvider(QLatin1String(providerId)))
        engine.addImageProvider(QLatin1String(providerId), new ProcessIconProvider);
}
