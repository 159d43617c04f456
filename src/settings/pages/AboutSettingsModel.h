#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class L10n;

namespace platform {
class Bundle;
class UserDefaults;
} // namespace platform

// The About page: the application's name, version with its beta and build marks, what it is, the
// two reviews of the introductions, the source repository (when the build names one) and the
// copyright.
class AboutSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString versionText READ versionText NOTIFY textsChanged)
    Q_PROPERTY(bool showsBetaBadge READ showsBetaBadge NOTIFY textsChanged)
    Q_PROPERTY(QString betaBadgeText READ betaBadgeText NOTIFY textsChanged)
    // The commit of a development build; empty otherwise.
    Q_PROPERTY(QString commitText READ commitText CONSTANT)
    Q_PROPERTY(QString descriptionText READ descriptionText NOTIFY textsChanged)
    Q_PROPERTY(QString reviewIntroductionTitle READ reviewIntroductionTitle NOTIFY textsChanged)
    Q_PROPERTY(QString reviewHighlightsTitle READ reviewHighlightsTitle NOTIFY textsChanged)
    Q_PROPERTY(QString repositoryTitle READ repositoryTitle NOTIFY textsChanged)
    Q_PROPERTY(bool showsRepository READ showsRepository CONSTANT)
    Q_PROPERTY(QString copyright READ copyright CONSTANT)

public:
    struct Services {
        const platform::Bundle& bundle;
        platform::UserDefaults& defaults;
        L10n& l10n;
        // Empty when the build names no repository.
        QUrl repositoryURL;
        std::function<void(const QUrl&)> openURL;
        std::function<void()> reviewIntroduction;
        std::function<void()> reviewHighlights;
    };

    // Over the application's shared services (the view makes it so).
    explicit AboutSettingsModel(QObject* parent = nullptr);
    AboutSettingsModel(Services services, QObject* parent = nullptr);

    QString appName() const;
    QString versionText() const;
    bool showsBetaBadge() const;
    QString betaBadgeText() const;
    QString commitText() const;
    QString descriptionText() const;
    QString reviewIntroductionTitle() const;
    QString reviewHighlightsTitle() const;
    QString repositoryTitle() const;
    bool showsRepository() const { return !m_services.repositoryURL.isEmpty(); }
    QString copyright() const;

    Q_INVOKABLE void reviewIntroduction();
    Q_INVOKABLE void reviewHighlights();
    Q_INVOKABLE void openRepository();

Q_SIGNALS:
    void textsChanged();

private:
    Services m_services;
};
