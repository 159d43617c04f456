#pragma once

#include "core/features/AppFeature.h"
#include "permissions/PermissionsPortalModel.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

class L10n;
class PermissionRowModel;
class Permissions;

namespace platform {
class Clock;
class UserDefaults;
} // namespace platform

// The wizard's permissions page for the features chosen on the page before: accessibility and
// screen recording where a chosen feature asks for them, each with a live row, its explanation and
// the chosen features that use it; every other permission in a section that starts closed. The
// page gates nothing.
class SelectedPermissionsStepModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the onboarding wizard")
    // By catalog field: tabPermissions, permissionsIntro, onboardingSelectedPermissionsTitle,
    // onboardingNoSelectedPermissions, onboardingOtherPermissionsTitle,
    // onboardingOtherPermissionsCaption, permissionRestartNote.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    // One per permission asked for, in order: {permission, row (its live row's model), explainer,
    // usedBy, showsDivider}.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY textsChanged)
    Q_PROPERTY(bool showingOtherPermissions READ showingOtherPermissions WRITE setShowingOtherPermissions NOTIFY
                   showingOtherPermissionsChanged)
    Q_PROPERTY(PermissionsPortalModel* otherPermissions READ otherPermissions CONSTANT)

public:
    struct Services {
        L10n& l10n;
        Permissions& permissions;
        platform::UserDefaults& defaults;
        platform::Clock& clock;
        PermissionsPortalModel::Sources portalSources;
    };

    SelectedPermissionsStepModel(const Services& services, QSet<AppFeature> features, QObject* parent = nullptr);

    QVariantMap texts() const { return m_texts; }
    QVariantList entries() const { return m_entries; }
    const QList<AppPermission>& asked() const { return m_asked; }
    bool showingOtherPermissions() const { return m_showingOther; }
    void setShowingOtherPermissions(bool showing);
    PermissionsPortalModel* otherPermissions() const { return m_other; }

Q_SIGNALS:
    void textsChanged();
    void showingOtherPermissionsChanged();

private:
    void rebuild();

    L10n& m_l10n;
    QSet<AppFeature> m_features;
    QList<AppPermission> m_asked;
    QList<PermissionRowModel*> m_rows;
    PermissionsPortalModel* m_other;
    QVariantMap m_texts;
    QVariantList m_entries;
    bool m_showingOther = false;
};
