#include "HubTestSupport.h"
#include "core/settings/DefaultsKey.h"
#include "hub/OnboardingWizardModel.h"
#include "hub/SelectedPermissionsStepModel.h"
#include "permissions/PermissionsModule.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

class OnboardingWizardTest : public ::testing::Test, public HubHarness {
protected:
    // A wizard as the onboarding window makes it, on screen.
    std::unique_ptr<OnboardingWizardModel> makeWizard() {
        auto wizard = std::make_unique<OnboardingWizardModel>(
            OnboardingWizardModel::Services{userDefaults, runtime, l10n, *service, clock,
                                            PermissionsModule::applicationSources(userDefaults),
                                            [this](bool suppressed) { suppressions.append(suppressed); }},
            OnboardingMode::full, [this] { ++finished; });
        wizard->setOnScreen(true);
        return wizard;
    }

    qint64 storedStep() const { return userDefaults.integerValue(DefaultsKey::onboardingStep); }

    QList<bool> suppressions;
    int finished = 0;
};

QSet<AppFeature> setOf(const QList<AppFeature>& list) { return {list.begin(), list.end()}; }

} // namespace

TEST_F(OnboardingWizardTest, ResumesWhereTheLastRunLeftOff) {
    const QList<AppFeature> installed{AppFeature::switcher, AppFeature::screenshot, AppFeature::shelf};
    struct Case {
        qint64 stored;
        QString shownStep;
        qint64 storedAfterwards;
        bool startsFromInstalled;
    };
    const Case cases[] = {
        // Past the feature choice: what that choice installed, on the permissions page.
        {2, QStringLiteral("permissions"), 2, true},
        // On the choice page nothing had been applied: the essentials again.
        {1, QStringLiteral("purpose"), 1, false},
        // A page the wizard does not have: the welcome page.
        {7, QStringLiteral("welcome"), 0, true},
        {-2, QStringLiteral("welcome"), 0, false},
    };
    for (const Case& c : cases) {
        installOnly(installed);
        userDefaults.setValue(DefaultsKey::onboardingStep, c.stored);
        const auto wizard = makeWizard();
        EXPECT_EQ(wizard->stepName(), c.shownStep) << c.stored;
        EXPECT_EQ(storedStep(), c.storedAfterwards) << c.stored;
        if (c.startsFromInstalled) {
            EXPECT_EQ(wizard->selection().features, setOf(installed)) << c.stored;
            EXPECT_EQ(wizard->selection().preset, std::nullopt) << c.stored;
        } else {
            EXPECT_EQ(wizard->selection().features, FeaturePresetSupport::features(FeaturePreset::essential)) << c.stored;
            EXPECT_EQ(wizard->selectedPreset(), QStringLiteral("essential")) << c.stored;
        }
        EXPECT_EQ(wizard->permissionsStep() != nullptr, c.shownStep == QStringLiteral("permissions")) << c.stored;
    }
    EXPECT_TRUE(takeCalls().isEmpty()) << "resuming installs nothing";
}

