#pragma once

#include <QtCore/QtGlobal>
#include <functional>
#include <optional>

// Pure rules of the per-app volume mixer's routing.
namespace MixerRoutingSupport {

// The regular application that owns a process: the process itself when it is one, else the first
// of its ancestors (at most ResponsibleProcess::ownerSearchDepth parents up) that is; none for an identifier below
// 1, when a parent below 2 ends the chain, or when those parents pass without one.
std::optional<qint32> owningRegularAppPid(qint32 responsiblePid, const std::function<bool(qint32)>& isRegularApp,
                                          const std::function<qint32(qint32)>& parentPid);

} // namespace MixerRoutingSupport
