#pragma once

#include <QtCore/QObject>

// The live state of one permission guide card.
class PermissionGuideModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool granted READ granted NOTIFY grantedChanged)
    Q_PROPERTY(bool stale READ stale NOTIFY staleChanged)
public:
    using QObject::QObject;

    // The watched permission has turned on.
    bool granted() const { return m_granted; }
    // The card has waited long enough without a grant to suggest starting over.
    bool stale() const { return m_stale; }

    void setGranted(bool granted);
    void setStale(bool stale);

Q_SIGNALS:
    void grantedChanged();
    void staleChanged();

private:
    bool m_granted = false;
    bool m_stale = false;
};
