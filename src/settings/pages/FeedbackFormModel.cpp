#include "settings/pages/FeedbackFormModel.h"

#include "app/services/AppInfo.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "settings/feedback/FeedbackService.h"
#include "settings/pages/FeedbackFormSupport.h"

#include <QtCore/QPointer>

FeedbackFormModel::FeedbackFormModel(FeedbackKind initialKind, FeedbackService& service, FeedbackDiagnostics diagnostics,
                                     L10n& l10n, QObject* parent)
    : QObject(parent), m_service(service), m_l10n(l10n), m_diagnostics(std::move(diagnostics)), m_kind(initialKind) {
    connect(&l10n, &L10n::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT kindChanged();
        Q_EMIT messageChanged();
        Q_EMIT stateChanged();
    });
}

namespace {
const FeedbackStrings& texts(const L10n& l10n) { return FeatureStrings::feedback(l10n.language()); }
} // namespace

void FeedbackFormModel::setKindIndex(int index) {
    if (index < 0 || index >= int(allFeedbackKinds.size()) || index == int(m_kind))
        return;
    m_kind = allFeedbackKinds[std::size_t(index)];
    Q_EMIT kindChanged();
}

void FeedbackFormModel::setMessage(const QString& message) {
    const QString capped = FeedbackFormSupport::cappedMessage(m_message, message);
    // Also when the cap gave back the stored text: the editor must drop what it holds.
    if (capped == m_message && capped == message)
        return;
    m_message = capped;
    Q_EMIT messageChanged();
    m_error.reset();
    Q_EMIT stateChanged();
}

void FeedbackFormModel::setIncludeDiagnostics(bool on) {
    if (on == m_includeDiagnostics)
        return;
    m_includeDiagnostics = on;
    Q_EMIT includeDiagnosticsChanged();
}

bool FeedbackFormModel::canSend() const { return isAvailable() && FeedbackFormSupport::canSend(m_message, m_isSending); }

QString FeedbackFormModel::errorMessage() const {
    if (!m_error)
        return {};
    switch (*m_error) {
    case FeedbackError::unavailable:
        return texts(m_l10n).unavailableError;
    case FeedbackError::rateLimited:
        return texts(m_l10n).rateLimitError;
    case FeedbackError::rejected:
    case FeedbackError::invalidResponse:
        break;
    }
    return texts(m_l10n).genericError;
}

bool FeedbackFormModel::isAvailable() const { return m_service.isAvailable(); }

QString FeedbackFormModel::unavailableNote() const { return isAvailable() ? QString() : texts(m_l10n).unavailableInBuild; }

QString FeedbackFormModel::counterText() const {
    return TextFormat::fill(texts(m_l10n).charactersFormat, {m_message.size()}, m_l10n.locale());
}

bool FeedbackFormModel::counterOverLimit() const { return FeedbackFormSupport::isOverLimit(m_message); }

QString FeedbackFormModel::placeholder() const {
    return m_kind == FeedbackKind::bug ? texts(m_l10n).bugPlaceholder : texts(m_l10n).featurePlaceholder;
}

QStringList FeedbackFormModel::kindTitles() const { return {texts(m_l10n).bugTitle, texts(m_l10n).featureTitle}; }

QVariantList FeedbackFormModel::detailRows() const {
    const auto row = [](const QString& label, const QString& value) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    };
    const FeedbackDiagnostics& d = m_diagnostics;
    QVariantList rows{row(AppInfo::name(), d.appVersion + QStringLiteral(" (") + d.appBuild + QLatin1Char(')')),
                      row(texts(m_l10n).diagnosticsSystemLabel, d.macOS)};
    if (d.macModel)
        rows.append(row(texts(m_l10n).diagnosticsModelLabel, *d.macModel));
    rows.append(row(m_l10n.s().languageLabel, d.language));
    rows.append(row(m_l10n.s().betaBadgeLabel, d.isBeta ? QStringLiteral("✓") : QStringLiteral("○")));
    rows.append(row(texts(m_l10n).diagnosticsChannelLabel, FeedbackFormSupport::channelTitle(d.updateChannel)));
    return rows;
}

QString FeedbackFormModel::windowTitle() const { return texts(m_l10n).windowTitle; }
QString FeedbackFormModel::doneTitle() const { return texts(m_l10n).done; }
QString FeedbackFormModel::messageLabel() const { return texts(m_l10n).messageLabel; }
QString FeedbackFormModel::includeDiagnosticsTitle() const { return texts(m_l10n).includeDiagnostics; }
QString FeedbackFormModel::includeDiagnosticsCaption() const { return texts(m_l10n).includeDiagnosticsCaption; }
QString FeedbackFormModel::whatSentTitle() const { return texts(m_l10n).whatSentTitle; }
QString FeedbackFormModel::whatSentBasic() const { return texts(m_l10n).whatSentBasic; }
QString FeedbackFormModel::whatSentDiagnostics() const { return texts(m_l10n).whatSentDiagnostics; }
QString FeedbackFormModel::privacyNote() const { return texts(m_l10n).privacyNote; }
QString FeedbackFormModel::retentionNote() const { return texts(m_l10n).retentionNote; }
QString FeedbackFormModel::sendTitle() const { return texts(m_l10n).sendButton; }
QString FeedbackFormModel::sendingTitle() const { return texts(m_l10n).sending; }
QString FeedbackFormModel::sentTitle() const { return texts(m_l10n).sentTitle; }
QString FeedbackFormModel::sentCaption() const { return texts(m_l10n).sentCaption; }

void FeedbackFormModel::send() {
    if (!canSend())
        return;
    m_isSending = true;
    m_error.reset();
    Q_EMIT stateChanged();
    const std::optional<FeedbackDiagnostics> details =
        m_includeDiagnostics ? std::optional(m_diagnostics) : std::nullopt;
    // A window closed meanwhile drops the answer.
    QPointer<FeedbackFormModel> self(this);
    m_service.submit(m_kind, m_message, details, [self](std::optional<FeedbackError> result) {
        if (self)
            self->finishSend(result);
    });
}

void FeedbackFormModel::finishSend(std::optional<FeedbackError> result) {
    if (!result) {
        m_wasSent = true;
        m_message.clear();
        Q_EMIT messageChanged();
    }
    m_error = result;
    m_isSending = false;
    Q_EMIT stateChanged();
}

void FeedbackFormModel::close() { Q_EMIT closeRequested(); }
