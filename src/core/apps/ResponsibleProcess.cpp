#include "core/apps/ResponsibleProcess.h"

#include "platform/Platform.h"
#include "platform/desktop/AppIcons.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <cmath>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcProcesses, "quorvelle.processes")

namespace {

constexpr int cacheCountLimit = 80;

std::mutex g_searchLock;
ResponsibleProcess::OwnerSearch g_ownerSearch;

double screenScale() {
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? std::max(1.0, screen->devicePixelRatio()) : 2.0;
}

// The side in pixels of an icon of `pointSize` points on the main screen.
int pixelSide(double pointSize) { return std::max(16, int(std::ceil(pointSize * screenScale()))); }

// The fields of /proc/<pid>/stat after the process name, which may itself hold blanks.
QList<QByteArray> statFields(const platform::SystemRoot& proc, qint32 pid) {
    const auto stat = proc.read(QStringLiteral("/proc/%1/stat").arg(pid), 4096);
    if (!stat)
        return {};
    const qsizetype close = stat->lastIndexOf(')');
    return close < 0 ? QList<QByteArray>{} : stat->mid(close + 2).trimmed().split(' ');
}

QString trimmedBlanks(QString text) {
    const auto blank = [](QChar c) { return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r'); };
    qsizetype start = 0;
    while (start < text.size() && blank(text.at(start)))
        ++start;
    qsizetype end = text.size();
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

ResponsibleProcess::ResponsibleProcess(platform::RunningApps* running, platform::SystemRoot proc, platform::Bundle bundle,
                                       InstalledApps::Environment apps)
    : m_running(running), m_proc(std::move(proc)), m_bundle(std::move(bundle)), m_apps(std::move(apps)) {
    const qint64 side = pixelSide(32);
    m_costLimit = cacheCountLimit * side * side * 4;
}

ResponsibleProcess& ResponsibleProcess::shared() {
    static ResponsibleProcess process(&platform::Platform::shared().runningApps(), platform::SystemRoot::current(),
                                      platform::Bundle::main(), InstalledApps::Environment::current());
    return process;
}

void ResponsibleProcess::setOwnerSearch(OwnerSearch search) {
    std::lock_guard lock(g_searchLock);
    g_ownerSearch = std::move(search);
}

std::optional<qint32> ResponsibleProcess::nearestAppOwner(qint32 pid, const std::function<bool(qint32)>& isRegularApp,
                                                          const std::function<qint32(qint32)>& parentPid) {
    if (pid < 1)
        return std::nullopt;
    if (isRegularApp(pid))
        return pid;
    qint32 current = pid;
    for (int step = 0; step < ownerSearchDepth; ++step) {
        current = parentPid(current);
        if (current < 2)
            return std::nullopt;
        if (isRegularApp(current))
            return current;
    }
    return std::nullopt;
}

qint32 ResponsibleProcess::parentPid(qint32 pid) const {
    const QList<QByteArray> fields = statFields(m_proc, pid);
    return fields.size() > 1 ? fields.at(1).toInt() : 0;
}

std::optional<QString> ResponsibleProcess::startTime(qint32 pid) const {
    const QList<QByteArray> fields = statFields(m_proc, pid);
    if (fields.size() <= 19 || fields.at(19).isEmpty())
        return std::nullopt;
    return QString::fromLatin1(fields.at(19));
}

std::optional<platform::RunningApps::App> ResponsibleProcess::runningApp(qint32 pid) const {
    if (!m_running)
        return std::nullopt;
    for (const auto& app : m_running->runningApplications())
        if (app.pid == pid)
            return app;
    return std::nullopt;
}

std::optional<platform::RunningApps::App> ResponsibleProcess::regularAppOwner(qint32 pid) const {
    OwnerSearch search;
    {
        std::lock_guard lock(g_searchLock);
        search = g_ownerSearch;
    }
    if (!search || !m_running) {
        qCDebug(lcProcesses) << "no owner search for process" << pid;
        return std::nullopt;
    }
    const QList<platform::RunningApps::App> apps = m_running->runningApplications();
    const auto isApp = [&](qint32 candidate) {
        return std::any_of(apps.cbegin(), apps.cend(), [&](const auto& app) { return app.pid == candidate; });
    };
    // The responsible process is the process itself, so there is no second search from it.
    const auto found = search(owner(pid), isApp, [this](qint32 child) { return parentPid(child); });
    if (!found)
        return std::nullopt;
    for (const auto& app : apps)
        if (app.pid == *found)
            return app;
    return std::nullopt;
}

QString ResponsibleProcess::displayName(qint32 pid, const QString& fallback) const {
    if (const auto app = runningApp(pid)) {
        const auto record = InstalledApps::runningApplication(*app, true, m_apps);
        if (record && !record->name.isEmpty())
            return record->name;
    }
    if (const auto comm = m_proc.readLine(QStringLiteral("/proc/%1/comm").arg(pid)); comm && !comm->isEmpty())
        return *comm;
    const QString exe = QFileInfo(m_proc.path(QStringLiteral("/proc/%1/exe").arg(pid))).symLinkTarget();
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    return trimmedBlanks(fallback);
}

QImage ResponsibleProcess::draw(qint32 pid, int pixels) const {
    const bool self = pid == ::getpid() ||
                      (QCoreApplication::instance() &&
                       QFileInfo(m_proc.path(QStringLiteral("/proc/%1/exe").arg(pid))).symLinkTarget() ==
                           QCoreApplication::applicationFilePath());
    if (self) {
        for (const auto& [name, extension] : {std::pair{"AppIcon", "png"}, std::pair{"BrandMark", "png"},
                                              std::pair{"MenuBarIcon@2x", "png"}, std::pair{"MenuBarIcon", "png"}}) {
            const QString path = m_bundle.pathForResource(QString::fromLatin1(name), QString::fromLatin1(extension));
            const QImage own = path.isEmpty() ? QImage() : platform::AppIcons::image(path, pixels);
            if (!own.isNull())
                return own;
        }
    }
    if (const auto app = runningApp(pid)) {
        const auto record = InstalledApps::runningApplication(*app, true, m_apps);
        const QImage image = record ? platform::AppIcons::image(record->iconName, pixels) : QImage();
        if (!image.isNull())
            return image;
    }
    return platform::AppIcons::genericApplication(pixels);
}

QImage ResponsibleProcess::icon(qint32 pid, double pointSize) {
    const int pixels = pixelSide(pointSize);
    const auto started = startTime(pid);
    // A process that has ended gets the generic icon, which is not worth a place in the cache.
    const QString key = started ? QStringLiteral("%1.%2@%3").arg(pid).arg(*started).arg(int(pointSize)) : QString();
    if (!key.isEmpty()) {
        std::lock_guard lock(m_cacheLock);
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
            if (it->key == key) {
                m_cache.splice(m_cache.begin(), m_cache, it);
                return it->image;
            }
    }
    const QImage image = draw(pid, pixels);
    if (!key.isEmpty())
        store(key, image);
    return image;
}

void ResponsibleProcess::store(const QString& key, const QImage& image) {
    std::lock_guard lock(m_cacheLock);
    m_cache.push_front({key, image});
    m_cacheCost += image.sizeInBytes();
    while (!m_cache.empty() && (m_cache.size() > cacheCountLimit || m_cacheCost > m_costLimit)) {
        m_cacheCost -= m_cache.back().image.sizeInBytes();
        m_cache.pop_back();
    }
}

void ResponsibleProcess::clearIconCache() {
    std::lock_guard lock(m_cacheLock);
    m_cache.clear();
    m_cacheCost = 0;
}
