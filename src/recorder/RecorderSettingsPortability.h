#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QVariantMap>
#include <optional>

// The recorder's saved looks in a settings backup: their image overlays are files of this machine,
// so they never leave it, and an import keeps this machine's images for the looks it restores.
namespace RecorderSettingsPortability {

// Registers the rule with the settings backup (once; later calls change nothing).
void registerRule();

// Drops the images of every saved look (an unreadable list goes entirely).
void makePortable(QVariantMap& settings);

// The restored looks, each look without images taking the images of this machine's look with the
// same id. `restored` unchanged when either list does not decode.
QByteArray preservingLocalPresetImages(const QByteArray& restored, const std::optional<QByteArray>& local);

} // namespace RecorderSettingsPortability
