#include "platform/ui/RenderBackend.h"

#include "platform/core/Log.h"

#include <QtCore/QFileInfo>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

namespace platform {

namespace {

using Backend = RenderBackendChoice::Backend;

// Kernel display drivers that only scan out a frame buffer: with them, Mesa rasterizes on the CPU.
bool drawsInSoftware(const QString& driver) {
    static const QStringList frameBufferOnly = {
        QStringLiteral("simpledrm"), QStringLiteral("simplefb"),    QStringLiteral("efifb"),
        QStringLiteral("vgem"),      QStringLiteral("vkms"),        QStringLiteral("bochs-drm"),
        QStringLiteral("bochs"),     QStringLiteral("cirrus"),      QStringLiteral("cirrus-qemu"),
        QStringLiteral("udl"),       QStringLiteral("ast"),         QStringLiteral("mgag200"),
        QStringLiteral("hyperv_drm"), QStringLiteral("gm12u320"),   QStringLiteral("gud"),
    };
    return frameBufferOnly.contains(driver);
}

bool isSet(const QProcessEnvironment& environment, const QString& name) {
    const QString value = environment.value(name).trimmed();
    return !value.isEmpty() && value != QLatin1String("0") && value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

} // namespace

RenderBackendChoice chooseRenderBackend(const QProcessEnvironment& environment, const SystemRoot& root) {
    const QString forced = environment.value(QStringLiteral("QUORVELLE_RENDERER")).trimmed().toLower();
    if (forced == QLatin1String("software"))
        return {Backend::software, QStringLiteral("QUORVELLE_RENDERER=software")};
    if (forced == QLatin1String("opengl"))
        return {Backend::openGL, QStringLiteral("QUORVELLE_RENDERER=opengl")};
    QString ignored;
    if (!forced.isEmpty())
        ignored = QStringLiteral(" (QUORVELLE_RENDERER=%1 is neither software nor opengl)").arg(forced);

    for (const char* name : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"}) {
        const QString key = QString::fromLatin1(name);
        if (!environment.value(key).isEmpty())
            return {Backend::qtChoice, QStringLiteral("%1=%2 is set").arg(key, environment.value(key)) + ignored};
    }
    if (isSet(environment, QStringLiteral("LIBGL_ALWAYS_SOFTWARE")))
        return {Backend::software, QStringLiteral("LIBGL_ALWAYS_SOFTWARE is set") + ignored};
    const QString gallium = environment.value(QStringLiteral("GALLIUM_DRIVER"));
    if (gallium == QLatin1String("llvmpipe") || gallium == QLatin1String("softpipe") || gallium == QLatin1String("swr"))
        return {Backend::software, QStringLiteral("GALLIUM_DRIVER=%1").arg(gallium) + ignored};

    // The proprietary NVIDIA driver may come without a render node.
    if (root.exists(QStringLiteral("/proc/driver/nvidia/version")))
        return {Backend::openGL, QStringLiteral("the NVIDIA driver is loaded") + ignored};
    for (const QString& node : root.list(QStringLiteral("/sys/class/drm"))) {
        if (!node.startsWith(QLatin1String("renderD")))
            continue;
        const QString driver =
            QFileInfo(QFileInfo(root.path(QStringLiteral("/sys/class/drm/%1/device/driver").arg(node))).symLinkTarget())
                .fileName();
        if (!driver.isEmpty() && !drawsInSoftware(driver))
            return {Backend::openGL, QStringLiteral("render node %1 (%2)").arg(node, driver) + ignored};
    }
    return {Backend::software, QStringLiteral("no GPU driver: OpenGL would rasterize on the CPU") + ignored};
}

void applyRenderBackend(const RenderBackendChoice& choice) {
    const char* name = "Qt's own choice";
    switch (choice.backend) {
    case Backend::software:
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        name = "the software renderer";
        break;
    case Backend::openGL:
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        name = "OpenGL";
        break;
    case Backend::qtChoice:
        break;
    }
    qCInfo(lcPlatform).noquote() << "views draw with" << name << "because" << choice.reason;
}

} // namespace platform
