#include "platform/settings/LinuxUserDefaults.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/PrivateFolder.h"
#include "platform/settings/PlistCodec.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace platform {

LinuxUserDefaults::LinuxUserDefaults(const QString& path, QObject* parent) : UserDefaults(parent), m_path(path) {
    load();
}

LinuxUserDefaults::~LinuxUserDefaults() {
    if (hasUnsavedChanges())
        synchronize();
}

void LinuxUserDefaults::load() {
    if (m_path.isEmpty()) {
        qCWarning(lcPlatform) << "settings have no file: the bundle has no identifier";
        return;
    }
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_fileUnreadable = true;
        qCWarning(lcPlatform).noquote() << "cannot read the settings file, it is left alone and not saved over:"
                                        << m_path << file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_fileUnreadable = true;
        qCWarning(lcPlatform).noquote() << "cannot read the settings file, it is left alone and not saved over:"
                                        << m_path << file.errorString();
        return;
    }
    file.close();

    const auto decoded = PlistCodec::decode(bytes);
    if (!decoded) {
        moveAside(PlistCodec::describe(decoded.error()));
        return;
    }
    if (Plist::typeOf(decoded.value()) != Plist::Type::Dictionary) {
        moveAside(QStringLiteral("its root is no dictionary"));
        return;
    }
    setLoadedDomain(decoded.value().toMap());
}

void LinuxUserDefaults::moveAside(const QString& reason) {
    const QString base = m_path + QStringLiteral(".corrupt-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    // QFile::rename never replaces an existing file; an earlier one of the same second stays.
    for (int counter = 1; QFileInfo::exists(target) && counter < 1000; ++counter)
        target = base + QLatin1Char('-') + QString::number(counter);
    if (QFile::rename(m_path, target)) {
        qCWarning(lcPlatform).noquote() << "cannot parse the settings file" << m_path << "(" + reason + "),"
                                        << "moved it to" << target << "and started empty";
    } else {
        // Never save an empty domain over the file that could not be moved.
        m_fileUnreadable = true;
        qCWarning(lcPlatform).noquote() << "cannot parse the settings file" << m_path << "(" + reason + "),"
                                        << "nor move it aside; settings will not be saved";
    }
}

bool LinuxUserDefaults::save(const QVariantMap& domain) {
    if (m_path.isEmpty())
        return false;
    if (m_fileUnreadable) {
        qCWarning(lcPlatform).noquote() << "settings not saved: the file at start could not be read:" << m_path;
        return false;
    }
    const auto xml = PlistCodec::encodeXml(domain);
    if (!xml) {
        qCWarning(lcPlatform).noquote() << "settings not saved: the domain" << PlistCodec::describe(xml.error());
        return false;
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    // Missing folders are made 0700, as the base-directory rules ask.
    if (const Status<QString> made = PrivateFolder::makePath(folder); !made) {
        qCWarning(lcPlatform).noquote() << "settings not saved:" << made.error();
        return false;
    }
    const auto written = AtomicFile::write(m_path, xml.value(), 0600);
    if (!written) {
        qCWarning(lcPlatform).noquote() << "settings not saved:" << AtomicFile::describe(written.error()) << m_path;
        return false;
    }
    return true;
}

UserDefaults* makeStandardUserDefaults() {
    if (qEnvironmentVariable("QUORVELLE_PLATFORM").compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0)
        return new SimUserDefaults;
    return new LinuxUserDefaults(Paths::preferencesFile());
}

} // namespace platform
