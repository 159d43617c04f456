#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// The texts of the panel's shared blocks in the current interface language.
class PanelTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString dragHint READ dragHint NOTIFY changed)
    Q_PROPERTY(QString hideItem READ hideItem NOTIFY changed)
    Q_PROPERTY(QString showItem READ showItem NOTIFY changed)
    Q_PROPERTY(QString hiddenItem READ hiddenItem NOTIFY changed)

public:
    explicit PanelTexts(QObject* parent = nullptr);

    QString dragHint() const;
    QString hideItem() const;
    QString showItem() const;
    QString hiddenItem() const;

Q_SIGNALS:
    void changed();
};