TEST_F(OnboardingWizardTest, LeavingTheChoiceForwardInstallsExactlyTheChoiceEveryTime) {
    installOnly(FeaturePresetSupport::features(FeaturePreset::essential).values());
    const auto wizard = makeWizard();
    EXPECT_EQ(suppressions, QList<bool>{true});
    EXPECT_FALSE(wizard->backEnabled());
    EXPECT_EQ(wizard->forwardTitle(), QStringLiteral("Continue"));

    // Forward from the welcome page installs nothing.
    wizard->forward();
    EXPECT_EQ(wizard->stepName(), QStringLiteral("purpose"));
    EXPECT_EQ(storedStep(), 1);
    EXPECT_TRUE(takeCalls().isEmpty());

    // The windows bundle: its features installed, the rest removed, its settings switched on.
    wizard->chooseBundle(QStringLiteral("windows"));
    wizard->forward();
    EXPECT_EQ(setOf(installed()), FeaturePresetSupport::features(FeaturePreset::windows));
    EXPECT_TRUE(userDefaults.boolValue(QStringLiteral("dockClickMinimize")));
    const QStringList applied = takeCalls();
    EXPECT_TRUE(applied.contains(QStringLiteral("switcher")) && applied.contains(QStringLiteral("mixer")))
        << applied.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(wizard->stepName(), QStringLiteral("permissions"));
    ASSERT_NE(wizard->permissionsStep(), nullptr);
    EXPECT_EQ(wizard->permissionsStep()->asked(),
              (QList<AppPermission>{AppPermission::accessibility, AppPermission::screenRecording}));

    // Back, a different choice, forward again: the new choice, without the bundle's settings.
    wizard->back();
    EXPECT_TRUE(takeCalls().isEmpty()) << "going back undoes nothing";
    wizard->toggleFeature(QStringLiteral("switcher"));
    wizard->toggleFeature(QStringLiteral("shelf"));
    wizard->forward();
    QSet<AppFeature> expected = FeaturePresetSupport::features(FeaturePreset::windows);
    expected.remove(AppFeature::switcher);
    expected.insert(AppFeature::shelf);
    EXPECT_EQ(setOf(installed()), expected);
    EXPECT_FALSE(takeCalls().isEmpty());

    // Forward from the permissions page changes nothing; the last page opens the application.
    wizard->forward();
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_EQ(wizard->forwardTitle(), QStringLiteral("Open Quorvelle"));
    EXPECT_EQ(finished, 0);
    wizard->forward();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(storedStep(), 0) << "finishing starts the next showing over";
    EXPECT_TRUE(userDefaults.isStored(DefaultsKey::onboardingStep));

    wizard->setOnScreen(false);
    EXPECT_EQ(suppressions, (QList<bool>{true, false}));
}

TEST_F(OnboardingWizardTest, TheChoicePageRefusesWhatCannotBeInstalledAndFollowsTheLanguage) {
    hasFan = false;
    userDefaults.setValue(DefaultsKey::onboardingStep, 1);
    const auto wizard = makeWizard();
    wizard->toggleFeature(QStringLiteral("fanControl"));
    EXPECT_FALSE(wizard->selection().features.contains(AppFeature::fanControl));
    EXPECT_EQ(wizard->selectedPreset(), QStringLiteral("essential")) << "a refused press changes nothing";
    // Eight chosen of the 72 this machine can install.
    EXPECT_EQ(wizard->countText(), QStringLiteral("8 of 72 features installed"));

    QSignalSpy navigation(wizard.get(), &OnboardingWizardModel::navigationChanged);
    wizard->chooseLanguage(1);
    EXPECT_EQ(l10n.language(), AppLanguage::ptBR);
    EXPECT_EQ(userDefaults.stringValue(QStringLiteral("appLanguage")), QStringLiteral("pt-BR"));
    EXPECT_GE(navigation.count(), 1);
    EXPECT_EQ(wizard->backTitle(), l10n.s().obBack);
    EXPECT_NE(wizard->backTitle(), QStringLiteral("Back"));
    EXPECT_EQ(wizard->stepName(), QStringLiteral("purpose")) << "a language change keeps the page";
}

TEST_F(OnboardingWizardTest, PermissionsPageListsTheChosenFeaturesUsersAndStartsClosed) {
    installOnly({AppFeature::screenshot, AppFeature::shelf});
    userDefaults.setValue(DefaultsKey::onboardingStep, 2);
    const auto wizard = makeWizard();
    SelectedPermissionsStepModel* step = wizard->permissionsStep();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->entries().size(), 1);
    const QVariantMap entry = step->entries().first().toMap();
    EXPECT_EQ(entry.value(QStringLiteral("permission")), QStringLiteral("screenRecording"));
    EXPECT_EQ(entry.value(QStringLiteral("usedBy")), QStringLiteral("Used by Screenshot"));
    EXPECT_FALSE(entry.value(QStringLiteral("showsDivider")).toBool());
    EXPECT_FALSE(step->showingOtherPermissions());
    step->setShowingOtherPermissions(true);

    // Next page and back: a fresh page, closed again.
    wizard->forward();
    wizard->back();
    ASSERT_NE(wizard->permissionsStep(), nullptr);
    EXPECT_NE(wizard->permissionsStep(), step);
    EXPECT_FALSE(wizard->permissionsStep()->showingOtherPermissions());
}
