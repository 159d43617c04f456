#include "core/apps/InstalledApps.h"

#include "core/apps/MouseAppExceptionSupport.h"
#include "platform/Platform.h"
#include "platform/desktop/AppIcons.h"
#include "platform/desktop/DesktopEntry.h"

#include <QtCore/QCollator>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QStandardPaths>
#include <algorithm>
#include <unistd.h>

namespace InstalledApps {

namespace {

constexpr qint64 largestEntry = 1 << 20;
const QString entrySuffix = QStringLiteral(".desktop");

using Keys = QMap<QString, QString>;

// The localized forms of a key for a locale, most specific first: lang_COUNTRY@MODIFIER,
// lang_COUNTRY, lang@MODIFIER, lang.
QStringList localizedKeys(const QString& key, const QString& locale) {
    QString name = locale.section(QLatin1Char('.'), 0, 0);
    QString modifier;
    const qsizetype at = locale.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        modifier = locale.mid(at + 1);
        name = locale.left(at).section(QLatin1Char('.'), 0, 0);
    }
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    QStringList forms;
    if (name.contains(QLatin1Char('_'))) {
        if (!modifier.isEmpty())
            forms << name + QLatin1Char('@') + modifier;
        forms << name;
    }
    if (!modifier.isEmpty())
        forms << language + QLatin1Char('@') + modifier;
    if (!language.isEmpty())
        forms << language;
    QStringList keys;
    for (const QString& form : std::as_const(forms))
        keys << key + QLatin1Char('[') + form + QLatin1Char(']');
    return keys;
}

// The keys of an entry the catalogue reads, the name in the locale's forms.
QList<QByteArray> usedKeys(const QString& locale) {
    QList<QByteArray> keys{"Type", "Name", "Hidden", "NoDisplay", "TryExec", "Icon"};
    for (const QString& key : localizedKeys(QStringLiteral("Name"), locale))
        keys << key.toUtf8();
    return keys;
}

std::optional<Keys> readEntry(const QString& path, const QList<QByteArray>& keys) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return platform::DesktopEntry::mainGroup(file.read(largestEntry), keys);
}

std::optional<Keys> readEntry(const QString& path, const Environment& environment) {
    return readEntry(path, usedKeys(environment.locale));
}

QString value(const Keys& keys, const QString& key) { return platform::DesktopEntry::unescapeValue(keys.value(key)); }
bool isTrue(const Keys& keys, const QString& key) { return keys.value(key).trimmed() == QLatin1String("true"); }

// The value of `key` in the most specific form the locale has, else the plain key.
QString localized(const Keys& keys, const QString& key, const QString& locale) {
    for (const QString& form : localizedKeys(key, locale)) {
        const auto it = keys.constFind(form);
        if (it != keys.constEnd() && !it->isEmpty())
            return platform::DesktopEntry::unescapeValue(*it);
    }
    return value(keys, key);
}

QString cleaned(const QString& path) { return QDir::cleanPath(path); }

// Symbolic links resolved where the path exists, else only cleaned.
QString resolved(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? cleaned(path) : canonical;
}

