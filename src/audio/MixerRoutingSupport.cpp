#include "audio/MixerRoutingSupport.h"

namespace MixerRoutingSupport {

std::optional<qint32> owningRegularAppPid(qint32 responsiblePid, const std::function<bool(qint32)>& isRegularApp,
                                          const std::function<qint32(qint32)>& parentPid) {
    if (responsiblePid < 1)
        return std::nullopt;
    if (isRegularApp(responsiblePid))
        return responsiblePid;
    qint32 current = responsiblePid;
    for (int step = 0; step < owningAppSearchDepth; ++step) {
        current = parentPid(current);
        if (current < 2)
            return std::nullopt;
        if (isRegularApp(current))
            return current;
    }
    return std::nullopt;
}

} // namespace MixerRoutingSupport
