#pragma once

#include <QtCore/QStringList>

class QQmlEngine;

namespace testsupport {

// Collects every QML warning of an engine, and every warning Qt logs meanwhile, so that a view
// test can fail on any of them.
class QmlWarningCollector {
public:
    explicit QmlWarningCollector(QQmlEngine& engine);
    ~QmlWarningCollector();
    QmlWarningCollector(const QmlWarningCollector&) = delete;
    QmlWarningCollector& operator=(const QmlWarningCollector&) = delete;

    QStringList warnings() const;
};

} // namespace testsupport