bool isWithin(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

QString idOfEntryName(const QString& relative) {
    QString id = relative;
    id.replace(QLatin1Char('/'), QLatin1Char('-'));
    id.chop(entrySuffix.size());
    return id;
}

// The entry's own display name, or its id when it has none.
QString entryName(const Keys& keys, const QString& path, const Environment& environment) {
    const QString name = localized(keys, QStringLiteral("Name"), environment.locale).trimmed();
    return name.isEmpty() ? idOfEntryName(fileName(path)) : name;
}

// The system's application folders, as written and with links resolved.
class SystemFolders {
public:
    explicit SystemFolders(const Environment& environment) {
        for (const Environment::Folder& folder : environment.folders)
            if (folder.system)
                m_roots << cleaned(folder.path) << resolved(folder.path);
        m_roots.removeDuplicates();
    }
    // `path` with its links resolved.
    bool contain(const QString& path) const {
        return std::any_of(m_roots.cbegin(), m_roots.cend(), [&](const QString& root) { return isWithin(path, root); });
    }

private:
    QStringList m_roots;
};

// Whether the entry stands for an application the user can start.
class Usable {
public:
    bool operator()(const Keys& keys) {
        if (isTrue(keys, QStringLiteral("Hidden")) || isTrue(keys, QStringLiteral("NoDisplay")))
            return false;
        if (keys.value(QStringLiteral("Type")) != QLatin1String("Application"))
            return false;
        const QString tryExec = value(keys, QStringLiteral("TryExec"));
        return tryExec.isEmpty() || found(tryExec);
    }

private:
    bool found(const QString& program) {
        if (QDir::isAbsolutePath(program))
            return ::access(QFile::encodeName(program).constData(), X_OK) == 0;
        auto it = m_found.constFind(program);
        if (it == m_found.constEnd())
            it = m_found.insert(program, !QStandardPaths::findExecutable(program).isEmpty());
        return *it;
    }

    QHash<QString, bool> m_found;
};

// `key` is the entry's path with its links resolved.
InstalledApp entryRecord(const QString& path, const QString& key, const Keys& keys, const QString& id,
                         const Environment& environment, const SystemFolders& system) {
    InstalledApp app;
    app.id = cleaned(path);
    app.name = entryName(keys, path, environment);
    app.bundleID = id;
    app.url = QUrl::fromLocalFile(path);
    app.isSystem = system.contain(key);
    app.iconName = value(keys, QStringLiteral("Icon")).trimmed();
    return app;
}

QCollator collator(const Environment& environment) {
    QCollator collator{QLocale(environment.locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0))};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

struct EntryFile {
    QString path;
    bool isLink = false;
};

// The entry files of one folder, sub-folders included (links to folders are not followed), in a
// fixed order.
QList<EntryFile> entryFiles(const QString& folder) {
    QList<EntryFile> files;
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.append({path, it.fileInfo().isSymLink()});
    }
    std::sort(files.begin(), files.end(), [](const EntryFile& a, const EntryFile& b) { return a.path < b.path; });
    return files;
}

// The entry file of an id in one folder; ids with "-" may name a file in a sub-folder.
std::optional<QString> entryIn(const QString& folder, const QString& id) {
    const QString direct = folder + QLatin1Char('/') + id + entrySuffix;
    if (QFileInfo(direct).isFile())
        return direct;
    for (qsizetype dash = id.indexOf(QLatin1Char('-')); dash > 0; dash = id.indexOf(QLatin1Char('-'), dash + 1)) {
        QString nested = id;
        nested[dash] = QLatin1Char('/');
        const QString candidate = folder + QLatin1Char('/') + nested + entrySuffix;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return std::nullopt;
}

QString messagesLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty() && value != QLatin1String("C") && value != QLatin1String("POSIX"))
            return value;
    }
    return QLocale::system().name();
}

} // namespace

Environment Environment::current() {
    Environment environment;
    environment.home = QDir::homePath();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = environment.home + QStringLiteral("/.local/share");
    QStringList dataDirs;
    for (const QString& dir : qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir))
            dataDirs << dir;
    if (dataDirs.isEmpty())
        dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};

    const auto add = [&](const QString& share, bool system) {
        const QString folder = cleaned(share + QStringLiteral("/applications"));
        for (const Folder& known : std::as_const(environment.folders))
            if (known.path == folder)
                return;
        environment.folders.append({folder, system});
    };
    add(dataHome, false);
    for (const QString& dir : std::as_const(dataDirs)) {
        const QString path = cleaned(dir);
        add(path, path.startsWith(QLatin1String("/usr/")) && !path.startsWith(QLatin1String("/usr/local/")));
    }
    add(environment.home + QStringLiteral("/.local/share/flatpak/exports/share"), false);
    add(QStringLiteral("/var/lib/flatpak/exports/share"), false);

    environment.locale = messagesLocale();
    environment.running = &platform::Platform::shared().runningApps();
    environment.proc = platform::SystemRoot::current();
    return environment;
}

