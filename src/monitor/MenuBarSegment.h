#pragma once

#include "monitor/MemoryPressure.h"
#include "monitor/MenuBarStyles.h"

#include <QtCore/QString>
#include <optional>

// One piece of what the menu bar shows for the metrics: glue text or one block picture.
struct MenuBarSegment {
    enum class Kind {
        text,
        symbol,
        largeSymbol,
        metricBlock,
        usageBarBlock,
        networkBlock,
        diskActivityBlock,
        batteryBlock,
        dot,
        separator,
    };

    Kind kind = Kind::text;
    // The glue text, the symbol name, or a block's label.
    QString text;
    // Metric block: the value and the widest text it may take.
    QString value;
    QString minimumValue;
    // Usage bar: none draws the "missing" bar.
    std::optional<double> fraction;
    std::optional<MemoryPressure> pressure;
    // Rate blocks: down and up, or read and write.
    QString first;
    QString second;
    // Battery block.
    int percent = 0;
    bool isCharging = false;
    MenuBarBlockStyle style = MenuBarBlockStyle::dense;

    bool operator==(const MenuBarSegment&) const = default;

    static MenuBarSegment glue(const QString& text) {
        MenuBarSegment s;
        s.text = text;
        return s;
    }
    static MenuBarSegment metricBlock(const QString& label, const QString& value, const QString& minimumValue,
                                      std::optional<MemoryPressure> pressure = std::nullopt) {
        MenuBarSegment s;
        s.kind = Kind::metricBlock;
        s.text = label;
        s.value = value;
        s.minimumValue = minimumValue;
        s.pressure = pressure;
        return s;
    }
    static MenuBarSegment usageBar(const QString& label, std::optional<double> fraction,
                                   std::optional<MemoryPressure> pressure = std::nullopt) {
        MenuBarSegment s;
        s.kind = Kind::usageBarBlock;
        s.text = label;
        s.fraction = fraction;
        s.pressure = pressure;
        return s;
    }
    static MenuBarSegment networkBlock(const QString& down, const QString& up) {
        MenuBarSegment s;
        s.kind = Kind::networkBlock;
        s.first = down;
        s.second = up;
        return s;
    }
    static MenuBarSegment diskActivityBlock(const QString& read, const QString& write) {
        MenuBarSegment s;
        s.kind = Kind::diskActivityBlock;
        s.first = read;
        s.second = write;
        return s;
    }
    static MenuBarSegment batteryBlock(int percent, bool isCharging) {
        MenuBarSegment s;
        s.kind = Kind::batteryBlock;
        s.percent = percent;
        s.isCharging = isCharging;
        return s;
    }
    bool isBlock() const { return kind >= Kind::metricBlock && kind <= Kind::batteryBlock; }
};
