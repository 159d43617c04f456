#pragma once

#include "hub/OnboardingMode.h"
#include "hub/OnboardingSupport.h"
#include "hub/SelectedPermissionsStepModel.h"
#include "permissions/PermissionsPortalModel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class FeatureRuntime;
class L10n;
class Permissions;

namespace platform {
class Clock;
class UserDefaults;
} // namespace platform

// The first-run wizard: welcome with the language choice, the choice of features, the permissions
// those features need, and the closing page. The page index lives in the settings, so a quit
// resumes where the user was; leaving the feature choice forward installs exactly the chosen
// features through the feature runtime, every time; leaving the last page starts the next showing
// over and hands back to the window. While the wizard is on screen the permission guide stays away.
class OnboardingWizardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the onboarding window")
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    // "welcome", "purpose", "permissions" or "done".
    Q_PROPERTY(QString step READ stepName NOTIFY indexChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY indexChanged)
    Q_PROPERTY(QString backTitle READ backTitle NOTIFY navigationChanged)
    Q_PROPERTY(QString forwardTitle READ forwardTitle NOTIFY navigationChanged)
    // The welcome, choice and closing pages' texts by field (obStepWelcomeBody, obPurposeTitle,
    // featuresHeading ...) and the product name (appName).
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    // The languages in picker order, each in its own language, and the one in force.
    Q_PROPERTY(QStringList languageNames READ languageNames CONSTANT)
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY textsChanged)
    // {preset, name, description, symbol, accessibleName} per bundle, in order.
    Q_PROPERTY(QVariantList bundles READ bundles NOTIFY textsChanged)
    // {title, features: [{feature, title, description, symbol, blocked, reason,
    // accessibleName}]} per group, in order.
    Q_PROPERTY(QVariantList featureGroups READ featureGroups NOTIFY textsChanged)
    // The chosen features and bundle, as raw values.
    Q_PROPERTY(QStringList selectedFeatures READ selectedFeatures NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedPreset READ selectedPreset NOTIFY selectionChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY selectionChanged)
    // The permissions page, made afresh each time the wizard arrives on it; none before.
    Q_PROPERTY(SelectedPermissionsStepModel* permissionsStep READ permissionsStep NOTIFY permissionsStepChanged)

public:
    struct Services {
        platform::UserDefaults& defaults;
        FeatureRuntime& runtime;
        L10n& l10n;
        Permissions& permissions;
        platform::Clock& clock;
        PermissionsPortalModel::Sources portalSources;
        // Keeps the permission guide from opening while true.
        std::function<void(bool suppressed)> suppressGuide;
    };

    OnboardingWizardModel(Services services, OnboardingMode mode, std::function<void()> onFinish,
                          QObject* parent = nullptr);
    ~OnboardingWizardModel() override;

    bool onScreen() const { return m_onScreen; }
    // The view sets it as it comes on screen and leaves it.
    void setOnScreen(bool onScreen);

    int index() const;
    OnboardingStep currentStep() const;
    QString stepName() const;
    int pageCount() const { return int(m_steps.size()); }
    bool backEnabled() const;
    QString backTitle() const;
    QString forwardTitle() const;
    QVariantMap texts() const { return m_texts; }
    QStringList languageNames() const;
    int languageIndex() const;
    QVariantList bundles() const { return m_bundles; }
    QVariantList featureGroups() const { return m_groups; }
    const OnboardingSupport::Selection& selection() const { return m_selection; }
    QStringList selectedFeatures() const;
    QString selectedPreset() const;
    QString countText() const;
    SelectedPermissionsStepModel* permissionsStep() const { return m_permissionsStep; }

    Q_INVOKABLE void back();
    // "Continue", or on the last page "Open Quorvelle".
    Q_INVOKABLE void forward();
    Q_INVOKABLE void chooseLanguage(int index);
    Q_INVOKABLE void chooseBundle(const QString& preset);
    // A feature card; nothing for a feature this machine cannot install.
    Q_INVOKABLE void toggleFeature(const QString& feature);

Q_SIGNALS:
    void onScreenChanged();
    void indexChanged();
    void navigationChanged();
    void textsChanged();
    void selectionChanged();
    void permissionsStepChanged();

private:
    void setIndex(int index);
    void setSelection(OnboardingSupport::Selection selection);
    void rebuildTexts();
    void followStep();

    Services m_services;
    QList<OnboardingStep> m_steps;
    std::function<void()> m_onFinish;
    bool m_onScreen = false;
    OnboardingSupport::Selection m_selection;
    QVariantMap m_texts;
    QVariantList m_bundles;
    QVariantList m_groups;
    QPointer<SelectedPermissionsStepModel> m_permissionsStep;
};
