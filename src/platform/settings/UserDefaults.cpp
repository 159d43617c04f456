#include "platform/settings/UserDefaults.h"

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SerialQueue.h"

#include <QtCore/QCoreApplication>
#include <algorithm>
#include <memory>

namespace platform {

namespace Plist {

namespace {
// Texts the file format can hold: no NUL and no broken surrogate pairs.
bool isStorableText(const QString& text) { return !text.contains(QChar(0)) && QStringView(text).isValidUtf16(); }
// The years a stored date can carry.
bool isStorableDate(const QDateTime& date) {
    if (!date.isValid())
        return false;
    const int year = date.toUTC().date().year();
    return year >= 1 && year <= 9999;
}
} // namespace

Type typeOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool: return Type::Bool;
    case QMetaType::LongLong: return Type::Int;
    case QMetaType::Double: return Type::Double;
    case QMetaType::QString: return Type::String;
    case QMetaType::QByteArray: return Type::Data;
    case QMetaType::QDateTime: return Type::Date;
    case QMetaType::QVariantList: return Type::Array;
    case QMetaType::QVariantMap: return Type::Dictionary;
    default: return Type::Invalid;
    }
}

bool isValid(const QVariant& value) {
    switch (typeOf(value)) {
    case Type::Invalid: return false;
    case Type::Array: {
        const QVariantList list = value.toList();
        return std::all_of(list.begin(), list.end(), [](const QVariant& v) { return isValid(v); });
    }
    case Type::Dictionary: {
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            if (!isStorableText(it.key()) || !isValid(it.value()))
                return false;
        return true;
    }
    case Type::Date: return isStorableDate(value.toDateTime());
    case Type::String: return isStorableText(value.toString());
    default: return true;
    }
}

QVariant normalized(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QByteArray:
        return value;
    case QMetaType::QString:
        return value;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
        return QVariant(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
        return QVariant(value.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return {};
        return QVariant(static_cast<qlonglong>(u));
    }
    case QMetaType::Float: return QVariant(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        return d.isValid() ? QVariant(d.toUTC()) : QVariant();
    }
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString& s : value.toStringList())
            list.append(s);
        return list;
    }
    case QMetaType::QVariantList: {
        QVariantList out;
        for (const QVariant& v : value.toList()) {
            QVariant n = normalized(v);
            if (!n.isValid())
                return {};
            out.append(n);
        }
        return out;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QVariantMap out;
        const QVariantMap in = value.toMap();
        for (auto it = in.begin(); it != in.end(); ++it) {
            QVariant n = normalized(it.value());
            if (!n.isValid())
                return {};
            out.insert(it.key(), n);
        }
        return out;
    }
    default:
        return {};
    }
}

bool equal(const QVariant& a, const QVariant& b) {
    const Type t = typeOf(a);
    if (t != typeOf(b))
        return false;
    switch (t) {
    case Type::Invalid: return true;
    case Type::Array: {
        const QVariantList x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!equal(x.at(i), y.at(i)))
                return false;
        return true;
    }
    case Type::Dictionary: {
        const QVariantMap x = a.toMap(), y = b.toMap();
        if (x.size() != y.size())
            return false;
        for (auto it = x.begin(); it != x.end(); ++it) {
            auto other = y.find(it.key());
            if (other == y.end() || !equal(it.value(), other.value()))
                return false;
        }
        return true;
    }
    default: return a == b;
    }
}

} // namespace Plist

UserDefaults::UserDefaults(QObject* parent) : QObject(parent), m_saveTimer(new QTimer(this)) {
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setTimerType(Qt::CoarseTimer);
    m_saveTimer->setInterval(saveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, &UserDefaults::saveOnQueue);
}

UserDefaults::~UserDefaults() = default;

bool UserDefaults::setValue(const QString& key, const QVariant& value) {
    if (!value.isValid()) {
        removeValue(key);
        return true;
    }
    return applyChanges({{key, value}});
}

void UserDefaults::removeValue(const QString& key) { applyChanges({}, {key}); }

bool UserDefaults::applyChanges(const QVariantMap& set, const QStringList& remove) {
    QVariantMap normalizedSet;
    for (auto it = set.begin(); it != set.end(); ++it) {
        if (it.key().isEmpty()) {
            qCWarning(lcPlatform) << "refused a setting without a key";
            return false;
        }
        const QVariant n = Plist::normalized(it.value());
        if (!n.isValid() || !Plist::isValid(n) || !Plist::isValid(QVariantMap{{it.key(), true}})) {
            qCWarning(lcPlatform).noquote() << "refused a setting that is no property-list value:" << it.key();
            return false;
        }
        normalizedSet.insert(it.key(), n);
    }
    QStringList changed;
    QStringList removing;
    for (const QString& key : remove) {
        if (normalizedSet.contains(key))
            continue;
        if (isStored(key)) {
            removing.append(key);
            changed.append(key);
        } else if (!m_unsaved.contains(key)) {
            // Another process may have set it since this one last read: the removal still goes
            // to the file, but nothing changed here to announce.
            removing.append(key);
        }
    }
    QVariantMap storing;
    for (auto it = normalizedSet.begin(); it != normalizedSet.end(); ++it) {
        if (!Plist::equal(persistentValue(it.key()), it.value())) {
            storing.insert(it.key(), it.value());
            changed.append(it.key());
        }
    }
    if (storing.isEmpty() && removing.isEmpty())
        return true;
    writePersistent(storing, removing);
    persistentDomainChanged();
    if (!changed.isEmpty())
        noteChanged(changed);
    return true;
}

