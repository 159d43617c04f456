#include "windowservices/SwitcherSupport.h"
#include "windowservices/WindowPreviewProvider.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygonF>
#include <QtGui/QTransform>
#include <algorithm>
#include <cmath>

namespace {

constexpr int smallestRectifiableSide = 17;
constexpr int smallestRectifiedSide = 16; // results must be larger than this
constexpr double enlargementTarget = 900;
constexpr double largestEnlargement = 3;
constexpr double enlargementThreshold = 1.05;
constexpr double sharpness = 0.5;
constexpr double matchDistanceLimit = 80;

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Luminance sharpening: each colour moves away from the blurred luminance around it by
// `amount` of the difference, which leaves hues as they are.
QImage sharpenedLuminance(const QImage& source, double amount) {
    const QImage in = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out = in;
    const int w = in.width();
    const int h = in.height();
    std::vector<double> luma(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        for (int x = 0; x < w; ++x)
            luma[static_cast<size_t>(y) * w + x] = 0.2126 * qRed(row[x]) + 0.7152 * qGreen(row[x]) + 0.0722 * qBlue(row[x]);
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            double sum = 0;
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = std::clamp(x + dx, 0, w - 1);
                    const int sy = std::clamp(y + dy, 0, h - 1);
                    sum += luma[static_cast<size_t>(sy) * w + sx];
                    ++count;
                }
            }
            const double delta = amount * (luma[static_cast<size_t>(y) * w + x] - sum / count);
            const QRgb p = row[x];
            const auto channel = [&](int c) { return std::clamp(static_cast<int>(std::lround(c + delta)), 0, qAlpha(p)); };
            row[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), qAlpha(p));
        }
    }
    return out;
}

} // namespace

QImage WindowPreviewProvider::bitmapCopy(const QImage& image, double maxPixelSize) {
    if (image.isNull())
        return image;
    const int w = image.width();
    const int h = image.height();
    const int m = std::max(w, h);
    const double factor = std::min(1.0, m <= 1 ? maxPixelSize : maxPixelSize / m);
    // Cut towards zero, past the rounding error of the division (322 × 200/322 is 200, not 199).
    const int newWidth = std::max(1, static_cast<int>(std::trunc(w * factor + 1e-9)));
    const int newHeight = std::max(1, static_cast<int>(std::trunc(h * factor + 1e-9)));
    const QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (newWidth == w && newHeight == h)
        return converted.copy();
    const QImage scaled = converted.scaled(newWidth, newHeight, Qt::IgnoreAspectRatio,
                                           factor < 1 ? Qt::SmoothTransformation : Qt::FastTransformation);
    return scaled.isNull() ? image : scaled;
}

std::optional<QImage> WindowPreviewProvider::rectifiedStripCapture(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    if (w < smallestRectifiableSide || h < smallestRectifiableSide)
        return std::nullopt;
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QList<quint8> alpha;
    alpha.reserve(static_cast<qsizetype>(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar* row = rgba.constScanLine(y);
        for (int x = 0; x < w; ++x)
            alpha.append(row[x * 4 + 3]);
    }
    const std::optional<SwitcherSupport::CaptureQuadCorners> corners = SwitcherSupport::opaqueQuadCorners(alpha, w, h);
    if (!corners)
        return std::nullopt;
    // The straightened picture is as wide as the longer of the shape's horizontal edges and as
    // high as the longer of its vertical ones.
    const int outWidth = static_cast<int>(std::lround(
        std::max(distance(corners->topLeft, corners->topRight), distance(corners->bottomLeft, corners->bottomRight))));
    const int outHeight = static_cast<int>(std::lround(
        std::max(distance(corners->topLeft, corners->bottomLeft), distance(corners->topRight, corners->bottomRight))));
    if (outWidth <= smallestRectifiedSide || outHeight <= smallestRectifiedSide)
        return std::nullopt;
    const QPolygonF quad({corners->topLeft, corners->topRight, corners->bottomRight, corners->bottomLeft});
    const QPolygonF rect({QPointF(0, 0), QPointF(outWidth, 0), QPointF(outWidth, outHeight), QPointF(0, outHeight)});
    QTransform transform;
    if (!QTransform::quadToQuad(quad, rect, transform))
        return std::nullopt;
    QImage straight(outWidth, outHeight, QImage::Format_ARGB32_Premultiplied);
    straight.fill(Qt::transparent);
    {
        QPainter painter(&straight);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(transform);
        painter.drawImage(QPointF(0, 0), rgba);
    }
    const double factor = std::min(largestEnlargement, enlargementTarget / std::max(outWidth, outHeight));
    if (factor <= enlargementThreshold)
        return straight;
    const QImage enlarged =
        straight.scaled(static_cast<int>(std::lround(outWidth * factor)), static_cast<int>(std::lround(outHeight * factor)),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (enlarged.isNull())
        return straight;
    return sharpenedLuminance(enlarged, sharpness);
}

std::optional<platform::WindowInfo> WindowPreviewProvider::bestWindowMatch(const PreviewTarget& target,
                                                                           const QList<platform::WindowInfo>& windows) {
    QList<platform::WindowInfo> candidates;
    for (const platform::WindowInfo& window : windows) {
        if (window.pid == target.pid)
            candidates.append(window);
    }
    const QString title = target.title.trimmed();
    if (!title.isEmpty()) {
        for (const platform::WindowInfo& candidate : std::as_const(candidates)) {
            if (candidate.title.trimmed() == title)
                return candidate;
        }
    }
    const platform::Rect& t = target.frame;
    std::optional<platform::WindowInfo> best;
    double bestScore = matchDistanceLimit;
    for (const platform::WindowInfo& candidate : std::as_const(candidates)) {
        const platform::Rect& c = candidate.frame;
        const double score = std::abs(c.midX() - t.midX()) + std::abs(c.midY() - t.midY()) +
                             std::abs(c.width() - t.width()) + std::abs(c.height() - t.height());
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (best)
        return best;
    if (candidates.size() == 1)
        return candidates.first();
    return std::nullopt;
}

WindowPreviewProvider::Fitted WindowPreviewProvider::fit(const QImage& capture, const platform::Size& windowSize,
                                                         double maxPixelSize) {
    Fitted fitted;
    const std::optional<QList<double>> grid = SwitcherSupport::alphaGrid(capture, alphaGridSize);
    fitted.transformed = grid && SwitcherSupport::captureLooksTransformed(*grid, alphaGridSize);
    if (fitted.transformed) {
        if (const std::optional<QImage> straight = rectifiedStripCapture(capture))
            fitted.image = bitmapCopy(*straight, std::numeric_limits<double>::max());
        return fitted;
    }
    fitted.coversWindow = SwitcherSupport::captureCoversWindow(capture.width(), capture.height(), windowSize);
    fitted.image = bitmapCopy(capture, maxPixelSize);
    return fitted;
}
