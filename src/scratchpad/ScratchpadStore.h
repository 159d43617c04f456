#pragma once

#include "platform/core/PrivateFileStore.h"
#include "platform/core/Result.h"
#include "scratchpad/ScratchpadDocument.h"

#include <QtCore/QString>
#include <optional>

namespace platform {
class UserDefaults;
}

// Reads and writes "Scratchpad.json" in the private folder and moves the two older stores into it
// (the settings value "scratchpadDocument" and "Scratchpad.txt"). A file that does not read is
// never written over: saving stays refused until a load succeeds, so it keeps every byte.
class ScratchpadStore {
public:
    static constexpr const char* fileName = "Scratchpad.json";
    static constexpr const char* legacyTextFileName = "Scratchpad.txt";

    enum class LoadError {
        noFolder,         // there is no private folder
        readFailed,       // the file exists but could not be read
        undecodable,      // the file or the legacy value is not a scratchpad document
        legacyNotData,    // the legacy settings value is not binary data
        legacyNotUTF8,    // the legacy text file is not UTF-8
        legacyAttributes, // the legacy text file's attributes could not be read
    };

    // `container` is the folder PrivateFileStore keeps private files in.
    ScratchpadStore(std::optional<QString> directoryURL, platform::UserDefaults& defaults,
                    std::optional<QString> container = platform::PrivateFileStore::containerURL());

    // `now` in seconds since 1 January 2001 UTC.
    platform::Result<ScratchpadDocument, LoadError> load(const QString& defaultName, ScratchpadRetention retention,
                                                         double now);
    // Whether the file now holds the document.
    bool save(const ScratchpadDocument& document);

    bool canSave() const { return m_canSave; }
    const std::optional<ScratchpadDocument>& lastSavedDocument() const { return m_lastSavedDocument; }
    const std::optional<QString>& directoryURL() const { return m_directoryURL; }
    std::optional<QString> fileURL() const;

    static QString describe(LoadError error);

private:
    std::optional<QString> m_directoryURL;
    platform::UserDefaults* m_defaults;
    std::optional<QString> m_container;
    std::optional<ScratchpadDocument> m_lastSavedDocument;
    bool m_canSave = false;
};
