#pragma once

#include "core/features/AppModule.h"

namespace platform {
class UserDefaults;
}

// The menu panel in the application's life: every section opens expanded once per release.
class PanelModule final : public AppModule {
public:
    explicit PanelModule(platform::UserDefaults& defaults) : m_defaults(defaults) {}

    void attach(AppLifecycle& lifecycle) override;

private:
    platform::UserDefaults& m_defaults;
};
