#pragma once

#include "platform/settings/UserDefaults.h"

#include <QtCore/QSet>

// Collects the writes made to a store and hands them over as one change. Reads see the
// collected writes over the store's own values, and registrations made here are mirrored into
// the store at once, so steps that run against it behave as on the store itself.
class StagedUserDefaults final : public platform::UserDefaults {
public:
    explicit StagedUserDefaults(platform::UserDefaults& target);

    QVariant persistentValue(const QString& key) const override;
    QVariantMap persistentDomain() const override;
    // Nothing to save here; commit() hands the writes over.
    bool synchronize() override { return true; }

    void registerInBoth(const QVariantMap& defaults);
    // Applies every collected write to the store in one change; false when the store refused it.
    bool commit();

protected:
    platform::Result<QVariantMap, SaveError> save(const QVariantMap& domain, const QSet<QString>&) override {
        return domain;
    }
    void writePersistent(const QVariantMap& set, const QStringList& remove) override;

private:
    platform::UserDefaults& m_target;
    QVariantMap m_set;
    QSet<QString> m_removed;
};
