#include "linkcleaner/URLCleanerPageModel.h"

#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "core/settings/DefaultsKey.h"
#include "linkcleaner/URLCleanerService.h"
#include "platform/Platform.h"

#include <QtCore/QPointer>

URLCleanerPageModel::URLCleanerPageModel(QObject* parent)
    : URLCleanerPageModel(URLCleanerService::shared(), platform::Platform::shared().userDefaults(),
                          platform::Platform::shared().pasteboardAccess(), parent) {}

URLCleanerPageModel::URLCleanerPageModel(URLCleanerService& service, platform::UserDefaults& defaults,
                                         platform::GeneralPasteboardAccess& pasteboard, QObject* parent)
    : QObject(parent), m_service(service), m_defaults(defaults), m_pasteboard(pasteboard) {
    connect(&m_service, &URLCleanerService::isRunningChanged, this, &URLCleanerPageModel::stateChanged);
    connect(&m_service, &URLCleanerService::lastCleanedChanged, this, &URLCleanerPageModel::stateChanged);
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, [this](const QStringList& keys) {
        if (keys.contains(DefaultsKey::urlCleanerEnabled))
            Q_EMIT stateChanged();
    });
    connect(&L10n::shared(), &L10n::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT stateChanged();
        Q_EMIT changed();
    });
}

QVariantMap URLCleanerPageModel::texts() const {
    const Strings& s = L10n::shared().s();
    return {{QStringLiteral("name"), s.urlCleanerName},
            {QStringLiteral("close"), s.uninstallerCancel},
            {QStringLiteral("enable"), s.urlCleanerEnable},
            {QStringLiteral("enableCaption"), s.urlCleanerEnableCaption},
            {QStringLiteral("activeNow"), s.urlCleanerActiveNow},
            {QStringLiteral("localNote"), s.urlCleanerLocalNote},
            {QStringLiteral("manualTitle"), s.urlCleanerManualTitle},
            {QStringLiteral("inputPlaceholder"), s.urlCleanerInputPlaceholder},
            {QStringLiteral("clear"), s.urlCleanerClearButton},
            {QStringLiteral("paste"), s.urlCleanerPasteButton},
            {QStringLiteral("clean"), s.urlCleanerCleanButton},
            {QStringLiteral("copy"), s.urlCleanerCopyButton}};
}

bool URLCleanerPageModel::autoClean() const { return m_defaults.boolValue(DefaultsKey::urlCleanerEnabled); }

void URLCleanerPageModel::setAutoClean(bool on) {
    if (on == autoClean())
        return;
    m_defaults.setValue(DefaultsKey::urlCleanerEnabled, on);
    m_service.syncWithPreferences();
    Q_EMIT stateChanged();
}

bool URLCleanerPageModel::isActive() const { return autoClean() && m_service.isRunning(); }

QString URLCleanerPageModel::lastRemovedText() const {
    if (!isActive() || m_service.lastRemoved().isEmpty())
        return {};
    return TextFormat::fill(L10n::shared().s().urlCleanerRemovedFormat, {m_service.lastRemoved().join(QStringLiteral(", "))});
}

void URLCleanerPageModel::setInput(const QString& text) {
    if (text == m_input)
        return;
    m_input = text;
    Q_EMIT changed();
}

QString URLCleanerPageModel::statusText() const {
    if (m_message)
        return *m_message;
    return m_output.isEmpty() ? L10n::shared().s().urlCleanerOutputPlaceholder : QString();
}

QString URLCleanerPageModel::messageFor(const URLCleaning::Outcome& outcome) {
    const Strings& s = L10n::shared().s();
    switch (outcome.kind) {
    case URLCleaning::Outcome::Kind::notAURL:
        return s.urlCleanerNoURL;
    case URLCleaning::Outcome::Kind::unchanged:
        return s.urlCleanerNoChange;
    case URLCleaning::Outcome::Kind::rewritten:
        return s.urlCleanerCleaned;
    case URLCleaning::Outcome::Kind::removed:
        return TextFormat::fill(s.urlCleanerRemovedFormat, {outcome.removed.join(QStringLiteral(", "))});
    }
    return {};
}

void URLCleanerPageModel::clean() {
    const std::optional<URLCleaning::Result> result = m_service.clean(m_input);
    m_output = result ? result->url : QString();
    m_message = messageFor(URLCleaning::outcome(result, m_input));
    Q_EMIT changed();
}

void URLCleanerPageModel::paste() {
    platform::Pasteboard* board = &m_pasteboard.pasteboard();
    QPointer<URLCleanerPageModel> self(this);
    m_pasteboard.async<QString>(
        [board] { return URLCleanerService::pasteboardText(*board, board->types()).value_or(QString()); },
        [self](QString text) {
            if (!self)
                return;
            self->m_input = text;
            self->clean();
        });
}

void URLCleanerPageModel::copy() {
    if (m_output.isEmpty())
        return;
    m_service.copy(m_output);
    m_message = L10n::shared().s().urlCleanerCopied;
    Q_EMIT changed();
}

void URLCleanerPageModel::clear() {
    m_input.clear();
    m_output.clear();
    m_message.reset();
    Q_EMIT changed();
}

QString URLCleanerPageModel::middleCut(const QString& text, int maxCharacters) const {
    if (maxCharacters < 3 || text.size() <= maxCharacters)
        return text;
    const qsizetype kept = maxCharacters - 1;
    const qsizetype head = (kept + 1) / 2;
    return text.left(head) + u'\u2026' + text.right(kept - head);
}
