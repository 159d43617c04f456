#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>

// What the update banner reads of the self-update service: its state, and the way to the update
// preview. The service implements it and the shell hands it to the panel.
class UpdateBannerSource : public QObject {
    Q_OBJECT
public:
    struct State {
        enum class Kind { idle, checking, upToDate, available, downloading, failed, installing };
        Kind kind = Kind::idle;
        // The offered version, for `available`.
        QString version;
        // The download's fraction 0 ... 1 once its size is known, for `downloading`.
        std::optional<double> progress;
        friend bool operator==(const State&, const State&) = default;
    };

    using QObject::QObject;

    virtual State state() const = 0;
    // Opens the preview of the offered update.
    virtual void showUpdatePreview() = 0;

Q_SIGNALS:
    void stateChanged();
};
