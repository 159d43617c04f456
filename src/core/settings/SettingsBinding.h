#pragma once

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/QQmlPropertyMap>
#include <functional>
#include <initializer_list>

namespace platform {
class UserDefaults;
}

// The settings a view shows, bound by key: each declared key is a property of this map, named as
// the key, that reads the store's value in the type the key table gives it, writes back through
// the store (cleaned by the key's sanitizer when it has one) and follows changes made elsewhere
// (another view, another process). A view model declares the keys it shows instead of a property
// per key, and QML reads and writes `model.settings.<key>`. Main thread only.
class SettingsBinding : public QQmlPropertyMap {
    Q_OBJECT
public:
    // Takes a value as written and gives the value to store.
    using Sanitizer = std::function<QVariant(const QVariant& value)>;

    explicit SettingsBinding(platform::UserDefaults& defaults, QObject* parent = nullptr);

    // A key the key table does not know is not bound (logged).
    void bind(const QString& key, Sanitizer sanitize = {});
    void bind(std::initializer_list<QString> keys);
    QStringList boundKeys() const { return m_types.keys(); }

    // The stored value of a bound key, as the view sees it.
    QVariant read(const QString& key) const;
    // What QML's assignment does, for C++ callers.
    void write(const QString& key, const QVariant& value);

Q_SIGNALS:
    // A bound key took a new value, from a view or from elsewhere.
    void settingChanged(const QString& key);

protected:
    QVariant updateValue(const QString& key, const QVariant& input) override;

private:
    void follow(const QStringList& keys);
    QVariant stored(const QString& key, const QVariant& input);

    platform::UserDefaults& m_defaults;
    QHash<QString, QString> m_types;
    QHash<QString, Sanitizer> m_sanitizers;
};
