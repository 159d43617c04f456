#include "audio/MixerRoutingSupport.h"

#include "core/apps/ResponsibleProcess.h"

namespace MixerRoutingSupport {

std::optional<qint32> owningRegularAppPid(qint32 responsiblePid, const std::function<bool(qint32)>& isRegularApp,
                                          const std::function<qint32(qint32)>& parentPid) {
    return ResponsibleProcess::nearestAppOwner(responsiblePid, isRegularApp, parentPid);
}

} // namespace MixerRoutingSupport
