#include "panelcontent/PanelContentSupport.h"

#include "platform/settings/UserDefaults.h"

namespace PanelContentSupport {

bool isShown(const platform::UserDefaults& defaults, const QString& visibilityKey) {
    const QVariant value = defaults.object(visibilityKey);
    return value.typeId() == QMetaType::Bool ? value.toBool() : true;
}

} // namespace PanelContentSupport
