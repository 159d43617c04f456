#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>

// The pure parts of the passwordless sleep rule: the rule line, the reading of the power tool's
// report, and the administrator commands that install and remove the rule file.
namespace SudoersSupport {

// "#<uid> ALL=(root) NOPASSWD: /usr/bin/pmset disablesleep 1, /usr/bin/pmset disablesleep 0": the
// user is named by number, so no user name ever enters the rule.
QString clamshellRule(std::uint32_t uid);

// Whether the power tool's report says sleep is disabled ("SleepDisabled", blanks, "1").
bool sleepDisabled(const QString& pmsetOutput);

// The administrator command that installs `rule` at `rulePath`: written to a temporary file
// beside it (a dotted name the sudoers include skips), made 0440, checked with `visudo -c -f`, and
// only then renamed over the rule; the legacy files go once the rule is in place. A failing step
// removes the temporary file and leaves any existing rule as it was. The folder is created 0755
// when missing and never changed when present. Every value reaches the fixed script as an
// argument of its own.
QStringList installCommand(const QString& rulePath, const QString& rule, const QStringList& legacyPaths,
                           const QString& visudo = QStringLiteral("/usr/sbin/visudo"));

// The administrator command that removes the rule file and the legacy files.
QStringList removeCommand(const QString& rulePath, const QStringList& legacyPaths);

} // namespace SudoersSupport
