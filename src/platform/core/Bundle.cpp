#include "platform/core/Bundle.h"

#include "platform/core/BuildCommit.h"
#include "platform/core/BuildInfo.h"

#include <QtCore/QFileInfo>

namespace platform {

Bundle::Bundle(QString identifier, QVariantMap info, QString resourceRoot)
    : m_identifier(std::move(identifier)), m_info(std::move(info)), m_resourceRoot(std::move(resourceRoot)) {}

const Bundle& Bundle::main() {
    static const Bundle bundle = [] {
        QVariantMap info;
        info.insert(QStringLiteral("CFBundleShortVersionString"), QStringLiteral(QUORVELLE_VERSION));
        const QString commit = QStringLiteral(QUORVELLE_BUILD_COMMIT);
        if (!commit.isEmpty())
            info.insert(QStringLiteral("QuorvelleBuildCommit"), commit);
        // Resources are compiled into the executable under this prefix.
        return Bundle(QStringLiteral(QUORVELLE_BUNDLE_IDENTIFIER), info, QStringLiteral(":/bundle"));
    }();
    return bundle;
}

QString Bundle::pathForResource(const QString& name, const QString& extension) const {
    if (m_resourceRoot.isEmpty() || name.isEmpty())
        return {};
    const QString file = extension.isEmpty() ? name : name + QLatin1Char('.') + extension;
    const QString path = m_resourceRoot + QLatin1Char('/') + file;
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace platform
