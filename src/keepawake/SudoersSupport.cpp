#include "keepawake/SudoersSupport.h"

#include <QtCore/QRegularExpression>

namespace SudoersSupport {

QString clamshellRule(std::uint32_t uid) {
    return QLatin1Char('#') + QString::number(uid) +
           QStringLiteral(" ALL=(root) NOPASSWD: /usr/bin/pmset disablesleep 1, /usr/bin/pmset disablesleep 0");
}

bool sleepDisabled(const QString& pmsetOutput) {
    static const QRegularExpression disabled(QStringLiteral("SleepDisabled\\s+1"));
    return disabled.match(pmsetOutput).hasMatch();
}

QStringList installCommand(const QString& rulePath, const QString& rule, const QStringList& legacyPaths, const QString& visudo) {
    static const QString script = QStringLiteral(
        "rule_path=$1; rule=$2; visudo=$3; shift 3\n"
        "dir=${rule_path%/*}\n"
        "mkdir -p -m 0755 \"$dir\" || exit 1\n"
        "tmp=$(mktemp \"$dir/.quorvelle-rule.XXXXXX\") || exit 1\n"
        "if printf '%s\\n' \"$rule\" > \"$tmp\" && chmod 0440 \"$tmp\" && \"$visudo\" -c -f \"$tmp\" >/dev/null 2>&1 &&\n"
        "   mv -f \"$tmp\" \"$rule_path\"; then\n"
        "    rm -f -- \"$@\"\n"
        "    exit 0\n"
        "fi\n"
        "rm -f -- \"$tmp\"\n"
        "exit 1\n");
    return QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"), script, QStringLiteral("quorvelle-sudoers"),
                       rulePath, rule, visudo} +
           legacyPaths;
}

QStringList removeCommand(const QString& rulePath, const QStringList& legacyPaths) {
    return QStringList{QStringLiteral("/bin/rm"), QStringLiteral("-f"), QStringLiteral("--"), rulePath} + legacyPaths;
}

} // namespace SudoersSupport
