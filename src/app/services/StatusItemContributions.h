#pragma once

#include "platform/ui/Image.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <functional>
#include <map>

// What one area shows in the status item. The item asks every part at each of its passes (after a
// change of any contribution, of a setting, of the interface language), so parts that follow a
// setting read it there; a missing part adds nothing.
struct StatusItemContribution {
    // The icon in place of the application's mark while `iconKey` names one (empty: none now); the
    // key changes whenever the icon would look different, and the item redraws only then. Of several
    // icons, the one with the highest rank shows.
    std::function<QString()> iconKey;
    std::function<platform::Image()> icon;
    int iconRank = 0;
    // The icon shows even where the user's choice hides it.
    std::function<bool()> forcesIcon;
    // A badge beside the icon while `hasBadge` says so (the icon then shows too): `badge` draws the
    // icon with it, a template icon in the panel's text colour. A badge is held unchanged while the
    // menu panel is open.
    std::function<bool()> hasBadge;
    std::function<platform::Image(const platform::Image& icon, const QColor& labelColor)> badge;
    // Text beside the icon (empty: none); while `titleTicks` says so the item asks again every half
    // minute.
    std::function<QString(const QDateTime& now)> title;
    std::function<bool()> titleTicks;
    // The tooltip instead of the idle one (empty: none).
    std::function<QString()> tooltip;
};

// What areas show in the status item, each under its own id (the feature's raw value), so the
// item names no feature. Main thread only.
class StatusItemContributions : public QObject {
    Q_OBJECT
public:
    static StatusItemContributions& shared();

    // Replaces the area's contribution.
    void publish(const QString& id, StatusItemContribution contribution);
    void withdraw(const QString& id);
    // In the order of their ids.
    const std::map<QString, StatusItemContribution>& all() const { return m_contributions; }

Q_SIGNALS:
    void changed();

private:
    std::map<QString, StatusItemContribution> m_contributions;
};
