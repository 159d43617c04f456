#include "platform/net/ServiceOrigin.h"

#include <QtNetwork/QHostAddress>

namespace platform {

QUrl acceptedServiceOrigin(const QUrl& origin, bool allowLoopbackHttp) {
    if (!origin.isValid() || origin.host().isEmpty() || !origin.userInfo().isEmpty() || origin.hasQuery() ||
        origin.hasFragment() || !(origin.path().isEmpty() || origin.path() == QLatin1String("/")))
        return {};
    const bool secure = origin.scheme() == QLatin1String("https");
    const bool loopback = origin.scheme() == QLatin1String("http") && allowLoopbackHttp &&
                          (origin.host() == QLatin1String("localhost") || QHostAddress(origin.host()).isLoopback());
    return secure || loopback ? origin.adjusted(QUrl::StripTrailingSlash) : QUrl();
}

} // namespace platform