QList<InstalledApp> installedApplications(bool includeSystemApplications, const QStringList& spotlightPaths,
                                          const Environment& environment) {
    QList<InstalledApp> apps;
    QSet<QString> seenIds;
    QSet<QString> seenKeys;
    Usable usable;
    const SystemFolders system(environment);
    const QList<QByteArray> keysUsed = usedKeys(environment.locale);
    for (const Environment::Folder& folder : environment.folders) {
        const QString root = cleaned(folder.path);
        // Only the folder's own path and linked entries need resolving: the rest lie in real
        // folders below it.
        const QString realRoot = resolved(root);
        for (const auto& [path, isLink] : entryFiles(root)) {
            const QString id = idOfEntryName(path.mid(root.size() + 1));
            // The first folder that has an id decides about it, also when it hides the entry.
            if (seenIds.contains(id))
                continue;
            seenIds.insert(id);
            const auto keys = readEntry(path, keysUsed);
            if (!keys || !usable(*keys))
                continue;
            const QString key = isLink ? resolved(path) : realRoot + path.mid(root.size());
            if ((!includeSystemApplications && system.contain(key)) || seenKeys.contains(key))
                continue;
            seenKeys.insert(key);
            apps.append(entryRecord(path, key, *keys, id, environment, system));
        }
    }
    for (const QString& path : applicationScanPaths({}, spotlightPaths, environment.home, environment)) {
        const QString key = cleaned(path);
        if (seenKeys.contains(key) || !QFileInfo::exists(path))
            continue;
        const auto keys = readEntry(path, keysUsed);
        if (!keys || !usable(*keys))
            continue;
        seenKeys.insert(key);
        apps.append(entryRecord(path, resolved(path), *keys, idOfEntryName(fileName(path)), environment, system));
    }
    const QCollator order = collator(environment);
    std::stable_sort(apps.begin(), apps.end(), [&](const InstalledApp& a, const InstalledApp& b) { return order.compare(a.name, b.name) < 0; });
    return apps;
}

QList<InstalledApp> installedBundleApplications(const QSet<QString>& excluding, bool includeRunning, bool acceptsExecutables,
                                                const Environment& environment) {
    QList<InstalledApp> apps = installedApplications(true, {}, environment);
    if (includeRunning && environment.running) {
        for (const auto& running : environment.running->runningApplications())
            if (auto app = runningApplication(running, acceptsExecutables, environment))
                apps.append(*app);
    }
    return deduplicatedAndFiltered(apps, excluding, environment);
}

QStringList applicationScanPaths(const QStringList& folderPaths, const QStringList& spotlightPaths, const QString& homeDirectory,
                                 const Environment& environment) {
    QString homePrefix = resolved(homeDirectory);
    if (!homePrefix.endsWith(QLatin1Char('/')))
        homePrefix += QLatin1Char('/');
    QStringList result;
    const SystemFolders system(environment);
    const auto consider = [&](const QString& original, bool fromSearch) {
        const QString path = resolved(original);
        if (!path.endsWith(entrySuffix, Qt::CaseInsensitive) || system.contain(path))
            return;
        const QStringList components = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < components.size(); ++i)
            if (components.at(i).endsWith(entrySuffix, Qt::CaseInsensitive))
                return;
        if (fromSearch) {
            // Search hits count only close to the home folder, outside its hidden folders.
            if (!path.startsWith(homePrefix))
                return;
            const QStringList below = path.mid(homePrefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
            if (below.isEmpty() || below.size() > 3 || below.first().toLower() == QLatin1String("library"))
                return;
            for (qsizetype i = 0; i + 1 < below.size(); ++i)
                if (below.at(i).startsWith(QLatin1Char('.')))
                    return;
        }
        if (!result.contains(path))
            result << path;
    };
    for (const QString& path : folderPaths)
        consider(path, false);
    for (const QString& path : spotlightPaths)
        consider(path, true);
    return result;
}

std::optional<InstalledApp> runningApplication(const platform::RunningApps::App& app, bool acceptsExecutables,
                                               const Environment& environment) {
    // The id the program gives, else the window class as desktops match it.
    std::optional<QString> bundleID;
    std::optional<QString> entry;
    QStringList candidates{app.applicationId, app.windowClass, app.windowClass.toLower(), app.windowInstance,
                           app.windowInstance.toLower()};
    candidates.removeAll(QString());
    candidates.removeDuplicates();
    for (const QString& candidate : std::as_const(candidates)) {
        if ((entry = url(candidate, environment))) {
            bundleID = candidate;
            break;
        }
    }
    if (!bundleID && !app.applicationId.isEmpty())
        bundleID = app.applicationId;

    const QString exeLink = environment.proc.path(QStringLiteral("/proc/%1/exe").arg(app.pid));
    const QString exe = QFileInfo(exeLink).symLinkTarget();
    std::optional<QString> name;
    if (!entry) {
        if (!app.windowClass.isEmpty())
            name = app.windowClass;
        else if (const auto comm = environment.proc.readLine(QStringLiteral("/proc/%1/comm").arg(app.pid)))
            name = *comm;
    }
    return runningApplication(true, bundleID, entry, exe.isEmpty() ? std::nullopt : std::optional<QString>(exe), name,
                              acceptsExecutables, environment);
}

