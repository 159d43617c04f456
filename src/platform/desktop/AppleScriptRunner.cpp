#include "platform/desktop/AppleScriptRunner.h"

namespace platform {

std::pair<bool, QString> AppleScriptRunner::run(const QString& source) {
    const Outcome outcome = runDetailed(source);
    return {outcome.ok, outcome.ok ? outcome.output : outcome.message};
}

QString AppleScriptRunner::literal(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace platform
