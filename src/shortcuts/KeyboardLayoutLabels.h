#pragma once

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <memory>
#include <optional>

namespace platform {
class KeyboardLayout;
class XkbLayout;
} // namespace platform

// The labels of keys under the user's keyboard layout: one upper-cased character per key, with
// or without command, shift and caps lock. Precomputed for key codes 0 to 127 at each layout
// change so that shortcut matching on other threads only looks up; a miss is derived on the main
// thread alone. Reads and replacements of the cache are atomic; no layout work runs under the lock.
class KeyboardLayoutLabels : public QObject {
    Q_OBJECT
public:
    static KeyboardLayoutLabels& shared();

    // Replaces the cache with the labels of `layout` (an empty cache for none), then signals
    // keyboardLayoutDidChange on the calling thread.
    void refresh(const std::shared_ptr<const platform::XkbLayout>& layout);
    // The same with the layout in use: none off the main thread or before observation starts.
    void refreshFromCurrentLayout();
    // The cached label; on the main thread a miss is derived from the current layout and kept.
    std::optional<QString> label(qint64 keyCode, bool usesCommand, bool usesShift, bool capsLockOn);
    // Refreshes now and after every layout change of `layout`; a second call only refreshes.
    void startObserving(platform::KeyboardLayout& layout);

    // What one key shows: the text the layout gives it, trimmed, when that is exactly one
    // character and not a control character, upper-cased.
    static std::optional<QString> translate(const platform::XkbLayout& layout, qint64 keyCode, bool usesCommand,
                                            bool usesShift, bool capsLockOn);

Q_SIGNALS:
    void keyboardLayoutDidChange();

private:
    KeyboardLayoutLabels() = default;
    std::shared_ptr<const platform::XkbLayout> currentLayoutData() const;

    struct Key {
        qint64 keyCode;
        bool usesCommand;
        bool usesShift;
        bool capsLockOn;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.keyCode, k.usesCommand, k.usesShift, k.capsLockOn);
        }
    };

    QMutex m_lock;
    QHash<Key, QString> m_labels;
    QPointer<platform::KeyboardLayout> m_observed;
    bool m_observing = false;
};
