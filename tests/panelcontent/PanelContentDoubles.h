#pragma once

// The recording doubles of the panel's sections' view models: settings with every default
// registered, the permissions as the test sets them, and a log of what the sections asked of the
// rest of the application, in order.

#include "TestEnvironment.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "panel/PanelInteractionState.h"
#include "panelcontent/PanelContentSources.h"
#include "panelcontent/PanelPermissions.h"
#include "platform/core/SimClock.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <initializer_list>
#include <ostream>

inline void PrintTo(const QStringList& list, std::ostream* out) { *out << list.join(", ").toStdString(); }

namespace {

struct Doubles {
    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    PanelInteractionState interaction;
    PanelContentSources sources;
    bool accessibility = true;
    bool screenRecording = true;
    bool cameraDenied = false;
    QStringList log;

    Doubles() {
        Defaults::registerDefaults(defaults, {QStringLiteral("3.0.0"), false, std::nullopt});
        for (AppFeature f : allAppFeatures)
            defaults.setValue(availabilityKey(f), false);
        sources.closePopover = [this] { log << "closePopover"; };
    }

    void install(std::initializer_list<AppFeature> features) {
        for (AppFeature f : features)
            defaults.setValue(availabilityKey(f), true);
    }

    PanelPermissions permissions() {
        PanelPermissions p;
        p.accessibility = [this] { return accessibility; };
        p.screenRecording = [this] { return screenRecording; };
        p.cameraDenied = [this] { return cameraDenied; };
        p.accessibilityAction = [this] { log << "ask accessibility"; };
        p.requestScreenRecording = [this] { log << "request screen recording"; };
        p.screenRecordingAction = [this] { log << "ask screen recording"; };
        p.openCameraSettings = [this] { log << "camera settings"; };
        p.openAutomationSettings = [this] { log << "automation settings"; };
        return p;
    }

    // Settings changes reach the models on the next turn, as in the application.
    void settle() { testsupport::drainMainQueue(); }
};

inline QStringList listed(const QVariantMap& rows, const QString& field = QStringLiteral("listed")) {
    QStringList ids;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        if (it.value().toMap().value(field).toBool())
            ids << it.key();
    }
    return ids;
}

inline QVariantMap rowOf(const QVariantMap& rows, const char* id) { return rows.value(QLatin1String(id)).toMap(); }

} // namespace
