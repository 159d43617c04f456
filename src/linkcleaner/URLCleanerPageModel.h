#pragma once

#include "linkcleaner/URLCleaning.h"

#include <QtCore/QObject>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class URLCleanerService;
namespace platform {
class GeneralPasteboardAccess;
class UserDefaults;
} // namespace platform

// The switch of automatic cleaning and the manual cleaner, as the panel page and the settings page
// show them: type or paste a link, clean it, read what was removed, copy the result. The values
// live as long as the page.
class URLCleanerPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    Q_PROPERTY(bool autoClean READ autoClean WRITE setAutoClean NOTIFY stateChanged)
    // The switch is on and the service runs.
    Q_PROPERTY(bool isActive READ isActive NOTIFY stateChanged)
    // "Removed …" for the last automatic replacement while active; empty otherwise.
    Q_PROPERTY(QString lastRemovedText READ lastRemovedText NOTIFY stateChanged)
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY changed)
    Q_PROPERTY(QString output READ output NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY changed)
    // Under the output: the message, or the placeholder while there is no output and no message.
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool canClearInput READ canClearInput NOTIFY changed)
    Q_PROPERTY(bool canClean READ canClean NOTIFY changed)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY changed)

public:
    explicit URLCleanerPageModel(QObject* parent = nullptr);
    URLCleanerPageModel(URLCleanerService& service, platform::UserDefaults& defaults,
                        platform::GeneralPasteboardAccess& pasteboard, QObject* parent = nullptr);

    QVariantMap texts() const;
    bool autoClean() const;
    void setAutoClean(bool on);
    bool isActive() const;
    QString lastRemovedText() const;
    QString input() const { return m_input; }
    void setInput(const QString& text);
    QString output() const { return m_output; }
    QString message() const { return m_message.value_or(QString()); }
    bool hasMessage() const { return m_message.has_value(); }
    QString statusText() const;
    bool canClearInput() const { return !m_input.isEmpty() || !m_output.isEmpty() || m_message.has_value(); }
    bool canClean() const { return !m_input.trimmed().isEmpty(); }
    bool canCopy() const { return !m_output.isEmpty(); }

    Q_INVOKABLE void clean();
    // Reads the clipboard's text on the pasteboard queue, puts it in the input and cleans it.
    Q_INVOKABLE void paste();
    Q_INVOKABLE void copy();
    Q_INVOKABLE void clear();

    // The text cut to `maxCharacters` by taking out its middle ("…" in its place).
    Q_INVOKABLE QString middleCut(const QString& text, int maxCharacters) const;

    // The status line of a clean's outcome.
    static QString messageFor(const URLCleaning::Outcome& outcome);

Q_SIGNALS:
    void textsChanged();
    void stateChanged();
    void changed();

private:
    URLCleanerService& m_service;
    platform::UserDefaults& m_defaults;
    platform::GeneralPasteboardAccess& m_pasteboard;
    QString m_input;
    QString m_output;
    std::optional<QString> m_message;
};
