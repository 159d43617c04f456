#pragma once

#include "core/localization/Strings.h"
#include "platform/core/Bundle.h"

#include <QtCore/QString>

// What the about panel shows.
namespace AboutPanel {

struct Content {
    QString appName;
    // "Version 3.4.0", with the build commit in parentheses when the build has one.
    QString versionText;
    QString credits;
    QString copyrightText;
};

Content content(const platform::Bundle& bundle, const Strings& s);

} // namespace AboutPanel
