#include "windowservices/SwitcherSupport.h"

#include <QtGui/QPainter>
#include <algorithm>
#include <cmath>

namespace SwitcherSupport {

namespace {
// Not active ones, least recently touched first; equal times keep the given order.
QList<platform::WindowID> oldestFirst(const QList<platform::WindowID>& ids, const QSet<platform::WindowID>& active,
                                      const QHash<platform::WindowID, double>& lastTouched) {
    QList<platform::WindowID> candidates;
    for (platform::WindowID id : ids) {
        if (!active.contains(id))
            candidates.append(id);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](platform::WindowID a, platform::WindowID b) {
        return lastTouched.value(a, 0) < lastTouched.value(b, 0);
    });
    return candidates;
}

QList<platform::WindowID> sortedIds(const QList<platform::WindowID>& ids) {
    QList<platform::WindowID> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
} // namespace

std::optional<QList<double>> alphaGrid(const QImage& image, int gridSize) {
    if (gridSize < 1 || image.isNull())
        return std::nullopt;
    QImage grid(gridSize, gridSize, QImage::Format_RGBA8888_Premultiplied);
    grid.fill(Qt::transparent);
    {
        QPainter painter(&grid);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, gridSize, gridSize), image);
    }
    QList<double> values;
    values.reserve(gridSize * gridSize);
    for (int y = 0; y < gridSize; ++y) {
        const uchar* row = grid.constScanLine(y);
        for (int x = 0; x < gridSize; ++x)
            values.append(row[x * 4 + 3] / 255.0);
    }
    return values;
}

bool captureLooksTransformed(const QList<double>& alphaGrid, int gridSize) {
    if (gridSize <= 3 || alphaGrid.size() != static_cast<qsizetype>(gridSize) * gridSize)
        return false;
    const int n = gridSize;
    const int h = n / 2;
    const std::pair<int, int> cells[] = {{0, 0}, {0, n - 1}, {n - 1, 0}, {n - 1, n - 1},
                                         {0, h}, {n - 1, h}, {h, 0},     {h, n - 1}};
    int clear = 0;
    for (const auto& [row, column] : cells) {
        if (alphaGrid[row * n + column] < 0.05)
            ++clear;
    }
    return clear >= 2;
}

bool captureCoversWindow(int imageWidth, int imageHeight, const platform::Size& windowSize, double tolerance) {
    if (!std::isfinite(windowSize.width) || windowSize.width <= 1 || !std::isfinite(windowSize.height) ||
        windowSize.height <= 1)
        return true;
    const double sx = imageWidth / windowSize.width;
    const double sy = imageHeight / windowSize.height;
    if (sx <= 0 || sy <= 0)
        return true;
    return std::max(sx, sy) / std::min(sx, sy) <= 1 + tolerance;
}

std::optional<CaptureQuadCorners> opaqueQuadCorners(const QList<quint8>& alpha, int width, int height, int threshold) {
    if (width <= 16 || height <= 16 || alpha.size() != static_cast<qsizetype>(width) * height)
        return std::nullopt;
    std::optional<QPoint> topLeft, topRight, bottomRight, bottomLeft;
    qsizetype passing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (alpha[static_cast<qsizetype>(y) * width + x] < threshold)
                continue;
            ++passing;
            const QPoint p(x, y);
            if (!topLeft || x + y < topLeft->x() + topLeft->y())
                topLeft = p;
            if (!bottomRight || x + y > bottomRight->x() + bottomRight->y())
                bottomRight = p;
            if (!topRight || x - y > topRight->x() - topRight->y())
                topRight = p;
            if (!bottomLeft || x - y < bottomLeft->x() - bottomLeft->y())
                bottomLeft = p;
        }
    }
    if (passing < static_cast<qsizetype>(width) * height / 10 || !topLeft)
        return std::nullopt;
    const int horizontal = std::max(topRight->x(), bottomRight->x()) - std::min(bottomLeft->x(), topLeft->x());
    const int vertical = std::max(bottomLeft->y(), bottomRight->y()) - std::min(topRight->y(), topLeft->y());
    if (horizontal < width / 2 || vertical < height / 2)
        return std::nullopt;
    return CaptureQuadCorners{*topLeft, *topRight, *bottomRight, *bottomLeft};
}

QList<platform::WindowID> staleCacheVictims(const QSet<platform::WindowID>& ids, const QSet<platform::WindowID>& active,
                                            const QHash<platform::WindowID, double>& lastTouched, int limit) {
    if (ids.size() <= limit)
        return {};
    const QList<platform::WindowID> candidates = oldestFirst(sortedIds(ids.values()), active, lastTouched);
    return candidates.mid(0, std::min<qsizetype>(candidates.size(), ids.size() - limit));
}

QList<platform::WindowID> cacheByteBudgetVictims(const QHash<platform::WindowID, qint64>& sizes,
                                                 const QSet<platform::WindowID>& active,
                                                 const QHash<platform::WindowID, double>& lastTouched, qint64 budget) {
    qint64 total = 0;
    for (qint64 size : sizes)
        total += size;
    QList<platform::WindowID> victims;
    if (total <= budget)
        return victims;
    for (platform::WindowID id : oldestFirst(sortedIds(sizes.keys()), active, lastTouched)) {
        if (total <= budget)
            break;
        victims.append(id);
        total -= sizes.value(id);
    }
    return victims;
}

} // namespace SwitcherSupport
