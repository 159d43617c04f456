#include "core/settings/SettingsBinding.h"

#include "core/settings/DefaultsTable.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcSettingsBinding, "quorvelle.settings")

// The key table's type of each key.
const QHash<QString, QString>& keyTypes() {
    static const QHash<QString, QString> types = [] {
        QHash<QString, QString> made;
        for (const DefaultsKeyInfo& info : Defaults::allKeys())
            made.insert(info.key, info.type);
        return made;
    }();
    return types;
}

// A value in the form the store keeps for the type; invalid when it cannot take that form.
QVariant converted(const QString& type, const QVariant& value) {
    const auto as = [&value](QMetaType::Type target) {
        QVariant copy = value;
        return copy.convert(QMetaType(target)) ? copy : QVariant();
    };
    if (type == QLatin1String("Bool"))
        return as(QMetaType::Bool);
    if (type == QLatin1String("Int"))
        return as(QMetaType::LongLong);
    if (type == QLatin1String("Double"))
        return as(QMetaType::Double);
    if (type == QLatin1String("String"))
        return as(QMetaType::QString);
    return value;
}

} // namespace

SettingsBinding::SettingsBinding(platform::UserDefaults& defaults, QObject* parent)
    : QQmlPropertyMap(this, parent), m_defaults(defaults) {
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, &SettingsBinding::follow);
    // A view's own write; the map holds the stored value by then.
    connect(this, &QQmlPropertyMap::valueChanged, this, [this](const QString& key) { Q_EMIT settingChanged(key); });
}

void SettingsBinding::bind(const QString& key, Sanitizer sanitize) {
    const auto type = keyTypes().constFind(key);
    if (type == keyTypes().constEnd()) {
        qCWarning(lcSettingsBinding) << "not a settings key:" << key;
        return;
    }
    m_types.insert(key, *type);
    if (sanitize)
        m_sanitizers.insert(key, std::move(sanitize));
    insert(key, read(key));
}

void SettingsBinding::bind(std::initializer_list<QString> keys) {
    for (const QString& key : keys)
        bind(key);
}

QVariant SettingsBinding::read(const QString& key) const {
    const QString type = m_types.value(key);
    if (type == QLatin1String("Bool"))
        return m_defaults.boolValue(key);
    if (type == QLatin1String("Int"))
        return qlonglong(m_defaults.integerValue(key));
    if (type == QLatin1String("Double"))
        return m_defaults.doubleValue(key);
    if (type == QLatin1String("String"))
        return m_defaults.stringValue(key).value_or(QString());
    return m_defaults.object(key);
}

void SettingsBinding::write(const QString& key, const QVariant& value) {
    if (!m_types.contains(key))
        return;
    const QVariant now = stored(key, value);
    if (now != this->value(key)) {
        insert(key, now);
        Q_EMIT settingChanged(key);
    }
}

QVariant SettingsBinding::updateValue(const QString& key, const QVariant& input) {
    if (!m_types.contains(key))
        return this->value(key);
    return stored(key, input);
}

// Writes a view's value and answers what the key holds afterwards.
QVariant SettingsBinding::stored(const QString& key, const QVariant& input) {
    QVariant value = converted(m_types.value(key), input);
    if (!value.isValid()) {
        qCWarning(lcSettingsBinding) << "refused a value of the wrong type for" << key;
        return read(key);
    }
    if (const auto sanitize = m_sanitizers.constFind(key); sanitize != m_sanitizers.constEnd())
        value = (*sanitize)(value);
    m_defaults.setValue(key, value);
    return read(key);
}

void SettingsBinding::follow(const QStringList& keys) {
    for (const QString& key : keys) {
        if (!m_types.contains(key))
            continue;
        const QVariant now = read(key);
        if (now == value(key))
            continue;
        insert(key, now);
        Q_EMIT settingChanged(key);
    }
}
