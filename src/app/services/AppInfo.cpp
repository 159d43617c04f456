#include "app/services/AppInfo.h"

#include "app/services/AppLinks.h"

namespace AppInfo {

namespace {
QUrl secureLink(const char* literal) {
    const QUrl url(QString::fromUtf8(literal));
    // Only secure web addresses are opened from the application.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() ? url : QUrl();
}
} // namespace

QString name() { return QStringLiteral("Quorvelle"); }

QString copyright() { return QStringLiteral("Copyright © 2026 Quorvelle. All rights reserved."); }

QString version(const platform::Bundle& bundle) {
    const QVariant value = bundle.object(QStringLiteral("CFBundleShortVersionString"));
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return QStringLiteral("dev");
}

std::optional<QString> buildCommit(const platform::Bundle& bundle) {
    const QVariant value = bundle.object(QStringLiteral("QuorvelleBuildCommit"));
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

bool isDeveloperBuild(const platform::Bundle& bundle) {
    return bundle.bundleIdentifier().endsWith(QLatin1String(".dev"));
}

bool isBeta(const platform::Bundle& bundle, bool simulateBetaUI) {
    if (isDeveloperBuild(bundle) && simulateBetaUI)
        return true;
    const QString v = version(bundle).toLower();
    return v.contains(QLatin1String("-beta")) || v.contains(QLatin1String("-rc")) || v.contains(QLatin1String("-alpha"));
}

QUrl websiteURL() {
    static const QUrl url = secureLink(QUORVELLE_WEBSITE_URL);
    return url;
}
QUrl repositoryURL() {
    static const QUrl url = secureLink(QUORVELLE_REPOSITORY_URL);
    return url;
}
QUrl coffeeURL() {
    static const QUrl url = secureLink(QUORVELLE_COFFEE_URL);
    return url;
}
QUrl discordURL() {
    static const QUrl url = secureLink(QUORVELLE_DISCORD_URL);
    return url;
}
QUrl socialURL() {
    static const QUrl url = secureLink(QUORVELLE_SOCIAL_URL);
    return url;
}

} // namespace AppInfo
