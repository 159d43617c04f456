#include "settings/SettingsSearchSuggestion.h"

QString SettingsSearchSuggestion::ID::key() const {
    const QString pageName = rawValue(page);
    switch (kind) {
    case Kind::page:
        return QStringLiteral("page:") + pageName;
    case Kind::item:
        return QStringLiteral("item:") + pageName + QLatin1Char('/') + item->key();
    case Kind::keyword:
        return QStringLiteral("keyword:") + pageName + QLatin1Char('/') + QString::number(keyword);
    }
    return {};
}
