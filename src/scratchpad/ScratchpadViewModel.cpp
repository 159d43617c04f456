#include "scratchpad/ScratchpadViewModel.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "scratchpad/ScratchpadService.h"
#include "scratchpad/ScratchpadSupport.h"

#include <QtCore/QTimer>

namespace {

const ScratchpadFeatureStrings& strings() { return FeatureStrings::scratchpad(L10n::shared().language()); }

} // namespace

ScratchpadViewModel::ScratchpadViewModel(QObject* parent)
    : ScratchpadViewModel(ScratchpadService::shared(), platform::Platform::shared().userDefaults(), parent) {}

ScratchpadViewModel::ScratchpadViewModel(ScratchpadService& service, platform::UserDefaults& defaults, QObject* parent)
    : QObject(parent), m_service(service), m_defaults(defaults) {
    connect(&service, &ScratchpadService::padsChanged, this, &ScratchpadViewModel::padsChanged);
    connect(&service, &ScratchpadService::selectedPadIDChanged, this, &ScratchpadViewModel::padsChanged);
    connect(&service, &ScratchpadService::textChanged, this, [this] {
        Q_EMIT textChanged();
        Q_EMIT stateChanged();
    });
    connect(&service, &ScratchpadService::isPinnedChanged, this, &ScratchpadViewModel::stateChanged);
    connect(&service, &ScratchpadService::isPreviewingChanged, this, &ScratchpadViewModel::stateChanged);
    // The close key goes through the same confirmation as the mouse.
    connect(&service, &ScratchpadService::keyboardCloseSelectedPadSerialChanged, this,
            &ScratchpadViewModel::requestCloseSelected);
    connect(&defaults, &platform::UserDefaults::valuesChanged, this, [this](const QStringList& keys) {
        if (keys.contains(DefaultsKey::scratchpadBackgroundOpacity))
            Q_EMIT backgroundOpacityChanged();
    });
    connect(&L10n::shared(), &L10n::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT padsChanged();
        Q_EMIT stateChanged();
        Q_EMIT dialogChanged();
    });
}

QVariantMap ScratchpadViewModel::texts() const {
    const ScratchpadFeatureStrings& s = strings();
    QVariantMap map;
    for (const auto& field : ScratchpadFeatureStrings::fields())
        map.insert(QString::fromLatin1(field.name), s.*field.text);
    map.insert(QStringLiteral("close"), L10n::shared().s().menuClose);
    return map;
}

QVariantList ScratchpadViewModel::pads() const {
    QVariantList list;
    const std::optional<QUuid> selected = m_service.selectedPadID();
    for (const ScratchpadPad& pad : m_service.pads()) {
        const bool isSelected = selected && *selected == pad.id;
        list.append(QVariantMap{{QStringLiteral("id"), pad.id.toString(QUuid::WithoutBraces)},
                                {QStringLiteral("name"), pad.name},
                                {QStringLiteral("selected"), isSelected}});
    }
    return list;
}

int ScratchpadViewModel::selectedIndex() const {
    const std::optional<QUuid> selected = m_service.selectedPadID();
    for (qsizetype i = 0; i < m_service.pads().size(); ++i)
        if (selected && m_service.pads().at(i).id == *selected)
            return int(i);
    return -1;
}

QString ScratchpadViewModel::text() const { return m_service.text(); }
void ScratchpadViewModel::setText(const QString& text) { m_service.setText(text); }
bool ScratchpadViewModel::isPinned() const { return m_service.isPinned(); }
bool ScratchpadViewModel::isPreviewing() const { return m_service.isPreviewing(); }
bool ScratchpadViewModel::canCreatePad() const { return m_service.canCreatePad(); }
bool ScratchpadViewModel::canClosePad() const { return m_service.canClosePad(); }

QString ScratchpadViewModel::newPadHelp() const {
    if (canCreatePad())
        return strings().newPad;
    return TextFormat::fill(strings().padLimitFormat, {ScratchpadDocument::maximumPadCount});
}

QString ScratchpadViewModel::pinLabel() const { return isPinned() ? strings().closeOnClickOutside : strings().keepOpen; }
QString ScratchpadViewModel::previewLabel() const { return isPreviewing() ? strings().editText : strings().previewFormatting; }