void UserDefaults::writePersistent(const QVariantMap& set, const QStringList& remove) {
    for (const QString& key : remove) {
        m_domain.remove(key);
        m_unsaved.insert(key, ++m_changes);
    }
    for (auto it = set.begin(); it != set.end(); ++it) {
        m_domain.insert(it.key(), it.value());
        m_unsaved.insert(it.key(), ++m_changes);
    }
}

void UserDefaults::persistentDomainChanged() {
    if (!QCoreApplication::instance()) {
        synchronize();
        return;
    }
    // Timed from the first unsaved change, not the last: a slider dragged for a minute still
    // reaches the disk twice a second.
    if (!m_saveTimer->isActive())
        m_saveTimer->start(saveDelayMs);
}

struct UserDefaults::PendingSave {
    QVariantMap domain;
    QSet<QString> keys;
    QHash<QString, quint64> changes; // each key's change number when the save began
    quint64 reading = 0;
};

UserDefaults::PendingSave UserDefaults::pendingSave() {
    PendingSave pending{m_domain, {}, m_unsaved, nextReading()};
    for (auto it = m_unsaved.keyBegin(); it != m_unsaved.keyEnd(); ++it)
        pending.keys.insert(*it);
    return pending;
}

void UserDefaults::finishSave(const PendingSave& pending, const Result<QVariantMap, SaveError>& saved) {
    if (!saved) {
        m_lastSaveError = saved.error().reason;
        noteSaveFailure(saved.error());
        return;
    }
    for (auto it = pending.changes.begin(); it != pending.changes.end(); ++it) {
        if (m_unsaved.value(it.key()) == it.value())
            m_unsaved.remove(it.key());
    }
    m_retryDelayMs = 0;
    takeOutsideDomain(saved.value(), pending.reading);
}

void UserDefaults::saveOnQueue() {
    SerialQueue* queue = saveQueue();
    if (!queue) {
        synchronize();
        return;
    }
    // One save at a time; the end of the running one starts the next.
    if (m_unsaved.isEmpty() || m_saving)
        return;
    m_saving = true;
    auto pending = std::make_shared<const PendingSave>(pendingSave());
    queue->run(
        this, [this, pending] { return save(pending->domain, pending->keys); },
        [this, pending](const Result<QVariantMap, SaveError>& saved) {
            m_saving = false;
            finishSave(*pending, saved);
            afterSave();
            if (m_unsaved.isEmpty())
                return;
            if (saved) {
                m_saveTimer->start(saveDelayMs);
                return;
            }
            // A lock held elsewhere or a full disk: try again a little later, less often the
            // longer it lasts.
            m_retryDelayMs = std::clamp(m_retryDelayMs * 2, 1000, 10000);
            m_saveTimer->start(m_retryDelayMs);
        });
}

bool UserDefaults::synchronize() {
    m_saveTimer->stop();
    if (m_unsaved.isEmpty())
        return true;
    const PendingSave pending = pendingSave();
    std::optional<Result<QVariantMap, SaveError>> saved;
    if (SerialQueue* queue = saveQueue())
        saved = queue->runAndWait([this, pending] { return save(pending.domain, pending.keys); }, synchronizeWaitMs);
    else
        saved = save(pending.domain, pending.keys);
    if (!saved) {
        saved = Result<QVariantMap, SaveError>::failure(
            {backingFolder(), QStringLiteral("the save did not end within %1 s").arg(synchronizeWaitMs / 1000)});
    }
    finishSave(pending, *saved);
    afterSave();
    return saved->ok();
}

bool UserDefaults::synchronizeBeforeExit() {
    if (synchronize())
        return true;
    qCWarning(lcPlatform).noquote() << "the last settings save failed (" + m_lastSaveError + "); trying once more";
    if (synchronize())
        return true;
    QStringList keys = m_unsaved.keys();
    keys.sort();
    qCWarning(lcPlatform).noquote() << "settings changes lost at the end of this run:" << m_lastSaveError
                                    << "- not saved:" << keys.join(QStringLiteral(", "));
    return false;
}

