#pragma once

#include <QtQuick/QQuickImageProvider>

// The icons of the process list, "image://quorvelle-process-icons/<pid>": the process's
// application icon, else the generic program icon. Main thread (the icon cache is).
class ProcessIconProvider final : public QQuickImageProvider {
public:
    static constexpr const char* providerId = "quorvelle-process-icons";

    ProcessIconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // Adds the provider to `engine` once.
    static void install(QQmlEngine& engine);
};
