#include "panel/PanelModule.h"

#include "core/features/AppLifecycle.h"
#include "panel/PanelLayout.h"

void PanelModule::attach(AppLifecycle& lifecycle) {
    lifecycle.at(LaunchStep::resetCollapsedPanelSections,
                 [this] { PanelLayout::resetCollapsedSectionsOnce(m_defaults, PanelLayout::collapsedResetRelease); });
}
