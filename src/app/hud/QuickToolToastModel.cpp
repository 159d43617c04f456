#include "app/hud/QuickToolToastModel.h"

QuickToolToastModel::QuickToolToastModel(QString icon, QString message, std::optional<QColor> swatch, QObject* parent)
    : QObject(parent), m_icon(std::move(icon)), m_message(std::move(message)), m_swatch(std::move(swatch)) {}
