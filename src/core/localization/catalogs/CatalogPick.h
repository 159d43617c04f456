#pragma once

#include <QtCore/QString>
#include <cstddef>

// Picking one text out of a run of fields that stand in the case order of an enumeration.
namespace CatalogPick {

// The text at `first` + `position` of a run of `count` fields; null for a position outside the run.
template <class Record>
QString inRun(const Record& record, std::size_t first, std::size_t count, int position) {
    if (position < 0 || std::size_t(position) >= count)
        return {};
    return record.*(Record::fields()[first + std::size_t(position)].text);
}

// The text of the field called `name` among the fields from `first` to `last`; null for any other name.
template <class Record>
QString byName(const Record& record, std::size_t first, std::size_t last, QStringView name) {
    for (std::size_t index = first; index <= last; ++index) {
        if (QLatin1String(Record::fields()[index].name) == name)
            return record.*(Record::fields()[index].text);
    }
    return {};
}

} // namespace CatalogPick