void UserDefaults::noteSaveFailure(const SaveError& error) {
    // Told once per run: every later change would otherwise repeat it.
    if (m_saveFailureFolder)
        return;
    m_saveFailureFolder = error.folder;
    qCWarning(lcPlatform).noquote() << "settings not saved:" << error.reason
                                    << "- changes are kept in memory until a save works";
    Q_EMIT saveFailed(error.folder);
}

void UserDefaults::takeOutsideDomain(const QVariantMap& outside, quint64 reading) {
    if (reading < m_lastReadingTaken)
        return; // a newer reading came in first
    m_lastReadingTaken = reading;
    QStringList changed;
    auto take = [&](const QString& key) {
        if (m_unsaved.contains(key))
            return;
        const QVariant theirs = outside.value(key);
        if (Plist::equal(m_domain.value(key), theirs))
            return;
        if (theirs.isValid())
            m_domain.insert(key, theirs);
        else
            m_domain.remove(key);
        changed.append(key);
    };
    const QStringList ours = m_domain.keys();
    for (const QString& key : ours)
        take(key);
    for (auto it = outside.keyBegin(); it != outside.keyEnd(); ++it)
        take(*it);
    if (!changed.isEmpty())
        noteChanged(changed);
}

void UserDefaults::registerDefaults(const QVariantMap& defaults) {
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        const QVariant n = Plist::normalized(it.value());
        if (n.isValid() && Plist::isValid(n))
            m_registered.insert(it.key(), n);
        else
            qCWarning(lcPlatform).noquote() << "refused a registered default that is no property-list value:" << it.key();
    }
}

QVariant UserDefaults::object(const QString& key) const {
    const QVariant stored = persistentValue(key);
    return stored.isValid() ? stored : m_registered.value(key);
}

template <class T>
std::optional<T> UserDefaults::typed(const QString& key, Plist::Type type) const {
    const QVariant stored = persistentValue(key);
    if (Plist::typeOf(stored) == type)
        return stored.value<T>();
    const QVariant registered = m_registered.value(key);
    if (Plist::typeOf(registered) == type)
        return registered.value<T>();
    return std::nullopt;
}

bool UserDefaults::boolValue(const QString& key) const { return typed<bool>(key, Plist::Type::Bool).value_or(false); }

qint64 UserDefaults::integerValue(const QString& key) const {
    return typed<qlonglong>(key, Plist::Type::Int).value_or(0);
}

double UserDefaults::doubleValue(const QString& key) const {
    for (const QVariant& v : {persistentValue(key), m_registered.value(key)}) {
        const Plist::Type t = Plist::typeOf(v);
        if (t == Plist::Type::Double || t == Plist::Type::Int)
            return v.toDouble();
    }
    return 0;
}

std::optional<QString> UserDefaults::stringValue(const QString& key) const {
    return typed<QString>(key, Plist::Type::String);
}

std::optional<QByteArray> UserDefaults::dataValue(const QString& key) const {
    return typed<QByteArray>(key, Plist::Type::Data);
}

std::optional<QDateTime> UserDefaults::dateValue(const QString& key) const {
    return typed<QDateTime>(key, Plist::Type::Date);
}

std::optional<QVariantList> UserDefaults::arrayValue(const QString& key) const {
    return typed<QVariantList>(key, Plist::Type::Array);
}

std::optional<QStringList> UserDefaults::stringArrayValue(const QString& key) const {
    auto allTexts = [](const QVariant& v) {
        if (Plist::typeOf(v) != Plist::Type::Array)
            return false;
        const QVariantList list = v.toList();
        return std::all_of(list.begin(), list.end(),
                           [](const QVariant& e) { return Plist::typeOf(e) == Plist::Type::String; });
    };
    for (const QVariant& v : {persistentValue(key), m_registered.value(key)}) {
        if (allTexts(v))
            return v.toStringList();
    }
    return std::nullopt;
}

std::optional<QVariantMap> UserDefaults::dictionaryValue(const QString& key) const {
    return typed<QVariantMap>(key, Plist::Type::Dictionary);
}

void UserDefaults::noteChanged(const QStringList& keys) {
    for (const QString& key : keys) {
        if (!m_pendingChanges.contains(key))
            m_pendingChanges.append(key);
    }
    if (!QCoreApplication::instance()) {
        const QStringList changed = std::exchange(m_pendingChanges, {});
        Q_EMIT valuesChanged(changed);
        return;
    }
    if (m_signalScheduled)
        return;
    m_signalScheduled = true;
    QPointer<UserDefaults> self(this);
    MainQueue::post([self] {
        if (!self)
            return;
        self->m_signalScheduled = false;
        const QStringList changed = std::exchange(self->m_pendingChanges, {});
        if (!changed.isEmpty())
            Q_EMIT self->valuesChanged(changed);
    });
}

} // namespace platform
