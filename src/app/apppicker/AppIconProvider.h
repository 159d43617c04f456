#pragma once

#include <QtCore/QString>
#include <QtQuick/QQuickImageProvider>

// Pictures for the views of apps:
//   image://quorvelle-apps/icon/<Icon value>          an entry's icon (empty: the generic one)
//   image://quorvelle-apps/identity/<identity>        the icon of an app identity
//   image://quorvelle-apps/symbol/<name>?color=<colour>   one of our symbols in a colour
// Values are percent-encoded; pictures are drawn at the requested size.
class AppIconProvider final : public QQuickImageProvider {
public:
    static constexpr const char* providerId = "quorvelle-apps";

    AppIconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    static QString sourceForIcon(const QString& iconValue);
    static QString sourceForIdentity(const QString& identity);
};
