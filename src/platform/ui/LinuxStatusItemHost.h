#pragma once

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <functional>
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

    // Qt asks the watcher that question with blocking calls of its default time-out, on the
    // thread that makes the first tray icon: a panel that hangs would freeze the main thread for
    // most of a minute. The question is asked on a thread of its own instead; `decided` runs on the
    // main thread once Qt has its answer (at once when it has), unless `context` is gone.
    void whenTrayDecided(QObject* context, std::function<void()> decided);
    // Whether that answer is still awaited: the thread that waits for it cannot be ended, so a
    // process that ends meanwhile must end without the usual clean-up of its libraries.
    static bool trayDecisionPending();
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
    void trayDecided(bool notifierItems);

    bool m_notifierItems = false;
    bool m_trayDecided = false;
    QList<QPair<QPointer<QObject>, std::function<void()>>> m_waitingForTray;
    quint32 m_selectionAtom = 0;
    quint32 m_colorsAtom = 0;
    quint32 m_managerAtom = 0;
    quint32 m_trayOwner = 0;
    std::optional<QColor> m_foreground;
};

} // namespace platform
