#pragma once

#include <QtCore/QString>

// One process's network traffic: read from the kernel, the bytes it has received and sent so far
// on its current sockets; from NetworkProcessDeltaTracker, bytes per second.
struct NetworkProcessSample {
    qint32 pid = 0;
    QString name;
    double bytesIn = 0;
    double bytesOut = 0;

    bool operator==(const NetworkProcessSample&) const = default;
};
