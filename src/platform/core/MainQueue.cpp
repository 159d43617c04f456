#include "platform/core/MainQueue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>

namespace platform::MainQueue {

void post(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return; // no event loop exists (command-line modes); nothing could ever run it
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

bool isMainThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void runOrPost(std::function<void()> fn) {
    if (isMainThread())
        fn();
    else
        post(std::move(fn));
}

} // namespace platform::MainQueue
