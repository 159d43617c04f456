#include "platform/desktop/LinuxAutostart.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"
#include "platform/core/PrivateFolder.h"
#include "platform/core/RegularFile.h"
#include "platform/desktop/DesktopEntry.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>

namespace platform {

LinuxAutostart::LinuxAutostart(QString bundleIdentifier, QString applicationName, QString executablePath,
                               QString folder)
    : m_bundleIdentifier(std::move(bundleIdentifier)), m_applicationName(std::move(applicationName)),
      m_executablePath(std::move(executablePath)), m_folder(std::move(folder)) {}

QString LinuxAutostart::entryPath() const {
    const QString folder = m_folder.isEmpty() ? Paths::configHome() + QStringLiteral("/autostart") : m_folder;
    return folder + QLatin1Char('/') + m_bundleIdentifier + QStringLiteral(".desktop");
}

bool LinuxAutostart::startsOurProgram(const QString& program) const {
    if (program == m_executablePath)
        return true;
    const QString canonical = QFileInfo(program).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(m_executablePath).canonicalFilePath();
}

Autostart::ItemStatus LinuxAutostart::status() const {
    if (m_bundleIdentifier.isEmpty())
        return ItemStatus::NotRegistered;
    // A pipe or device put there must not hang the caller, nor a huge file be read whole.
    const auto file = RegularFile::read(entryPath(), maximumEntrySize);
    if (!file)
        return ItemStatus::NotRegistered;
    const auto group = DesktopEntry::mainGroup(file.value().bytes);
    if (!group)
        return ItemStatus::NotRegistered;
    if (group->value(QStringLiteral("Hidden")) == QLatin1String("true") ||
        group->value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false"))
        return ItemStatus::RequiresApproval;
    const auto arguments = DesktopEntry::execArguments(group->value(QStringLiteral("Exec")));
    if (!arguments || arguments->isEmpty() || !startsOurProgram(arguments->first()))
        return ItemStatus::NotRegistered;
    return ItemStatus::Enabled;
}

Status<Autostart::Error> LinuxAutostart::registerApplication() {
    if (m_bundleIdentifier.isEmpty())
        return Error{QStringLiteral("The application has no identifier to name its autostart entry.")};
    if (status() == ItemStatus::RequiresApproval)
        return {};
    if (!QFileInfo(m_executablePath).isAbsolute())
        return Error{QStringLiteral("The program's path is not absolute: %1").arg(m_executablePath)};
    const auto exec = DesktopEntry::quotedExecArgument(m_executablePath);
    if (!exec)
        return Error{QStringLiteral("The program's path cannot be written into an autostart entry: %1")
                         .arg(m_executablePath)};
    const QString name = m_applicationName.isEmpty() ? m_bundleIdentifier : m_applicationName;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(DesktopEntry::escapeValue(name), *exec);

    const QString path = entryPath();
    const QString folder = QFileInfo(path).absolutePath();
    // Missing folders are made 0700, as the base-directory rules ask.
    if (const Status<QString> made = PrivateFolder::makePath(folder); !made)
        return Error{QStringLiteral("The autostart folder cannot be created: %1").arg(made.error())};
    const auto written = AtomicFile::write(path, text.toUtf8(), 0644);
    if (!written)
        return Error{QStringLiteral("The autostart entry %1 cannot be written: %2")
                         .arg(path, AtomicFile::describe(written.error()))};
    return {};
}

Status<Autostart::Error> LinuxAutostart::unregisterApplication() {
    if (m_bundleIdentifier.isEmpty())
        return {};
    QFile file(entryPath());
    if (!file.exists() || file.remove())
        return {};
    return Error{
        QStringLiteral("The autostart entry %1 cannot be removed: %2").arg(file.fileName(), file.errorString())};
}

bool LinuxAutostart::locationIsUnstable() const {
    // A program that is not there cannot be started at the next login either.
    const QString resolved = QFileInfo(m_executablePath).canonicalFilePath();
    return resolved.isEmpty() || isUnstableLocation(resolved);
}

bool LinuxAutostart::isUnstableLocation(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return true;
    const QStringList components = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::any_of(components.begin(), components.end(),
                       [](const QString& component) { return component.startsWith(QLatin1String(".mount_")); });
}

} // namespace platform