std::optional<InstalledApp> runningApplication(bool regular, const std::optional<QString>& bundleID,
                                               const std::optional<QString>& entryPath,
                                               const std::optional<QString>& executablePath,
                                               const std::optional<QString>& localizedName, bool acceptsExecutables,
                                               const Environment& environment) {
    if (!regular || (bundleID && bundleID->isEmpty()))
        return std::nullopt;
    const bool hasName = localizedName && !localizedName->isEmpty();
    if (bundleID && entryPath && entryPath->endsWith(entrySuffix, Qt::CaseInsensitive)) {
        const Keys keys = readEntry(*entryPath, environment).value_or(Keys{});
        InstalledApp app = entryRecord(*entryPath, resolved(*entryPath), keys, *bundleID, environment, SystemFolders(environment));
        if (hasName)
            app.name = *localizedName;
        return app;
    }
    if (!acceptsExecutables || !executablePath)
        return std::nullopt;
    const auto identity = MouseAppExceptionSupport::identity(bundleID, [&] { return executablePath; });
    if (!identity)
        return std::nullopt;
    InstalledApp app;
    const bool isPath = MouseAppExceptionSupport::isExecutablePathIdentity(*identity);
    const QString path = isPath ? *identity : *executablePath;
    app.url = QUrl::fromLocalFile(path);
    if (!isPath)
        app.bundleID = *identity;
    app.id = *identity;
    app.explicitIdentity = *identity;
    app.name = hasName ? *localizedName : fileName(path);
    app.isSystem = isSystemApplication(path, environment);
    return app;
}

QList<InstalledApp> deduplicatedAndFiltered(const QList<InstalledApp>& apps, const QSet<QString>& excluding,
                                            const Environment& environment) {
    QList<InstalledApp> kept;
    QSet<QString> seen;
    for (const InstalledApp& app : apps) {
        const auto identity = app.identity();
        if (!identity || excluding.contains(*identity) || seen.contains(*identity))
            continue;
        seen.insert(*identity);
        kept.append(app);
    }
    const QCollator order = collator(environment);
    std::stable_sort(kept.begin(), kept.end(), [&](const InstalledApp& a, const InstalledApp& b) {
        const int byName = order.compare(a.name, b.name);
        if (byName != 0)
            return byName < 0;
        return a.identity().value_or(QString()) < b.identity().value_or(QString());
    });
    return kept;
}

bool isSystemApplication(const QString& path, const Environment& environment) {
    return SystemFolders(environment).contain(resolved(path));
}

bool isInApplicationsFolder(const QString& path, const Environment& environment) {
    const QString folderOfPath = resolved(QFileInfo(cleaned(path)).path());
    for (const Environment::Folder& folder : environment.folders)
        if (!folder.system && isWithin(folderOfPath, resolved(folder.path)))
            return true;
    return false;
}

std::optional<QString> url(const QString& bundleID, const Environment& environment) {
    if (bundleID.isEmpty() || bundleID.contains(QLatin1Char('/')))
        return std::nullopt;
    for (const Environment::Folder& folder : environment.folders) {
        const auto path = entryIn(cleaned(folder.path), bundleID);
        if (!path)
            continue;
        // A hiding entry deletes the id for every folder after it.
        const auto keys = readEntry(*path, environment);
        if (!keys || isTrue(*keys, QStringLiteral("Hidden")))
            return std::nullopt;
        return path;
    }
    return std::nullopt;
}

QString name(const QString& identity, const Environment& environment) {
    if (MouseAppExceptionSupport::isExecutablePathIdentity(identity))
        return fileName(identity);
    const auto path = url(identity, environment);
    if (!path)
        return identity;
    const auto keys = readEntry(*path, environment);
    return keys ? entryName(*keys, *path, environment) : identity;
}

QImage icon(const QString& identity, int pixelSize, const Environment& environment) {
    if (!MouseAppExceptionSupport::isExecutablePathIdentity(identity)) {
        if (const auto path = url(identity, environment)) {
            const auto keys = readEntry(*path, environment);
            const QImage image = keys ? platform::AppIcons::image(value(*keys, QStringLiteral("Icon")).trimmed(), pixelSize) : QImage();
            if (!image.isNull())
                return image;
        }
    }
    return platform::AppIcons::genericApplication(pixelSize);
}

std::optional<QString> location(const QString& identity, const Environment& environment) {
    if (!MouseAppExceptionSupport::isExecutablePathIdentity(identity))
        return std::nullopt;
    const QString folder = QFileInfo(identity).path();
    const QString home = cleaned(environment.home);
    if (folder == home)
        return QStringLiteral("~");
    if (folder.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + folder.mid(home.size());
    return folder;
}

} // namespace InstalledApps
