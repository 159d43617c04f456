#pragma once

#include "monitor/MenuBarSegment.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <functional>
#include <list>
#include <optional>

namespace platform {
class UserDefaults;
}

// The square tray pictures of metric blocks. A tray shows each item as a square of its icon size,
// so a block is drawn for the exact pixel size the tray asks: label over value, the usage bar, the
// two-line rate block, the battery over its percent. Values keep the room of their reserve, so a
// picture does not change its layout as digits come and go.
//
// Pictures are cached by what their drawing depends on (texts, fill step, colour, pressure, size
// and the panel's text colour): an unchanged block is never drawn again.
class MenuBarPictures {
public:
    // Everything one picture's drawing depends on, settings already read.
    struct Request {
        MenuBarSegment::Kind kind = MenuBarSegment::Kind::metricBlock;
        QString label;
        QString value;
        // Metric block: the widest value kept room for. Rate blocks: the widest line.
        QString reserve;
        // Usage bar: filled steps of `steps`; none draws the "missing" bar.
        std::optional<int> fill;
        int steps = 15;
        QString colorHex;
        std::optional<MemoryPressure> pressure;
        QString firstLine;
        QString secondLine;
        int percent = 0;
        bool isCharging = false;
        int pixels = 22;
        QColor labelColor;

        QString key() const;
    };
    using Drawer = std::function<QImage(const Request&)>;

    static constexpr int countLimit = 300;
    static constexpr qint64 costLimit = 8 * 1024 * 1024;

    explicit MenuBarPictures(Drawer drawer = &MenuBarPictures::draw);
    // The pictures of the process (tray items and the preview share them).
    static MenuBarPictures& shared();

    // The picture of one block segment at `pixels` square in the panel's text colour.
    QImage picture(const MenuBarSegment& block, int pixels, const QColor& labelColor,
                   const platform::UserDefaults& defaults);
    // The request a block makes now: its reserve, fill step and colour from the settings.
    static Request request(const MenuBarSegment& block, int pixels, const QColor& labelColor,
                           const platform::UserDefaults& defaults);
    QImage picture(const Request& request);

    static QImage draw(const Request& request);
    // The cost of a picture: its area times 16, at least 1.
    static qint64 cost(const QImage& image);

    int count() const { return static_cast<int>(m_order.size()); }
    qint64 totalCost() const { return m_totalCost; }

private:
    struct Entry {
        QString key;
        QImage image;
        qint64 cost;
    };
    void insert(const QString& key, const QImage& image);

    Drawer m_drawer;
    // Most recently used first.
    std::list<Entry> m_order;
    QHash<QString, std::list<Entry>::iterator> m_index;
    qint64 m_totalCost = 0;
};
