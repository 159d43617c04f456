#include "panel/UpdateBannerModel.h"

#include "core/localization/L10n.h"
#include "update/UpdateServiceSupport.h"

#include <algorithm>

using Kind = UpdateBannerSource::State::Kind;

UpdateBannerModel::UpdateBannerModel(QObject* parent) : QObject(parent) {
    connect(&L10n::shared(), &L10n::languageChanged, this, &UpdateBannerModel::changed);
}

void UpdateBannerModel::setSource(UpdateBannerSource* source) {
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (m_source)
        connect(m_source, &UpdateBannerSource::stateChanged, this, &UpdateBannerModel::changed);
    Q_EMIT changed();
}

UpdateBannerSource::State UpdateBannerModel::state() const { return m_source ? m_source->state() : UpdateBannerSource::State{}; }

QString UpdateBannerModel::form() const {
    switch (state().kind) {
    case Kind::available:
        return QStringLiteral("available");
    case Kind::downloading:
    case Kind::installing:
        return QStringLiteral("progress");
    default:
        return QStringLiteral("none");
    }
}

bool UpdateBannerModel::shown() const { return form() != QLatin1String("none"); }

bool UpdateBannerModel::prerelease() const {
    const UpdateBannerSource::State s = state();
    if (s.kind != Kind::available)
        return false;
    const auto version = UpdateServiceSupport::SemanticVersion::fromRaw(s.version);
    return version && version->isPrerelease();
}

QString UpdateBannerModel::title() const { return L10n::shared().s().updateBannerTitle; }

QString UpdateBannerModel::versionLine() const {
    return L10n::shared().s().versionPrefix + QLatin1Char(' ') + state().version;
}

QString UpdateBannerModel::actionTitle() const { return L10n::shared().s().updateBannerAction; }

QString UpdateBannerModel::progressLabel() const {
    switch (state().kind) {
    case Kind::downloading:
        return L10n::shared().s().updateDownloading;
    case Kind::installing:
        return L10n::shared().s().updateInstalling;
    default:
        return {};
    }
}

bool UpdateBannerModel::hasFraction() const {
    const UpdateBannerSource::State s = state();
    return s.kind == Kind::downloading && s.progress.has_value();
}

double UpdateBannerModel::fraction() const { return hasFraction() ? std::clamp(*state().progress, 0.0, 1.0) : 0; }

QString UpdateBannerModel::percentText() const {
    if (!hasFraction())
        return {};
    // Truncated, not rounded: 0.427 reads 42%.
    return QString::number(static_cast<int>(fraction() * 100)) + QLatin1Char('%');
}

void UpdateBannerModel::activate() {
    if (m_source && state().kind == Kind::available)
        m_source->showUpdatePreview();
}
