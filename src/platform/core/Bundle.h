#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace platform {

// The application's identity and resources: its identifier, its information dictionary
// ("CFBundleShortVersionString", "QuorvelleBuildCommit") and its read-only resource folder.
class Bundle {
public:
    Bundle(QString identifier, QVariantMap info, QString resourceRoot);

    // The running application's bundle, made from the build.
    static const Bundle& main();

    QString bundleIdentifier() const { return m_identifier; }
    QVariant object(const QString& key) const { return m_info.value(key); }
    const QVariantMap& infoDictionary() const { return m_info; }
    // The path of resource "<name>.<extension>", or an empty string when the bundle has none.
    QString pathForResource(const QString& name, const QString& extension) const;
    QString resourceRoot() const { return m_resourceRoot; }

private:
    QString m_identifier;
    QVariantMap m_info;
    QString m_resourceRoot;
};

} // namespace platform
