#include "shortcuts/KeyboardLayoutLabels.h"

#include "platform/core/MainQueue.h"
#include "platform/input/KeyboardLayout.h"
#include "platform/input/XkbLayout.h"

#include <QtCore/QCoreApplication>

KeyboardLayoutLabels& KeyboardLayoutLabels::shared() {
    static KeyboardLayoutLabels* labels = [] {
        auto* made = new KeyboardLayoutLabels;
        if (auto* app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *labels;
}

std::optional<QString> KeyboardLayoutLabels::translate(const platform::XkbLayout& layout, qint64 keyCode,
                                                       bool usesCommand, bool usesShift, bool capsLockOn) {
    if (keyCode < 0 || keyCode > 65535)
        return std::nullopt;
    const QString text = layout.text(keyCode, usesCommand, usesShift, capsLockOn).trimmed();
    const QList<uint> scalars = text.toUcs4();
    if (scalars.size() != 1 || QChar::category(scalars.first()) == QChar::Other_Control)
        return std::nullopt;
    return text.toUpper();
}

std::shared_ptr<const platform::XkbLayout> KeyboardLayoutLabels::currentLayoutData() const {
    if (!platform::MainQueue::isMainThread() || !m_observed)
        return nullptr;
    return m_observed->currentLayout();
}

void KeyboardLayoutLabels::refresh(const std::shared_ptr<const platform::XkbLayout>& layout) {
    QHash<Key, QString> labels;
    if (layout) {
        for (qint64 code = 0; code <= 127; ++code) {
            for (bool command : {false, true}) {
                for (bool shift : {false, true}) {
                    for (bool caps : {false, true}) {
                        if (auto label = translate(*layout, code, command, shift, caps))
                            labels.insert(Key{code, command, shift, caps}, *label);
                    }
                }
            }
        }
    }
    {
        QMutexLocker lock(&m_lock);
        m_labels.swap(labels);
    }
    Q_EMIT keyboardLayoutDidChange();
}

void KeyboardLayoutLabels::refreshFromCurrentLayout() { refresh(currentLayoutData()); }

std::optional<QString> KeyboardLayoutLabels::label(qint64 keyCode, bool usesCommand, bool usesShift, bool capsLockOn) {
    const Key key{keyCode, usesCommand, usesShift, capsLockOn};
    {
        QMutexLocker lock(&m_lock);
        const auto it = m_labels.constFind(key);
        if (it != m_labels.constEnd())
            return *it;
    }
    const auto layout = currentLayoutData();
    if (!layout)
        return std::nullopt;
    const auto derived = translate(*layout, keyCode, usesCommand, usesShift, capsLockOn);
    if (derived) {
        QMutexLocker lock(&m_lock);
        m_labels.insert(key, *derived);
    }
    return derived;
}

void KeyboardLayoutLabels::startObserving(platform::KeyboardLayout& layout) {
    if (!m_observing) {
        m_observing = true;
        m_observed = &layout;
        connect(&layout, &platform::KeyboardLayout::layoutChanged, this,
                &KeyboardLayoutLabels::refreshFromCurrentLayout);
    }
    refreshFromCurrentLayout();
}
