#include "settings/pages/SettingsPagesViews.h"

#include "app/look/ViewEngine.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "settings/feedback/FeedbackService.h"
#include "settings/pages/FeedbackFormModel.h"

#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

// Anything that shows one of these views reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_SettingsPagesPlugin)

namespace SettingsPagesViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.SettingsPages"), name); }

QQuickItem* makeFeedbackView(QQmlEngine& engine, FeedbackKind kind, std::function<void()> onClose) {
    auto* model = new FeedbackFormModel(kind, FeedbackService::shared(), FeedbackDiagnostics::current(), L10n::shared());
    QQuickItem* view = ViewEngine::makeView(engine, url(QStringLiteral("FeedbackView")), model, u"feedback view");
    if (!view)
        return nullptr;
    QObject::connect(model, &FeedbackFormModel::closeRequested, view, [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
    return view;
}

QString feedbackWindowTitle() { return FeatureStrings::feedback(L10n::shared().language()).windowTitle; }

} // namespace SettingsPagesViews
