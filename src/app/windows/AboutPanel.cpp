#include "app/windows/AboutPanel.h"

#include "app/services/AppInfo.h"

namespace AboutPanel {

Content content(const platform::Bundle& bundle, const Strings& s) {
    QString version = s.versionPrefix + QLatin1Char(' ') + AppInfo::version(bundle);
    if (const auto commit = AppInfo::buildCommit(bundle); commit && !commit->isEmpty())
        version += QStringLiteral(" (") + *commit + QLatin1Char(')');
    return Content{AppInfo::name(), version, s.aboutDescription, AppInfo::copyright()};
}

} // namespace AboutPanel
