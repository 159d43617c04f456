#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// The quick toggles' own headings in the current interface language.
class QuickTogglesTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString cancel READ cancel NOTIFY changed)

public:
    explicit QuickTogglesTexts(QObject* parent = nullptr);

    QString title() const;
    QString cancel() const;

Q_SIGNALS:
    void changed();
};
