#pragma once

#include <QtCore/QUrl>

namespace platform {

// `origin` when it is nothing but an origin (scheme, host, optionally a port) that may carry what
// the user sends: https, or http to a loopback host where `allowLoopbackHttp` (tests); without its
// trailing slash. Anything else gives an empty URL.
QUrl acceptedServiceOrigin(const QUrl& origin, bool allowLoopbackHttp);

} // namespace platform
