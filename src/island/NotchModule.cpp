#include "island/NotchModule.h"

#include <QtCore/QStringView>

namespace {

constexpr std::array<const char16_t*, 15> names = {u"controls", u"mixer",  u"music",     u"clipboard", u"captures",
                                                   u"files",    u"system", u"tools",     u"calendar",  u"notifications",
                                                   u"timer",    u"camera", u"downloads", u"scratchpad", u"agents"};

} // namespace

namespace NotchModuleSupport {

QString rawValue(NotchModule module) { return QStringView(names[static_cast<std::size_t>(module)]).toString(); }

std::optional<NotchModule> fromRaw(const QString& raw) {
    for (const NotchModule module : allCases) {
        if (raw == rawValue(module))
            return module;
    }
    return std::nullopt;
}

} // namespace NotchModuleSupport