double ScratchpadViewModel::backgroundOpacity() const {
    const QVariant stored = m_defaults.object(DefaultsKey::scratchpadBackgroundOpacity);
    return ScratchpadSupport::sanitizedBackgroundOpacity(stored.isValid() ? m_defaults.doubleValue(DefaultsKey::scratchpadBackgroundOpacity) : 0);
}

QString ScratchpadViewModel::dialogTitle() const {
    if (m_dialog == QLatin1String("rename"))
        return strings().renamePad;
    if (m_dialog == QLatin1String("close"))
        return strings().closePad;
    return {};
}

QString ScratchpadViewModel::dialogMessage() const {
    if (m_dialog != QLatin1String("close"))
        return {};
    return TextFormat::fill(strings().deletePadMessageFormat, {m_dialogPadName});
}

void ScratchpadViewModel::selectPad(const QString& id) { m_service.selectPad(QUuid(id)); }
void ScratchpadViewModel::createPad() { m_service.createPad(strings().pageTitle); }

void ScratchpadViewModel::requestClose(const QString& id) {
    if (!m_service.canClosePad())
        return;
    const QUuid uuid(id);
    for (const ScratchpadPad& pad : m_service.pads()) {
        if (pad.id != uuid)
            continue;
        if (ScratchpadSupport::requiresCloseConfirmation(pad))
            openDialog(QStringLiteral("close"), pad.id, pad.name);
        else
            m_service.closePad(pad.id);
        return;
    }
}

void ScratchpadViewModel::requestCloseSelected() {
    if (const std::optional<QUuid> selected = m_service.selectedPadID())
        requestClose(selected->toString(QUuid::WithoutBraces));
}

void ScratchpadViewModel::openRename(const QString& id) {
    const QUuid uuid(id);
    for (const ScratchpadPad& pad : m_service.pads())
        if (pad.id == uuid) {
            m_renameDraft = pad.name;
            Q_EMIT renameDraftChanged();
            openDialog(QStringLiteral("rename"), pad.id, pad.name);
            return;
        }
}

void ScratchpadViewModel::openRenameSelected() {
    if (const std::optional<QUuid> selected = m_service.selectedPadID())
        openRename(selected->toString(QUuid::WithoutBraces));
}

void ScratchpadViewModel::openDialog(const QString& kind, const QUuid& id, const QString& name) {
    m_dialog = kind;
    m_dialogPadID = id;
    m_dialogPadName = name;
    m_service.setModalInteractionActive(true);
    Q_EMIT dialogChanged();
}

void ScratchpadViewModel::confirmDialog() {
    if (m_dialog == QLatin1String("rename"))
        m_service.renamePad(m_dialogPadID, m_renameDraft);
    else if (m_dialog == QLatin1String("close"))
        m_service.closePad(m_dialogPadID);
    endDialog();
}

void ScratchpadViewModel::dismissDialog() { endDialog(); }

void ScratchpadViewModel::endDialog() {
    if (m_dialog.isEmpty())
        return;
    m_dialog.clear();
    m_service.setModalInteractionActive(false);
    Q_EMIT dialogChanged();
}

void ScratchpadViewModel::togglePin() { m_service.togglePin(); }
void ScratchpadViewModel::hide() { m_service.hide(); }
void ScratchpadViewModel::togglePreview() { m_service.togglePreview(); }

void ScratchpadViewModel::copy() {
    m_service.copyAll();
    if (!m_copied) {
        m_copied = true;
        Q_EMIT copiedChanged();
    }
    // Each copy schedules its own reset and none is cancelled: the earliest one ends the mark.
    QTimer::singleShot(int(copiedDuration * 1000), this, [this] {
        if (m_copied) {
            m_copied = false;
            Q_EMIT copiedChanged();
        }
    });
}

void ScratchpadViewModel::exportText() {
    m_service.exportText(ScratchpadSupport::exportFileName(m_service.selectedPadName(), QDateTime::currentDateTimeUtc()));
}

void ScratchpadViewModel::clear() { m_service.clear(); }
