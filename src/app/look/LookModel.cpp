#include "app/look/LookModel.h"

#include "app/look/AppAppearanceController.h"
#include "app/look/SharedLook.h"
#include "app/look/SymbolThemeIcons.h"
#include "app/look/TintedImageProvider.h"
#include "platform/core/Bundle.h"
#include "platform/ui/SymbolImage.h"

#include <QtCore/QUrl>

namespace {

platform::SymbolImage::Weight weightNamed(const QString& name) {
    if (name == QLatin1String("semibold"))
        return platform::SymbolImage::Weight::semibold;
    if (name == QLatin1String("bold"))
        return platform::SymbolImage::Weight::bold;
    return platform::SymbolImage::Weight::regular;
}

QString colorText(const QColor& color) {
    return QString::fromLatin1(QUrl::toPercentEncoding(color.name(QColor::HexArgb)));
}

} // namespace

LookModel::LookModel(QObject* parent) : QObject(parent), m_controller(&AppAppearanceController::shared()) {
    connect(m_controller, &AppAppearanceController::colorSchemeChanged, this, &LookModel::changed);
    connect(m_controller, &AppAppearanceController::liquidGlassEnabledChanged, this, &LookModel::changed);
    connect(&m_controller->desktop(), &platform::Appearance::changed, this, &LookModel::changed);
}

namespace {
platform::ColorScheme schemeOf(const AppAppearanceController* controller) {
    return controller ? controller->colorScheme() : platform::ColorScheme::light;
}
} // namespace

bool LookModel::dark() const { return schemeOf(m_controller) == platform::ColorScheme::dark; }
bool LookModel::increaseContrast() const { return m_controller && m_controller->desktop().increaseContrast(); }
bool LookModel::reduceTransparency() const { return m_controller && m_controller->desktop().reduceTransparency(); }
bool LookModel::liquidGlassEnabled() const { return m_controller && m_controller->liquidGlassEnabled(); }
QColor LookModel::accent() const { return SystemColor::accent(schemeOf(m_controller)); }
QColor LookModel::primary() const { return SystemColor::primaryLabel(schemeOf(m_controller)); }
QColor LookModel::secondary() const { return SystemColor::secondaryLabel(schemeOf(m_controller)); }
QColor LookModel::tertiary() const {
    QColor color = secondary();
    color.setAlphaF(float(color.alphaF() * 0.7));
    return color;
}
QColor LookModel::regularMaterial() const { return SystemColor::regularMaterial(schemeOf(m_controller)); }
QColor LookModel::hudMaterial() const { return SystemColor::hudMaterial(schemeOf(m_controller)); }
QColor LookModel::windowBackground() const {
    return SystemColor::palette(schemeOf(m_controller)).color(QPalette::Window);
}
QColor LookModel::textBackground() const {
    return SystemColor::palette(schemeOf(m_controller)).color(QPalette::Base);
}
QColor LookModel::metricGreen() const { return PanelMetricColor::green(schemeOf(m_controller)); }
QColor LookModel::metricCyan() const { return PanelMetricColor::cyan(schemeOf(m_controller)); }
QColor LookModel::metricMint() const { return PanelMetricColor::mint(schemeOf(m_controller)); }
QColor LookModel::metricYellow() const { return PanelMetricColor::yellow(schemeOf(m_controller)); }
QColor LookModel::metricRed() const { return PanelMetricColor::red(schemeOf(m_controller)); }
QColor LookModel::metricOrange() const { return PanelMetricColor::orange(schemeOf(m_controller)); }
QColor LookModel::metricPink() const { return PanelMetricColor::pink(schemeOf(m_controller)); }
QColor LookModel::baseFill() const { return PanelSurface::baseFill(schemeOf(m_controller)); }
QColor LookModel::cardFill() const { return PanelSurface::cardFill(schemeOf(m_controller)); }
QColor LookModel::controlFill() const { return PanelSurface::controlFill(schemeOf(m_controller)); }
QColor LookModel::border() const { return PanelSurface::border(schemeOf(m_controller), increaseContrast()); }
QColor LookModel::raisedFill() const { return PanelSurface::raisedFill(schemeOf(m_controller)); }
QColor LookModel::raisedBorder() const {
    return PanelSurface::raisedBorder(schemeOf(m_controller), increaseContrast());
}
QColor LookModel::raisedShadow() const { return PanelSurface::raisedShadow(schemeOf(m_controller)); }
QColor LookModel::rimHighlightTop() const { return PanelSurface::rimHighlight(schemeOf(m_controller)).top; }
QColor LookModel::rimHighlightBottom() const { return PanelSurface::rimHighlight(schemeOf(m_controller)).bottom; }
QColor LookModel::spaceGradientStart() const { return Theme::spaceGradient()[0]; }
QColor LookModel::spaceGradientMiddle() const { return Theme::spaceGradient()[1]; }
QColor LookModel::spaceGradientEnd() const { return Theme::spaceGradient()[2]; }

bool LookModel::hasBrandMark() const { return !TintedImageProvider::brandMark().isNull(); }

double LookModel::brandMarkAspectRatio() const {
    const QImage mark = TintedImageProvider::brandMark();
    return mark.isNull() || mark.width() == 0 ? 1.0 : double(mark.height()) / mark.width();
}

QString LookModel::symbol(const QString& name, double pointSize, const QString& weight, const QColor& color) const {
    if (!platform::SymbolImage::named(name, pointSize, weightNamed(weight)) && !SymbolThemeIcons::themeName(name))
        return {};
    return QStringLiteral("image://") + QLatin1String(TintedImageProvider::providerId) + QStringLiteral("/symbol/") +
           name + QStringLiteral("?size=") + QString::number(pointSize) + QStringLiteral("&weight=") + weight +
           QStringLiteral("&color=") + colorText(color);
}

QSizeF LookModel::symbolSize(const QString& name, double pointSize, const QString& weight) const {
    const auto symbol = platform::SymbolImage::named(name, pointSize, weightNamed(weight));
    if (symbol)
        return QSizeF(symbol->size().width, symbol->size().height);
    return SymbolThemeIcons::themeName(name) && pointSize > 0 ? QSizeF(pointSize, pointSize) : QSizeF();
}

QString LookModel::brandMark(const QColor& color) const {
    if (!hasBrandMark())
        return {};
    return QStringLiteral("image://") + QLatin1String(TintedImageProvider::providerId) + QStringLiteral("/mark?color=") +
           colorText(color);
}

QString LookModel::discordMark() const {
    const QString path = platform::Bundle::main().pathForResource(QStringLiteral("Images/discord-symbol"), QStringLiteral("svg"));
    if (path.isEmpty())
        return {};
    // Bundle resources live in the resource system (":/bundle/..."), files elsewhere.
    return path.startsWith(QLatin1Char(':')) ? QStringLiteral("qrc") + path : QUrl::fromLocalFile(path).toString();
}
