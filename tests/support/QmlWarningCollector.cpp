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

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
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
