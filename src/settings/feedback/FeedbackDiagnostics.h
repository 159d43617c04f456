#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <optional>

namespace platform {
class SystemRoot;
}

// The technical details a feedback message may carry when the user asks for them: what the form
// shows is exactly what is sent. Nothing here names the user or the machine: no serial number,
// no machine id, no host name.
struct FeedbackDiagnostics {
    QString appVersion;
    // The bundle's "CFBundleVersion" when it is a text, else "0".
    QString appBuild;
    // The operating system's version as major.minor.patch: here the Linux kernel's. The wire name
    // "macOS" is the endpoint's and stays.
    QString macOS;
    // The hardware model's name, when the firmware tells one.
    std::optional<QString> macModel;
    // The interface language's identifier ("en-US").
    QString language;
    bool isBeta = false;
    // "developer", "beta", "beta-opt-in" or "stable".
    QString updateChannel;

    bool operator==(const FeedbackDiagnostics&) const = default;

    // The running application and machine. The model is read once per process.
    static FeedbackDiagnostics current();

    // Compact JSON, members in declaration order; "macModel" is left out when absent.
    QByteArray toJson() const;
    // Every member is required but "macModel"; nothing when one is missing or of the wrong type.
    static std::optional<FeedbackDiagnostics> fromJson(const QJsonObject& object);
};

namespace FeedbackDiagnosticsSupport {

// Tested in this order: a developer build reports "developer" even when it is a beta.
QString updateChannel(bool isDeveloperBuild, bool isBeta, bool includeBetaUpdates);
// "6.1.0-18-amd64" reads 6.1.0; missing numbers count 0 ("6.8" reads 6.8.0).
QString systemVersion(const QString& kernelRelease);
// The firmware's product name (DMI), trimmed; nothing when it is missing or blank.
std::optional<QString> modelIdentifier(const platform::SystemRoot& root);

} // namespace FeedbackDiagnosticsSupport
