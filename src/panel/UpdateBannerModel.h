#pragma once

#include "panel/UpdateBannerSource.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

// The strip at the top of the popover while an update is offered (a button to its preview),
// downloading or installing (a progress row); empty otherwise.
class UpdateBannerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu panel")
    // "none", "available" or "progress".
    Q_PROPERTY(QString form READ form NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // The offered version is a pre-release: the button is orange instead of the accent colour.
    Q_PROPERTY(bool prerelease READ prerelease NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY changed)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY changed)
    Q_PROPERTY(bool hasFraction READ hasFraction NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)

public:
    explicit UpdateBannerModel(QObject* parent = nullptr);

    // Without a source the banner stays empty.
    void setSource(UpdateBannerSource* source);
    UpdateBannerSource::State state() const;

    QString form() const;
    // Whether the panel makes room for the banner: an offered, downloading or installing update.
    bool shown() const;
    bool prerelease() const;
    QString title() const;
    QString versionLine() const;
    QString actionTitle() const;
    QString progressLabel() const;
    bool hasFraction() const;
    double fraction() const;
    QString percentText() const;

    Q_INVOKABLE void activate();

Q_SIGNALS:
    void changed();

private:
    QPointer<UpdateBannerSource> m_source;
};
