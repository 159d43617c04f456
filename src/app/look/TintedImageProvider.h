#pragma once

#include <QtQuick/QQuickImageProvider>

// Template pictures for views, drawn in a colour: our symbols (or the icon theme's stand-ins for
// them) and the bundle's brand mark.
//   image://tinted/symbol/<name>?size=<points>&weight=<regular|semibold|bold>&color=<#rrggbb[aa]>
//   image://tinted/mark?color=<colour>
// A picture is drawn at the requested pixel size (its own size at 2x when none is asked for).
class TintedImageProvider final : public QQuickImageProvider {
public:
    static constexpr const char* providerId = "tinted";

    TintedImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The bundle's brand mark, decoded once; null when the bundle has none.
    static QImage brandMark();
};
