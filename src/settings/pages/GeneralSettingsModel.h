#pragma once

#include "app/services/LaunchAtLogin.h"
#include "settings/feedback/FeedbackKind.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class AppAppearanceController;
class KeepAwakeHotkey;
class L10n;
class SettingsRouter;

namespace platform {
class UserDefaults;
}

// The General page: launch at login, the interface language, the appearance, the keep-awake
// shortcut (while keep awake is installed) and the way to the feedback form. When the router's
// destination names one of the general tools (menu-bar panel, mixer, audio priority, music
// blocking, output switcher) the page shows that tool's section alone instead.
//
// The glass-look switches are left out: this desktop has no glass material.
class GeneralSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString launchAtLoginTitle READ launchAtLoginTitle NOTIFY textsChanged)
    Q_PROPERTY(QString launchAtLoginCaption READ launchAtLoginCaption NOTIFY textsChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin NOTIFY launchAtLoginChanged)
    // The last failure to switch launch at login, until a switch succeeds.
    Q_PROPERTY(QString loginError READ loginError NOTIFY launchAtLoginChanged)
    Q_PROPERTY(QString languageTitle READ languageTitle NOTIFY textsChanged)
    // The languages whose texts are complete, each in its own words, and the one in force.
    Q_PROPERTY(QStringList languageNames READ languageNames NOTIFY textsChanged)
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY textsChanged)
    Q_PROPERTY(QString appearanceTitle READ appearanceTitle NOTIFY textsChanged)
    Q_PROPERTY(QString appearanceCaption READ appearanceCaption NOTIFY textsChanged)
    // {option, title, selected} per appearance, in order.
    Q_PROPERTY(QVariantList appearanceChoices READ appearanceChoices NOTIFY appearanceChanged)
    Q_PROPERTY(bool showsShortcutCard READ showsShortcutCard NOTIFY shortcutChanged)
    Q_PROPERTY(QString shortcutCardTitle READ shortcutCardTitle NOTIFY textsChanged)
    Q_PROPERTY(QString hotkeyTitle READ hotkeyTitle NOTIFY textsChanged)
    Q_PROPERTY(QString hotkeyCaption READ hotkeyCaption NOTIFY textsChanged)
    Q_PROPERTY(bool hotkeyEnabled READ hotkeyEnabled NOTIFY shortcutChanged)
    Q_PROPERTY(bool showsShortcutUnavailable READ showsShortcutUnavailable NOTIFY shortcutChanged)
    Q_PROPERTY(QString shortcutUnavailableText READ shortcutUnavailableText NOTIFY textsChanged)
    // The keep-awake shortcut's recorder row, a view of the shortcuts feature with a Boolean
    // property "enabled" and a signal "recorded()" after a new shortcut is stored.
    Q_PROPERTY(QUrl shortcutRecorderView READ shortcutRecorderView CONSTANT)
    Q_PROPERTY(QString feedbackTitle READ feedbackTitle NOTIFY textsChanged)
    Q_PROPERTY(QString feedbackCaption READ feedbackCaption NOTIFY textsChanged)
    Q_PROPERTY(QString feedbackButton READ feedbackButton NOTIFY textsChanged)
    // The general tool the destination names (its anchor's raw value), or empty for the full page.
    Q_PROPERTY(QString toolAnchor READ toolAnchor NOTIFY toolChanged)
    // The tool section's card title (some have none) and the view its feature registered for it.
    Q_PROPERTY(QString toolTitle READ toolTitle NOTIFY toolChanged)
    Q_PROPERTY(QUrl toolView READ toolView NOTIFY toolChanged)

public:
    struct Services {
        platform::UserDefaults& defaults;
        L10n& l10n;
        AppAppearanceController& appearance;
        SettingsRouter& router;
        // The keep-awake hot key; none where there is no hot-key service.
        KeepAwakeHotkey* hotkeys;
        // The login item's real state (read off the main thread) and switching it.
        std::function<bool()> isLaunchAtLoginEnabled;
        std::function<platform::Status<LaunchAtLogin::Error>(bool)> setLaunchAtLoginEnabled;
        // Runs a job off the main thread.
        std::function<void(std::function<void()>)> runInBackground;
        std::function<void(FeedbackKind)> openFeedback;
    };

    // Over the application's shared services (the view makes it so).
    explicit GeneralSettingsModel(QObject* parent = nullptr);
    GeneralSettingsModel(Services services, QObject* parent = nullptr);

    QString launchAtLoginTitle() const;
    QString launchAtLoginCaption() const;
    bool launchAtLogin() const { return m_launchAtLogin; }
    QString loginError() const { return m_loginError; }
    QString languageTitle() const;
    QStringList languageNames() const;
    int languageIndex() const;
    QString appearanceTitle() const;
    QString appearanceCaption() const;
    QVariantList appearanceChoices() const;
    bool showsShortcutCard() const;
    QString shortcutCardTitle() const;
    QString hotkeyTitle() const;
    QString hotkeyCaption() const;
    bool hotkeyEnabled() const;
    bool showsShortcutUnavailable() const;
    QString shortcutUnavailableText() const;
    QUrl shortcutRecorderView() const;
    QString feedbackTitle() const;
    QString feedbackCaption() const;
    QString feedbackButton() const;
    QString toolAnchor() const;
    QString toolTitle() const;
    QUrl toolView() const;

    // The switch moves at once; after a failure it shows the login item's real state and the
    // failure's text stays under it.
    Q_INVOKABLE void setLaunchAtLogin(bool enabled);
    // Reads the login item's real state off the main thread; a switch made meanwhile wins.
    Q_INVOKABLE void refreshLaunchAtLogin();
    Q_INVOKABLE void chooseLanguage(int index);
    Q_INVOKABLE void chooseAppearance(const QString& option);
    // Stores the switch and registers or removes the hot key at once.
    Q_INVOKABLE void setHotkeyEnabled(bool enabled);
    // After the recorder stored a new shortcut.
    Q_INVOKABLE void shortcutRecorded();
    Q_INVOKABLE void openFeedback();

Q_SIGNALS:
    void textsChanged();
    void launchAtLoginChanged();
    void appearanceChanged();
    void shortcutChanged();
    void toolChanged();

private:
    void setShownLaunchAtLogin(bool on);

    Services m_services;
    bool m_launchAtLogin = false;
    QString m_loginError;
    // The newest status query; an older answer is dropped.
    quint64 m_loginQuery = 0;
};
