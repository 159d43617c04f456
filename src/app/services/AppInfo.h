#pragma once

#include "platform/core/Bundle.h"

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <optional>

// Facts about the running application, computed from its bundle on every read.
namespace AppInfo {

QString name();
QString copyright();
// "CFBundleShortVersionString" when it is a text, otherwise "dev".
QString version(const platform::Bundle& bundle = platform::Bundle::main());
// "QuorvelleBuildCommit" when it is a text.
std::optional<QString> buildCommit(const platform::Bundle& bundle = platform::Bundle::main());
// The development build's identifier ends in ".dev".
bool isDeveloperBuild(const platform::Bundle& bundle = platform::Bundle::main());
// A pre-release version ("-beta", "-rc", "-alpha"), or a development build asked to look like one.
bool isBeta(const platform::Bundle& bundle, bool simulateBetaUI);

// The maker's pages. Set at build time; an empty URL means the build has none and the link is hidden.
QUrl websiteURL();
QUrl repositoryURL();
QUrl coffeeURL();
QUrl discordURL();
QUrl socialURL();

} // namespace AppInfo
