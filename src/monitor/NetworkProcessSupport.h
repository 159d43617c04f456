#pragma once

#include "monitor/NetworkProcessSample.h"
#include "platform/core/SystemRoot.h"
#include "platform/net/TcpSocketDiag.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

// Per-process network traffic. Linux keeps byte counters per TCP socket (tcp_info's bytes received
// and bytes acknowledged), which the kernel's socket dump hands out; the sockets are tied to
// processes through the socket links in /proc/<pid>/fd. Limits, by the kernel's design:
// - UDP sockets carry no byte counters, so UDP traffic (DNS, QUIC, most games and calls) is not
//   seen;
// - a process's figure is the sum over the sockets it holds now, so the bytes of a socket closed
//   between two readings are lost (and its total can go down, which the tracker reads as 0);
// - other users' processes cannot be read without privileges; their sockets stay unattributed.
//
// The comma-separated form (name.pid, bytes in, bytes out per line after a header starting with
// "time") is the exchange format of per-process network logs; the parser below reads it.
namespace NetworkProcessSupport {

// One reading of all processes' TCP traffic; empty when the kernel's dump cannot be read.
QList<NetworkProcessSample> currentActivitySamples(const platform::SystemRoot& root = platform::SystemRoot::current());
// The same, counting only sockets whose peer is not on this machine; none when the dump fails.
std::optional<QList<NetworkProcessSample>> currentExternalActivitySamples(
    const platform::SystemRoot& root = platform::SystemRoot::current());

// The sockets' counters summed per owning process, in order of first appearance. Sockets without
// an owner or without counters are left out, and so are processes that moved nothing. `name`
// gives a process's name (an empty name becomes "pid <n>").
QList<NetworkProcessSample> samplesFromSockets(const QList<platform::TcpSocketDiag::Socket>& sockets,
                                               const QHash<std::uint64_t, qint32>& owners, bool externalOnly,
                                               const std::function<QString(qint32)>& name);

QList<NetworkProcessSample> parseNettopCSV(const QString& text);
QStringList csvColumns(const QString& line);
std::optional<NetworkProcessSample> sample(const QStringList& columns);
std::optional<NetworkProcessSample> sample(const QString& line);

} // namespace NetworkProcessSupport
