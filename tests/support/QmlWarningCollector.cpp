#include "QmlWarningCollector.h"

#include <QtCore/QMutex>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>

namespace testsupport {

namespace {
QMutex g_mutex;
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;
int g_active = 0;

// The offscreen platform cannot fade a window (whether a fade starts before a test ends is timing)
// nor pass a fixed size on to a window manager; both work on a real display.
bool isOffscreenLimitation(const QString& message) {
    return message == QLatin1String("This plugin does not support setting window opacity")
        || message == QLatin1String("This plugin does not support propagateSizeHints()");
}

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !isOffscreenLimitation(message)) {
        QMutexLocker lock(&g_mutex);
        g_warnings.append(message);
    }
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

QmlWarningCollector::QmlWarningCollector(QQmlEngine& engine) {
    {
        QMutexLocker lock(&g_mutex);
        if (g_active++ == 0) {
            g_warnings.clear();
            g_previous = qInstallMessageHandler(collect);
        }
    }
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError>& errors) {
        QMutexLocker lock(&g_mutex);
        for (const QQmlError& e : errors)
            g_warnings.append(e.toString());
    });
}

QmlWarningCollector::~QmlWarningCollector() {
    QMutexLocker lock(&g_mutex);
    if (--g_active == 0)
        qInstallMessageHandler(g_previous);
}

QStringList QmlWarningCollector::warnings() const {
    QMutexLocker lock(&g_mutex);
    return g_warnings;
}

} // namespace testsupport
