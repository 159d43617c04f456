#pragma once

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtGui/QColor>
#include <optional>

namespace platform {

// The desktop's tray host as the status items need it: whether it shows them as
// StatusNotifierItems, the text colour it publishes for tray icons (_NET_SYSTEM_TRAY_COLORS on the
// owner of the tray selection), and the panel an XEmbed icon sits in. One per process; it follows
// the published colours while the application runs.
class LinuxStatusItemHost final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    static LinuxStatusItemHost& shared();
    ~LinuxStatusItemHost() override;

    // Qt shows tray icons through StatusNotifierItem exactly when a host is registered with the
    // watcher when the first icon is made; such hosts never tell where an item is.
    bool showsNotifierItems() const { return m_notifierItems; }
    // The foreground colour the tray host publishes, if it does.
    std::optional<QColor> publishedForeground() const { return m_foreground; }
    // The geometry (Qt coordinates) of the top-level window that holds the X window `embedded`.
    static std::optional<QRect> topLevelGeometry(quintptr embedded);

    // The twelve 16-bit values of _NET_SYSTEM_TRAY_COLORS (foreground, error, warning, success as
    // red, green, blue); the foreground, or none when there are fewer than three.
    static std::optional<QColor> foregroundFromTrayColors(const QList<quint32>& values);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    void colorsChanged();

private:
    LinuxStatusItemHost();
    void findTray();
    void readColors();

    bool m_notifierItems = false;
    quint32 m_selectionAtom = 0;
    quint32 m_colorsAtom = 0;
    quint32 m_managerAtom = 0;
    quint32 m_trayOwner = 0;
    std::optional<QColor> m_foreground;
};

} // namespace platform
