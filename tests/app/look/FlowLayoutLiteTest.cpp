#include "app/look/FlowLayoutLite.h"

#include <gtest/gtest.h>

namespace {
QList<QSizeF> widths(std::initializer_list<double> list, double height = 20) {
    QList<QSizeF> sizes;
    for (double w : list)
        sizes.append(QSizeF(w, height));
    return sizes;
}
} // namespace

TEST(FlowLayoutLite, MeasuresAndPlacesRowByRow) {
    const struct {
        const char* name;
        std::optional<double> proposed;
        QList<QSizeF> items;
        double spacing;
        QSizeF size;
        QList<QPointF> places;
    } cases[] = {
        {"two share a row, the third wraps", 100, widths({40, 40, 40}), 6, {100, 46}, {{0, 0}, {46, 0}, {0, 26}}},
        {"no proposed width: one row of 380", std::nullopt, widths({40, 40, 40}), 6, {380, 20},
         {{0, 0}, {46, 0}, {92, 0}}},
        {"too wide for any row: alone, sticking out", 100, widths({150}), 6, {100, 20}, {{0, 0}}},
        {"a wide item after a narrow one wraps", 100, widths({30, 150, 30}), 6, {100, 72},
         {{0, 0}, {0, 26}, {0, 52}}},
        {"exactly filling the width", 100, widths({47, 47}), 6, {100, 20}, {{0, 0}, {53, 0}}},
        {"the gap counts before the next item", 100, widths({50, 50}), 6, {100, 46}, {{0, 0}, {0, 26}}},
        {"rows take their tallest item", 100, {{40, 10}, {40, 30}, {40, 5}}, 4, {100, 39}, {{0, 0}, {44, 0}, {0, 34}}},
        {"no items", 100, {}, 6, {100, 0}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlowLayoutLite::sizeThatFits(c.proposed, c.items, c.spacing), c.size) << c.name;
        const QRectF bounds(QPointF(0, 0), c.size);
        EXPECT_EQ(FlowLayoutLite::placeSubviews(bounds, c.items, c.spacing), c.places) << c.name;
    }
    // Placing starts at the bounds' corner.
    EXPECT_EQ(FlowLayoutLite::placeSubviews(QRectF(10, 5, 100, 46), widths({40, 40, 40}), 6),
              (QList<QPointF>{{10, 5}, {56, 5}, {10, 31}}));
}
