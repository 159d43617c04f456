#pragma once

#include "platform/core/Result.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <optional>

namespace platform {

class SerialQueue;

// Property-list values as QVariants. A valid value holds exactly one of: bool (Bool), qlonglong
// (Int), double (Double), QString (String), QByteArray (Data), QDateTime in UTC (Date),
// QVariantList (Array) or QVariantMap (Dictionary), nested arrays and dictionaries holding valid
// values again. Bool, Int and Double stay apart: true is never 1.
namespace Plist {

enum class Type { Invalid, Bool, Int, Double, String, Data, Date, Array, Dictionary };

Type typeOf(const QVariant& value);
// Whether `value`, and everything inside it, is a property-list value in the form above that the
// settings file can hold (texts without U+0000 or broken surrogates, dates in the years 1 to 9999).
bool isValid(const QVariant& value);
// Brings close forms into the canonical one (int and uint to qlonglong, float to double,
// QStringList to an array, QVariantHash to a dictionary, dates to UTC); invalid when some part
// has no property-list form.
QVariant normalized(const QVariant& value);
// Deep equality that keeps the types apart.
bool equal(const QVariant& a, const QVariant& b);

} // namespace Plist

// One defaults domain: a persistent domain of stored values and a volatile registration domain of
// fallbacks. A read returns the stored value when present, else the registered one, else nothing.
//
// Typed reads never return a value of the wrong type: a stored value of another type reads as the
// registered value (and stays stored as it is); with no usable registered value the read returns
// the type's empty value (false, 0, an empty text ...).
//
// Writes change the domain at once. Observers hear of them through one valuesChanged() signal per
// turn of the main event loop, whatever the number of writes in it. Saves are coalesced: the first
// unsaved change starts a save about half a second later (at once when no event loop exists), and
// synchronize() saves at once. A save hands over only the keys this process set or removed (seen
// here or not) since its last save, so a store shared by several processes keeps the others'
// changes; what the backing store held besides comes back into the domain as ordinary changes.
// A store with a save queue does its coalesced saves there, so the main thread never waits for the
// backing store; synchronize() waits for it, a bounded time.
//
// A store that cannot save keeps every change in memory, logs once, emits saveFailed() once per
// run and tries again a little later.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    explicit UserDefaults(QObject* parent = nullptr);
    ~UserDefaults() override;

    // How long after the first unsaved change the store saves by itself.
    static constexpr int saveDelayMs = 500;
    // How long synchronize() waits for a save on the store's queue.
    static constexpr int synchronizeWaitMs = 10000;


    // --- persistent domain
    // The stored value, ignoring registrations; invalid when the key is not stored.
    virtual QVariant persistentValue(const QString& key) const { return m_domain.value(key); }
    virtual QVariantMap persistentDomain() const { return m_domain; }
    bool isStored(const QString& key) const { return persistentValue(key).isValid(); }

    // Stores `value` (normalized first); an invalid or unconvertible value is refused with a warning
    // and returns false. Storing an invalid QVariant() is the same as removeValue().
    bool setValue(const QString& key, const QVariant& value);
    void removeValue(const QString& key);
    // Sets and removes many keys as one change (removals first).
    bool applyChanges(const QVariantMap& set, const QStringList& remove = {});

    // Follows changes other processes make to the backing file, once an event loop can deliver
    // them; nothing for a store without a file.
    virtual void followOutsideChanges() {}

    // Writes pending changes to the backing file now. False when they could not be saved; the
    // changes then stay pending and a later save tries again.
    virtual bool synchronize();
    // The last save of a run: synchronize(), once more when that fails, and then a log line that
    // names every change that was not saved.
    bool synchronizeBeforeExit();
    bool hasUnsavedChanges() const { return !m_unsaved.isEmpty(); }
    // The folder named by the first save that failed in this run; nothing while every save worked.
    std::optional<QString> saveFailureFolder() const { return m_saveFailureFolder; }

