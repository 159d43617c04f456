#include "keepawake/KeepAwakeIconPickerModel.h"

#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>

namespace {
KeepAwakeIconPickerModel::Renderer& storedRenderer() {
    static KeepAwakeIconPickerModel::Renderer renderer;
    return renderer;
}

QString iconTitle(KeepAwakeActiveIcon icon, const Strings& s) {
    switch (icon) {
    case KeepAwakeActiveIcon::quorvelle: return s.keepAwakeActiveIconQuorvelle;
    case KeepAwakeActiveIcon::coffee: return s.keepAwakeActiveIconCoffee;
    case KeepAwakeActiveIcon::eye: return s.keepAwakeActiveIconEye;
    case KeepAwakeActiveIcon::moon: return s.keepAwakeActiveIconMoon;
    case KeepAwakeActiveIcon::light: return s.keepAwakeActiveIconLight;
    }
    return {};
}

// The icon as a PNG data address; a template image is drawn in `templateColor`.
QString previewAddress(KeepAwakeActiveIcon icon, KeepAwakeIconTint tint, const QColor& templateColor) {
    const auto& render = KeepAwakeIconPickerModel::renderer();
    QImage image = render ? render(icon, tint) : QImage();
    if (image.isNull())
        return {};
    if (tint == KeepAwakeIconTint::none) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), templateColor);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString tintTitle(KeepAwakeIconTint tint, const Strings& s) {
    switch (tint) {
    case KeepAwakeIconTint::orange: return s.keepAwakeIconTintOrange;
    case KeepAwakeIconTint::green: return s.keepAwakeIconTintGreen;
    case KeepAwakeIconTint::blue: return s.keepAwakeIconTintBlue;
    case KeepAwakeIconTint::purple: return s.keepAwakeIconTintPurple;
    case KeepAwakeIconTint::pink: return s.keepAwakeIconTintPink;
    case KeepAwakeIconTint::none: return s.keepAwakeIconTintNone;
    }
    return {};
}
} // namespace

void KeepAwakeIconPickerModel::setRenderer(Renderer renderer) { storedRenderer() = std::move(renderer); }
const KeepAwakeIconPickerModel::Renderer& KeepAwakeIconPickerModel::renderer() { return storedRenderer(); }

KeepAwakeIconPickerModel::KeepAwakeIconPickerModel(QObject* parent)
    : KeepAwakeIconPickerModel(platform::Platform::shared().userDefaults(), parent) {}

KeepAwakeIconPickerModel::KeepAwakeIconPickerModel(platform::UserDefaults& defaults, QObject* parent)
    : QObject(parent), m_defaults(defaults) {
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, &KeepAwakeIconPickerModel::changed);
    connect(&L10n::shared(), &L10n::languageChanged, this, &KeepAwakeIconPickerModel::changed);
}

void KeepAwakeIconPickerModel::setCompact(bool compact) {
    if (compact == m_compact)
        return;
    m_compact = compact;
    Q_EMIT changed();
}

QString KeepAwakeIconPickerModel::iconLabel() const { return L10n::shared().s().keepAwakeActiveIconLabel; }
QString KeepAwakeIconPickerModel::iconValue() const { return iconTitle(currentKeepAwakeActiveIcon(m_defaults), L10n::shared().s()); }
QString KeepAwakeIconPickerModel::tintLabel() const { return L10n::shared().s().keepAwakeIconTintLabel; }
QString KeepAwakeIconPickerModel::tintValue() const { return tintTitle(currentKeepAwakeIconTint(m_defaults), L10n::shared().s()); }

QVariantList KeepAwakeIconPickerModel::icons() const {
    const KeepAwakeActiveIcon current = currentKeepAwakeActiveIcon(m_defaults);
    const KeepAwakeIconTint tint = currentKeepAwakeIconTint(m_defaults);
    QVariantList list;
    for (KeepAwakeActiveIcon icon : allKeepAwakeActiveIcons)
        list << QVariantMap{{QStringLiteral("raw"), rawValue(icon)},
                            {QStringLiteral("title"), iconTitle(icon, L10n::shared().s())},
                            {QStringLiteral("selected"), icon == current},
                            {QStringLiteral("preview"), previewAddress(icon, tint, m_templateColor)}};
    return list;
}

QVariantList KeepAwakeIconPickerModel::tints() const {
    const KeepAwakeIconTint current = currentKeepAwakeIconTint(m_defaults);
    QVariantList list;
    for (KeepAwakeIconTint tint : allKeepAwakeIconTints)
        list << QVariantMap{{QStringLiteral("raw"), rawValue(tint)},
                            {QStringLiteral("title"), tintTitle(tint, L10n::shared().s())},
                            {QStringLiteral("selected"), tint == current},
                            {QStringLiteral("color"), tintColor(tint).value_or(QColor())}};
    return list;
}

bool KeepAwakeIconPickerModel::previewsAreTemplates() const {
    return currentKeepAwakeIconTint(m_defaults) == KeepAwakeIconTint::none;
}

void KeepAwakeIconPickerModel::setTemplateColor(const QColor& color) {
    if (color == m_templateColor)
        return;
    m_templateColor = color;
    Q_EMIT changed();
}

void KeepAwakeIconPickerModel::chooseIcon(const QString& raw) {
    if (keepAwakeActiveIconFromRaw(raw))
        m_defaults.setValue(DefaultsKey::keepAwakeActiveIcon, raw);
}

void KeepAwakeIconPickerModel::chooseTint(const QString& raw) {
    if (keepAwakeIconTintFromRaw(raw))
        m_defaults.setValue(DefaultsKey::keepAwakeIconTint, raw);
}
