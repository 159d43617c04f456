#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class L10n;

// The Support page: the request for voluntary support with the donation page, a star on the
// source repository, and the community (its server and its account). Each way out is a web page
// of the maker's, set when the application is built; a page the build does not name is left out,
// and a card left with no way out goes with it.
class SupportSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heading READ heading NOTIFY textsChanged)
    Q_PROPERTY(QString message READ message NOTIFY textsChanged)
    Q_PROPERTY(QString donateTitle READ donateTitle NOTIFY textsChanged)
    Q_PROPERTY(bool showsDonate READ showsDonate CONSTANT)
    Q_PROPERTY(QString starMessage READ starMessage NOTIFY textsChanged)
    Q_PROPERTY(QString starTitle READ starTitle NOTIFY textsChanged)
    Q_PROPERTY(bool showsStarCard READ showsStarCard CONSTANT)
    Q_PROPERTY(QString communityTitle READ communityTitle NOTIFY textsChanged)
    Q_PROPERTY(QString communityMessage READ communityMessage NOTIFY textsChanged)
    Q_PROPERTY(QString discordTitle READ discordTitle NOTIFY textsChanged)
    Q_PROPERTY(QString followTitle READ followTitle NOTIFY textsChanged)
    Q_PROPERTY(bool showsCommunityCard READ showsCommunityCard CONSTANT)
    Q_PROPERTY(bool showsDiscord READ showsDiscord CONSTANT)
    Q_PROPERTY(bool showsFollow READ showsFollow CONSTANT)
    Q_PROPERTY(QString thanks READ thanks NOTIFY textsChanged)

public:
    // The maker's pages; an empty one is not in this build.
    struct Links {
        QUrl coffee;
        QUrl repository;
        QUrl discord;
        QUrl social;
    };

    struct Services {
        L10n& l10n;
        Links links;
        std::function<void(const QUrl&)> openURL;
    };

    // Over the application's shared services (the view makes it so).
    explicit SupportSettingsModel(QObject* parent = nullptr);
    SupportSettingsModel(Services services, QObject* parent = nullptr);

    QString heading() const;
    QString message() const;
    QString donateTitle() const;
    bool showsDonate() const { return !m_services.links.coffee.isEmpty(); }
    QString starMessage() const;
    QString starTitle() const;
    bool showsStarCard() const { return !m_services.links.repository.isEmpty(); }
    QString communityTitle() const;
    QString communityMessage() const;
    QString discordTitle() const;
    QString followTitle() const;
    bool showsCommunityCard() const { return showsDiscord() || showsFollow(); }
    bool showsDiscord() const { return !m_services.links.discord.isEmpty(); }
    bool showsFollow() const { return !m_services.links.social.isEmpty(); }
    QString thanks() const;

    Q_INVOKABLE void openDonate() { open(m_services.links.coffee); }
    Q_INVOKABLE void openRepository() { open(m_services.links.repository); }
    Q_INVOKABLE void openDiscord() { open(m_services.links.discord); }
    Q_INVOKABLE void openSocial() { open(m_services.links.social); }

Q_SIGNALS:
    void textsChanged();

private:
    void open(const QUrl& url);

    Services m_services;
};
