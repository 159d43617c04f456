#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

class ScratchpadService;

namespace platform {
class UserDefaults;
}

// The scratchpad's section of the quick-tools settings: the open button, the retention choice,
// closing on an outside click, the background opacity and the shortcut's state.
class ScratchpadSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    Q_PROPERTY(QVariantList retentionOptions READ retentionOptions NOTIFY textsChanged)
    Q_PROPERTY(int retentionIndex READ retentionIndex WRITE setRetentionIndex NOTIFY changed)
    Q_PROPERTY(bool closeOnClickOutside READ closeOnClickOutside WRITE setCloseOnClickOutside NOTIFY changed)
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity WRITE setBackgroundOpacity NOTIFY changed)
    Q_PROPERTY(bool shortcutRegistrationFailed READ shortcutRegistrationFailed NOTIFY changed)

public:
    static constexpr double opacityStep = 0.05;

    explicit ScratchpadSettingsModel(QObject* parent = nullptr);
    ScratchpadSettingsModel(ScratchpadService& service, platform::UserDefaults& defaults, QObject* parent = nullptr);

    QVariantMap texts() const;
    QVariantList retentionOptions() const;
    int retentionIndex() const;
    void setRetentionIndex(int index);
    bool closeOnClickOutside() const;
    void setCloseOnClickOutside(bool close);
    // The stored value as the slider shows it: clamped, and 1 for a value that is not a number.
    double backgroundOpacity() const;
    void setBackgroundOpacity(double opacity);
    bool shortcutRegistrationFailed() const;

    Q_INVOKABLE void open();
    // After the shortcut's switch or the shortcut changed.
    Q_INVOKABLE void syncShortcut();

Q_SIGNALS:
    void textsChanged();
    void changed();

private:
    ScratchpadService& m_service;
    platform::UserDefaults& m_defaults;
};
