#pragma once

#include <QtCore/QString>

namespace platform {
class UserDefaults;
}

// Settings reads the panel's own sections share. Pure apart from reading the settings.
namespace PanelContentSupport {

// A row's visibility setting: its Bool when stored or registered, else shown.
bool isShown(const platform::UserDefaults& defaults, const QString& visibilityKey);

} // namespace PanelContentSupport
