#include "settings/feedback/FeedbackDiagnostics.h"

#include "app/services/AppInfo.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/core/Bundle.h"
#include "platform/core/SystemRoot.h"
#include "platform/settings/UserDefaults.h"
#include "settings/feedback/FeedbackJson_p.h"

#include <QtCore/QJsonValue>
#include <QtCore/QRegularExpression>
#include <QtCore/QSysInfo>

namespace FeedbackDiagnosticsSupport {

QString updateChannel(bool isDeveloperBuild, bool isBeta, bool includeBetaUpdates) {
    if (isDeveloperBuild)
        return QStringLiteral("developer");
    if (isBeta)
        return QStringLiteral("beta");
    if (includeBetaUpdates)
        return QStringLiteral("beta-opt-in");
    return QStringLiteral("stable");
}

QString systemVersion(const QString& kernelRelease) {
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = leading.match(kernelRelease);
    QStringList numbers;
    for (int i = 1; i <= 3; ++i) {
        bool ok = false;
        const qulonglong number = match.captured(i).toULongLong(&ok);
        numbers.append(QString::number(ok ? number : 0));
    }
    return numbers.join(QLatin1Char('.'));
}

std::optional<QString> modelIdentifier(const platform::SystemRoot& root) {
    const auto name = root.readLine(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (!name || name->isEmpty())
        return std::nullopt;
    return name;
}

} // namespace FeedbackDiagnosticsSupport

FeedbackDiagnostics FeedbackDiagnostics::current() {
    static const std::optional<QString> model =
        FeedbackDiagnosticsSupport::modelIdentifier(platform::SystemRoot::current());
    const platform::Bundle& bundle = platform::Bundle::main();
    const platform::UserDefaults& defaults = platform::Platform::shared().userDefaults();

    FeedbackDiagnostics result;
    result.appVersion = AppInfo::version(bundle);
    const QVariant build = bundle.object(QStringLiteral("CFBundleVersion"));
    result.appBuild = build.typeId() == QMetaType::QString ? build.toString() : QStringLiteral("0");
    const auto release = platform::SystemRoot::current().readLine(QStringLiteral("/proc/sys/kernel/osrelease"));
    result.macOS = FeedbackDiagnosticsSupport::systemVersion(release.value_or(QSysInfo::kernelVersion()));
    result.macModel = model;
    result.language = L10n::shared().languageIdentifier();
    result.isBeta = AppInfo::isBeta(bundle, defaults.boolValue(DefaultsKey::simulateBetaUI));
    // The user's beta-updates choice, or the build's own kind while there is none.
    const QVariant betas = defaults.persistentValue(DefaultsKey::includeBetaUpdates);
    const bool includeBetas = betas.typeId() == QMetaType::Bool ? betas.toBool() : result.isBeta;
    result.updateChannel =
        FeedbackDiagnosticsSupport::updateChannel(AppInfo::isDeveloperBuild(bundle), result.isBeta, includeBetas);
    return result;
}

QByteArray FeedbackDiagnostics::toJson() const {
    using namespace FeedbackJson;
    QByteArrayList members{member("appVersion", string(appVersion)), member("appBuild", string(appBuild)),
                           member("macOS", string(macOS))};
    if (macModel)
        members.append(member("macModel", string(*macModel)));
    members.append(member("language", string(language)));
    members.append(member("isBeta", isBeta ? "true" : "false"));
    members.append(member("updateChannel", string(updateChannel)));
    return '{' + members.join(',') + '}';
}

std::optional<FeedbackDiagnostics> FeedbackDiagnostics::fromJson(const QJsonObject& object) {
    const auto text = [&object](const char* key) -> std::optional<QString> {
        const QJsonValue value = object.value(QLatin1String(key));
        return value.isString() ? std::optional(value.toString()) : std::nullopt;
    };
    const auto appVersion = text("appVersion");
    const auto appBuild = text("appBuild");
    const auto macOS = text("macOS");
    const auto language = text("language");
    const auto updateChannel = text("updateChannel");
    const QJsonValue isBeta = object.value(QLatin1String("isBeta"));
    const QJsonValue model = object.value(QLatin1String("macModel"));
    if (!appVersion || !appBuild || !macOS || !language || !updateChannel || !isBeta.isBool() ||
        !(model.isUndefined() || model.isString()))
        return std::nullopt;
    return FeedbackDiagnostics{*appVersion, *appBuild, *macOS,
                               model.isString() ? std::optional(model.toString()) : std::nullopt,
                               *language, isBeta.toBool(), *updateChannel};
}
