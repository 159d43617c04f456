#pragma once

#include "platform/core/SystemRoot.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>

namespace platform {

// How Qt Quick draws the application's views. Where OpenGL would only be a software rasterizer
// (no GPU, a virtual machine, many remote desktops), Qt Quick's own software renderer draws the
// same views with a fraction of the memory and threads; where a GPU driver is present, OpenGL.
struct RenderBackendChoice {
    enum class Backend { openGL, software, qtChoice };
    Backend backend = Backend::openGL;
    QString reason; // for the log
};

// Decided once before the first window: QUORVELLE_RENDERER ("software" or "opengl") forces either;
// Qt's own QT_QUICK_BACKEND or QSG_RHI_BACKEND leave the choice to Qt; Mesa told to rasterize in
// software, or no render node of a driver that draws in hardware, give the software renderer.
RenderBackendChoice chooseRenderBackend(const QProcessEnvironment& environment, const SystemRoot& root);

// Applies the choice to Qt Quick and logs it; before any window is made.
void applyRenderBackend(const RenderBackendChoice& choice);

} // namespace platform
