#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSizeF>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

class AppAppearanceController;

// The shared look for views, in the application's current colour scheme: the colours of
// SharedLook, the desktop's contrast and transparency settings, the glass switch, and the sources
// of our symbol and mark pictures. Every property changes together, with changed().
class LookModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Look)
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool increaseContrast READ increaseContrast NOTIFY changed)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY changed)
    Q_PROPERTY(bool liquidGlassEnabled READ liquidGlassEnabled NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    // The secondary label dimmed further, for counts and hints.
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
    Q_PROPERTY(QColor regularMaterial READ regularMaterial NOTIFY changed)
    Q_PROPERTY(QColor hudMaterial READ hudMaterial NOTIFY changed)
    Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY changed)
    Q_PROPERTY(QColor textBackground READ textBackground NOTIFY changed)
    Q_PROPERTY(QColor metricGreen READ metricGreen NOTIFY changed)
    Q_PROPERTY(QColor metricCyan READ metricCyan NOTIFY changed)
    Q_PROPERTY(QColor metricMint READ metricMint NOTIFY changed)
    Q_PROPERTY(QColor metricYellow READ metricYellow NOTIFY changed)
    Q_PROPERTY(QColor metricRed READ metricRed NOTIFY changed)
    Q_PROPERTY(QColor metricOrange READ metricOrange NOTIFY changed)
    Q_PROPERTY(QColor metricPink READ metricPink NOTIFY changed)
    Q_PROPERTY(QColor baseFill READ baseFill NOTIFY changed)
    Q_PROPERTY(QColor cardFill READ cardFill NOTIFY changed)
    Q_PROPERTY(QColor controlFill READ controlFill NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor raisedFill READ raisedFill NOTIFY changed)
    Q_PROPERTY(QColor raisedBorder READ raisedBorder NOTIFY changed)
    Q_PROPERTY(QColor raisedShadow READ raisedShadow NOTIFY changed)
    Q_PROPERTY(QColor rimHighlightTop READ rimHighlightTop NOTIFY changed)
    Q_PROPERTY(QColor rimHighlightBottom READ rimHighlightBottom NOTIFY changed)
    Q_PROPERTY(QColor spaceGradientStart READ spaceGradientStart CONSTANT)
    Q_PROPERTY(QColor spaceGradientMiddle READ spaceGradientMiddle CONSTANT)
    Q_PROPERTY(QColor spaceGradientEnd READ spaceGradientEnd CONSTANT)
    Q_PROPERTY(bool hasBrandMark READ hasBrandMark CONSTANT)
    Q_PROPERTY(double brandMarkAspectRatio READ brandMarkAspectRatio CONSTANT)
public:
    // Follows AppAppearanceController::shared() as it is when the look is made.
    explicit LookModel(QObject* parent = nullptr);

    bool dark() const;
    bool increaseContrast() const;
    bool reduceTransparency() const;
    bool liquidGlassEnabled() const;
    QColor accent() const;
    QColor primary() const;
    QColor secondary() const;
    QColor tertiary() const;
    QColor regularMaterial() const;
    QColor hudMaterial() const;
    QColor windowBackground() const;
    // Where text is typed: white in light, near black in dark.
    QColor textBackground() const;
    QColor metricGreen() const;
    QColor metricCyan() const;
    QColor metricMint() const;
    QColor metricYellow() const;
    QColor metricRed() const;
    QColor metricOrange() const;
    QColor metricPink() const;
    QColor baseFill() const;
    QColor cardFill() const;
    QColor controlFill() const;
    QColor border() const;
    QColor raisedFill() const;
    QColor raisedBorder() const;
    QColor raisedShadow() const;
    QColor rimHighlightTop() const;
    QColor rimHighlightBottom() const;
    QColor spaceGradientStart() const;
    QColor spaceGradientMiddle() const;
    QColor spaceGradientEnd() const;
    bool hasBrandMark() const;
    // Height over width of the brand mark; 1 without one.
    double brandMarkAspectRatio() const;

    // The picture source of a symbol in `color`; empty for a name we have no symbol for.
    Q_INVOKABLE QString symbol(const QString& name, double pointSize, const QString& weight, const QColor& color) const;
    // The symbol's size in points; empty for an unknown name.
    Q_INVOKABLE QSizeF symbolSize(const QString& name, double pointSize, const QString& weight) const;
    // The brand mark's picture source in `color`; empty without a mark.
    Q_INVOKABLE QString brandMark(const QColor& color) const;
    // The picture source of the community logo; empty, as the bundle carries none.
    Q_INVOKABLE QString discordMark() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<AppAppearanceController> m_controller;
};
