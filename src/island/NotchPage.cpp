#include "island/NotchPage.h"

#include <QtCore/QStringView>

namespace {

constexpr std::array<const char16_t*, 15> names = {u"controls", u"mixer",  u"music",     u"clipboard", u"captures",
                                                   u"files",    u"system", u"tools",     u"calendar",  u"notifications",
                                                   u"timer",    u"camera", u"downloads", u"scratchpad", u"agents"};

} // namespace

namespace NotchPageSupport {

QString rawValue(NotchPage page) { return QStringView(names[static_cast<std::size_t>(page)]).toString(); }

std::optional<NotchPage> fromRaw(const QString& raw) {
    for (const NotchPage page : allCases) {
        if (raw == rawValue(page))
            return page;
    }
    return std::nullopt;
}

} // namespace NotchPageSupport
