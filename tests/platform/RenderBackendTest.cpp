#include "platform/ui/RenderBackend.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::RenderBackendChoice;
using Backend = RenderBackendChoice::Backend;

struct Case {
    const char* name;
    QStringList environment;          // NAME=value
    QStringList renderNodes;          // renderD128=driver
    bool nvidia;
    Backend expected;
    const char* reasonContains;
};

// A /sys tree whose render nodes link to their drivers the way the kernel links them.
void makeTree(const QString& root, const Case& c) {
    for (const QString& node : c.renderNodes) {
        const QString name = node.section(QLatin1Char('='), 0, 0);
        const QString driver = node.section(QLatin1Char('='), 1);
        const QString device = root + QStringLiteral("/sys/class/drm/") + name + QStringLiteral("/device");
        ASSERT_TRUE(QDir().mkpath(device));
        ASSERT_TRUE(QFile::link(QStringLiteral("../../../bus/pci/drivers/") + driver, device + QStringLiteral("/driver")));
    }
    if (c.nvidia) {
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/proc/driver/nvidia")));
        QFile version(root + QStringLiteral("/proc/driver/nvidia/version"));
        ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    }
}

TEST(RenderBackend, SoftwareWhereOpenGLWouldRasterizeOnTheCPUAndEitherCanBeForced) {
    const Case cases[] = {
        {"nothing at all", {}, {}, false, Backend::software, "no GPU driver"},
        {"an Intel GPU", {}, {"renderD128=i915"}, false, Backend::openGL, "renderD128 (i915)"},
        {"only a frame buffer", {}, {"renderD128=simpledrm"}, false, Backend::software, "no GPU driver"},
        {"a frame buffer beside a GPU", {}, {"renderD128=vgem", "renderD129=amdgpu"}, false, Backend::openGL, "amdgpu"},
        {"NVIDIA without a render node", {}, {}, true, Backend::openGL, "NVIDIA"},
        {"Mesa told to draw in software", {"LIBGL_ALWAYS_SOFTWARE=1"}, {"renderD128=i915"}, false, Backend::software, "LIBGL_ALWAYS_SOFTWARE"},
        {"Mesa told not to", {"LIBGL_ALWAYS_SOFTWARE=0"}, {"renderD128=i915"}, false, Backend::openGL, "i915"},
        {"llvmpipe asked for", {"GALLIUM_DRIVER=llvmpipe"}, {"renderD128=virtio_gpu"}, false, Backend::software, "llvmpipe"},
        {"forced to OpenGL", {"QUORVELLE_RENDERER=opengl"}, {}, false, Backend::openGL, "QUORVELLE_RENDERER=opengl"},
        {"forced to software", {"QUORVELLE_RENDERER=Software"}, {"renderD128=i915"}, false, Backend::software, "QUORVELLE_RENDERER=software"},
        {"an unknown force", {"QUORVELLE_RENDERER=vulkan"}, {"renderD128=i915"}, false, Backend::openGL, "neither software nor opengl"},
        {"Qt's own choice", {"QT_QUICK_BACKEND=software"}, {"renderD128=i915"}, false, Backend::qtChoice, "QT_QUICK_BACKEND"},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        makeTree(root.path(), c);
        QProcessEnvironment environment;
        for (const QString& pair : c.environment)
            environment.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        const RenderBackendChoice choice = platform::chooseRenderBackend(environment, platform::SystemRoot(root.path()));
        EXPECT_EQ(choice.backend, c.expected) << c.name;
        EXPECT_TRUE(choice.reason.contains(QLatin1String(c.reasonContains))) << c.name << ": " << choice.reason.toStdString();
    }
}

} // namespace
