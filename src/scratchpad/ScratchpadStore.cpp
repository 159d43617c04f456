#include "scratchpad/ScratchpadStore.h"

#include "core/settings/DefaultsKey.h"
#include "platform/core/Clock.h"
#include "platform/settings/UserDefaults.h"
#include "scratchpad/ScratchpadLog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

Q_LOGGING_CATEGORY(lcScratchpad, "quorvelle.scratchpad")

namespace {

enum class ReadOutcome { read, missing, failed };

struct FileRead {
    ReadOutcome outcome;
    QByteArray bytes;
};

FileRead readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {file.exists() ? ReadOutcome::failed : ReadOutcome::missing, {}};
    FileRead result{ReadOutcome::read, file.readAll()};
    if (file.error() != QFileDevice::NoError)
        return {ReadOutcome::failed, {}};
    return result;
}

} // namespace

ScratchpadStore::ScratchpadStore(std::optional<QString> directoryURL, platform::UserDefaults& defaults,
                                 std::optional<QString> container)
    : m_directoryURL(std::move(directoryURL)), m_defaults(&defaults), m_container(std::move(container)) {}

std::optional<QString> ScratchpadStore::fileURL() const {
    if (!m_directoryURL)
        return std::nullopt;
    return QDir(*m_directoryURL).filePath(QLatin1String(fileName));
}

platform::Result<ScratchpadDocument, ScratchpadStore::LoadError> ScratchpadStore::load(const QString& defaultName,
                                                                                      ScratchpadRetention retention,
                                                                                      double now) {
    using R = platform::Result<ScratchpadDocument, LoadError>;
    m_canSave = false;
    m_lastSavedDocument.reset();
    if (!m_directoryURL)
        return R::failure(LoadError::noFolder);

    const FileRead file = readWhole(*fileURL());
    if (file.outcome == ReadOutcome::failed)
        return R::failure(LoadError::readFailed);
    const QVariant legacy = m_defaults->object(DefaultsKey::scratchpadDocument);
    const bool hasLegacy = legacy.isValid();
    bool fromTextFile = false;
    const QString textPath = QDir(*m_directoryURL).filePath(QLatin1String(legacyTextFileName));

    ScratchpadDocument document;
    if (file.outcome == ReadOutcome::read) {
        std::optional<ScratchpadDocument> decoded = ScratchpadDocument::decoded(file.bytes, defaultName);
        if (!decoded) {
            qCWarning(lcScratchpad) << "the scratchpad file does not read; it is left as it is";
            return R::failure(LoadError::undecodable);
        }
        document = *decoded;
    } else if (hasLegacy) {
        if (legacy.typeId() != QMetaType::QByteArray)
            return R::failure(LoadError::legacyNotData);
        std::optional<ScratchpadDocument> decoded = ScratchpadDocument::decoded(legacy.toByteArray(), defaultName);
        if (!decoded)
            return R::failure(LoadError::undecodable);
        document = *decoded;
    } else {
        const FileRead text = readWhole(textPath);
        if (text.outcome == ReadOutcome::failed)
            return R::failure(LoadError::readFailed);
        if (text.outcome == ReadOutcome::missing) {
            document = ScratchpadDocument::initial(defaultName, QUuid::createUuid(), QString(), std::nullopt);
        } else {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = decoder.decode(text.bytes);
            if (decoder.hasError())
                return R::failure(LoadError::legacyNotUTF8);
            const QFileInfo info(textPath);
            if (!info.exists())
                return R::failure(LoadError::legacyAttributes);
            const QDateTime modified = info.lastModified();
            const std::optional<double> modifiedAt =
                modified.isValid() ? std::optional(platform::Clock::absoluteTime(modified)) : std::nullopt;
            document = ScratchpadDocument::initial(defaultName, QUuid::createUuid(), decoded, modifiedAt);
            fromTextFile = true;
        }
    }

    document = document.sanitized(defaultName);
    document.applyRetention(retention, now);
    m_canSave = true;
    if (save(document)) {
        if (hasLegacy)
            m_defaults->removeValue(DefaultsKey::scratchpadDocument);
        if (fromTextFile && file.outcome != ReadOutcome::read)
            QFile::remove(textPath);
    }
    return document;
}

bool ScratchpadStore::save(const ScratchpadDocument& document) {
    if (!m_canSave)
        return false;
    if (m_lastSavedDocument && *m_lastSavedDocument == document)
        return true;
    if (!m_directoryURL)
        return false;
    const std::optional<QByteArray> bytes = document.encoded();
    if (!bytes)
        return false;
    if (!platform::PrivateFileStore::createDirectory(*m_directoryURL, m_container))
        return false;
    const QString path = *fileURL();
    if (!platform::PrivateFileStore::write(*bytes, path, m_container))
        return false;
    const FileRead back = readWhole(path);
    if (back.outcome != ReadOutcome::read || back.bytes != *bytes) {
        qCWarning(lcScratchpad) << "the scratchpad file did not read back as written";
        return false;
    }
    m_lastSavedDocument = document;
    return true;
}

QString ScratchpadStore::describe(LoadError error) {
    switch (error) {
    case LoadError::noFolder: return QStringLiteral("no private folder");
    case LoadError::readFailed: return QStringLiteral("the file could not be read");
    case LoadError::undecodable: return QStringLiteral("the file is not a scratchpad document");
    case LoadError::legacyNotData: return QStringLiteral("the earlier settings value is not data");
    case LoadError::legacyNotUTF8: return QStringLiteral("the earlier text file is not UTF-8");
    case LoadError::legacyAttributes: return QStringLiteral("the earlier text file's attributes could not be read");
    }
    return {};
}
