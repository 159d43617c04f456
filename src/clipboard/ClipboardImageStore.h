#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <optional>

// The PNG files of image entries, in ClipboardImages in the application's private folder (0700,
// files 0600, written atomically). Without a private folder no image can be stored.
class ClipboardImageStore {
public:
    explicit ClipboardImageStore(std::optional<QString> container);

    std::optional<QString> directory() const;
    // Stores a new image under a fresh name and answers the name; none when it could not.
    std::optional<QString> store(const QByteArray& png) const;
    // Removes every item of the folder (hidden ones and folders included) whose name is not kept.
    void cleanup(const QSet<QString>& keptNames) const;
    // The bytes of one stored image; none for a name that is not a bare file name.
    std::optional<QByteArray> imageData(const QString& name) const;

private:
    std::optional<QString> m_container;
};