    // --- registration domain
    // Merges `defaults` into the registration domain (a later registration of a key wins).
    void registerDefaults(const QVariantMap& defaults);
    QVariantMap registeredDefaults() const { return m_registered; }
    QVariant registeredValue(const QString& key) const { return m_registered.value(key); }

    // --- reads through both domains
    QVariant object(const QString& key) const;
    bool boolValue(const QString& key) const;
    qint64 integerValue(const QString& key) const;
    double doubleValue(const QString& key) const; // Int values read as their Double
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;
    std::optional<QDateTime> dateValue(const QString& key) const;
    std::optional<QVariantList> arrayValue(const QString& key) const;
    // An array whose elements are all texts.
    std::optional<QStringList> stringArrayValue(const QString& key) const;
    std::optional<QVariantMap> dictionaryValue(const QString& key) const;

Q_SIGNALS:
    // The keys that changed since the last signal, each once, in the order first changed; changes
    // taken in from the backing store count like this process's own.
    void valuesChanged(const QStringList& keys);
    // The first save of this run that failed, with the folder that could not be written.
    void saveFailed(const QString& folder);

protected:
    struct SaveError {
        QString folder; // the folder that could not be written or read
        QString reason; // for the log, in its words
    };
    // Saves the keys in `changedKeys` to the backing store: each to its value in `domain`, or
    // removed when `domain` has none. Returns the whole domain the store holds afterwards, which
    // may include changes made there by others.
    // Runs on saveQueue() when the store has one: it must touch nothing the main thread uses.
    virtual Result<QVariantMap, SaveError> save(const QVariantMap& domain, const QSet<QString>& changedKeys) = 0;
    // Where save() runs; none to run it on the main thread.
    virtual SerialQueue* saveQueue() { return nullptr; }
    // On the main thread after each save, whatever came of it.
    virtual void afterSave() {}
    // The folder a save that did not finish in time is reported against.
    virtual QString backingFolder() const { return {}; }
    // Stores and removes in the persistent domain; the caller has normalized the values.
    virtual void writePersistent(const QVariantMap& set, const QStringList& remove);
    // Called once per batch after writePersistent(): starts the coalesced save, or saves at once
    // when no event loop exists.
    virtual void persistentDomainChanged();
    // The domain as loaded from the backing store, before any change.
    void setLoadedDomain(QVariantMap domain) { m_domain = std::move(domain); }
    // Takes in the backing store's domain as changed by someone else: each key whose value differs
    // changes and is announced, except keys with unsaved changes of this process, which win.
    void takeOutsideDomain(const QVariantMap& outside) { takeOutsideDomain(outside, nextReading()); }
    // A reading of the backing store started on the queue: `reading` numbers it, in the order the
    // readings were started, so that an older one arriving late never undoes a newer one.
    quint64 nextReading() { return ++m_readings; }
    void takeOutsideDomain(const QVariantMap& outside, quint64 reading);

private:
    struct PendingSave;
    template <class T>
    std::optional<T> typed(const QString& key, Plist::Type type) const;
    void noteChanged(const QStringList& keys);
    void noteSaveFailure(const SaveError& error);
    void saveOnQueue();
    PendingSave pendingSave();
    void finishSave(const PendingSave& pending, const Result<QVariantMap, SaveError>& saved);

    QVariantMap m_domain;
    QVariantMap m_registered;
    QStringList m_pendingChanges;
    bool m_signalScheduled = false;
    // Keys set or removed since the last save, each with the number of its latest change: a save
    // clears a key only when nothing changed it again while the save ran.
    QHash<QString, quint64> m_unsaved;
    quint64 m_changes = 0;
    quint64 m_readings = 0;
    quint64 m_lastReadingTaken = 0;
    QTimer* m_saveTimer = nullptr;
    bool m_saving = false;
    int m_retryDelayMs = 0;
    std::optional<QString> m_saveFailureFolder;
    QString m_lastSaveError;
};

} // namespace platform
