#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "keepawake/KeepAwakeActiveIcon.h"
#include "keepawake/KeepAwakeIconTint.h"

namespace platform {
class UserDefaults;
}

// The choice of the menu-bar icon shown during a session and of its tint: one button per icon,
// each previewing the real icon in the chosen tint, and one swatch per tint. Stored texts that
// name no case count as the first case and are left as they are until a button is pressed.
class KeepAwakeIconPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY changed)
    Q_PROPERTY(QString iconLabel READ iconLabel NOTIFY changed)
    Q_PROPERTY(QString iconValue READ iconValue NOTIFY changed)
    Q_PROPERTY(QString tintLabel READ tintLabel NOTIFY changed)
    Q_PROPERTY(QString tintValue READ tintValue NOTIFY changed)
    // {raw, title, selected, preview (the picture as a data address, empty without one)}
    Q_PROPERTY(QVariantList icons READ icons NOTIFY changed)
    // {raw, title, selected, color (invalid for none)}
    Q_PROPERTY(QVariantList tints READ tints NOTIFY changed)
    Q_PROPERTY(bool previewsAreTemplates READ previewsAreTemplates NOTIFY changed)
    // The colour template previews (the tint "none") are drawn in: the view's text colour.
    Q_PROPERTY(QColor templateColor READ templateColor WRITE setTemplateColor NOTIFY changed)

public:
    // Draws the menu-bar icon of a style in a tint (the shell's renderer); a null image when it
    // cannot be drawn.
    using Renderer = std::function<QImage(KeepAwakeActiveIcon, KeepAwakeIconTint)>;
    static void setRenderer(Renderer renderer);
    static const Renderer& renderer();

    explicit KeepAwakeIconPickerModel(QObject* parent = nullptr);
    explicit KeepAwakeIconPickerModel(platform::UserDefaults& defaults, QObject* parent = nullptr);

    bool compact() const { return m_compact; }
    void setCompact(bool compact);
    QString iconLabel() const;
    QString iconValue() const;
    QString tintLabel() const;
    QString tintValue() const;
    QVariantList icons() const;
    QVariantList tints() const;
    bool previewsAreTemplates() const;
    QColor templateColor() const { return m_templateColor; }
    void setTemplateColor(const QColor& color);

    Q_INVOKABLE void chooseIcon(const QString& raw);
    Q_INVOKABLE void chooseTint(const QString& raw);

Q_SIGNALS:
    void changed();

private:
    platform::UserDefaults& m_defaults;
    bool m_compact = false;
    QColor m_templateColor = Qt::black;
};
