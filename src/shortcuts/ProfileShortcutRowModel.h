#pragma once

#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class L10n;

// The shortcut row of one radial-menu profile. The profile keeps its shortcut as stored text
// inside its own record, so the row stores nothing: it tells its owner the new text (edited())
// and then that it changed (stored()). It checks no conflicts and offers no take-over; the empty
// text means the profile has no shortcut.
class ProfileShortcutRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The profile's shortcut in its stored form; the owner binds it and writes back on edited().
    Q_PROPERTY(QString shortcutValue READ shortcutValue WRITE setShortcutValue NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    // What the recorder shows: the profile's shortcut, the radial menu's default when the text does
    // not read, and "None" for the empty text.
    Q_PROPERTY(QString recorderShortcut READ recorderShortcut NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString waitingTitle READ waitingTitle NOTIFY changed)
    // The orange line under the row, or empty.
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    explicit ProfileShortcutRowModel(QObject* parent = nullptr);
    ProfileShortcutRowModel(L10n& l10n, QObject* parent = nullptr);

    QString shortcutValue() const { return m_shortcutValue; }
    void setShortcutValue(const QString& value);
    QString label() const;
    QString recorderShortcut() const;
    QString emptyTitle() const;
    QString waitingTitle() const;
    QString message() const { return m_message.value_or(QString()); }

    // The recorder's reports.
    Q_INVOKABLE void cleared();
    Q_INVOKABLE void notCaptured();
    Q_INVOKABLE void recordingChanged(bool recording);
    Q_INVOKABLE void refused();
    Q_INVOKABLE void captured(const QString& shortcut);

Q_SIGNALS:
    void changed();
    void edited(const QString& shortcutValue);
    void stored();

private:
    void write(const QString& value);
    void setMessage(std::optional<QString> message);

    L10n& m_l10n;
    QString m_shortcutValue;
    std::optional<QString> m_message;
};
