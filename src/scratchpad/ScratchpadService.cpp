#include "scratchpad/ScratchpadService.h"

#include "scratchpad/ScratchpadLog.h"

#include "core/features/AppFeature.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/MainQueue.h"
#include "platform/core/PrivateFileStore.h"
#include "platform/pasteboard/GeneralPasteboardAccess.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/DialogService.h"
#include "shortcuts/GlobalShortcut.h"
#include "shortcuts/QuickToolHotkey.h"

#include <QtCore/QPointer>

namespace {

ScratchpadService* g_shared = nullptr;
// Made by the application's panel code; tests give their own through Services.
std::function<std::unique_ptr<ScratchpadPanelHost>()> g_panelFactory;
std::function<void(const QString&, const QString&)> g_toast;

const QString warningSymbol = QStringLiteral("exclamationmark.triangle");

} // namespace

void ScratchpadService::setApplicationHooks(std::function<std::unique_ptr<ScratchpadPanelHost>()> makePanel,
                                            std::function<void(const QString&, const QString&)> toast) {
    g_panelFactory = std::move(makePanel);
    g_toast = std::move(toast);
}

ScratchpadService::ScratchpadService(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      m_hotkey(std::make_unique<QuickToolHotkey>(hotKeyID, m_services.hotkeys, m_services.takeover)),
      m_store(std::make_unique<ScratchpadStore>(m_services.directory, m_services.defaults, m_services.container)) {
    QPointer<ScratchpadService> self(this);
    m_hotkey->onPress = [self] {
        if (self)
            self->toggle();
    };
}

ScratchpadService::~ScratchpadService() {
    if (m_pendingSave)
        m_services.clock.cancel(m_pendingSave);
    if (g_shared == this)
        g_shared = nullptr;
}

ScratchpadService& ScratchpadService::shared() {
    static ScratchpadService* service = [] {
        platform::Platform& p = platform::Platform::shared();
        platform::UserDefaults& defaults = p.userDefaults();
        const std::optional<QString> container = platform::PrivateFileStore::containerURL();
        return new ScratchpadService(Services{defaults, p.clock(), p.pasteboardAccess(), p.dialogs(), container, container,
                                              [&defaults] { return isAvailable(AppFeature::scratchpad, defaults); },
                                              [] { return g_panelFactory ? g_panelFactory() : nullptr; },
                                              [](const QString& icon, const QString& message) {
                                                  if (g_toast)
                                                      g_toast(icon, message);
                                              }});
    }();
    g_shared = service;
    return *service;
}

ScratchpadService* ScratchpadService::sharedIfMade() { return g_shared; }

QString ScratchpadService::pageTitle() const { return FeatureStrings::scratchpad(L10n::shared().language()).pageTitle; }

double ScratchpadService::now() const { return platform::Clock::absoluteTime(m_services.clock.now()); }

QString ScratchpadService::selectedPadName() const {
    if (m_document && m_selectedPadID)
        if (const ScratchpadPad* pad = m_document->pad(*m_selectedPadID))
            return pad->name;
    for (const ScratchpadPad& pad : m_pads)
        if (m_selectedPadID && pad.id == *m_selectedPadID)
            return pad.name;
    return pageTitle();
}

// Loading ---------------------------------------------------------------------------------------

bool ScratchpadService::loadApplyingRetention() {
    // Edits not yet on disk win over the file.
    if (m_hasLoaded && m_document &&
        (!m_store->lastSavedDocument() || *m_store->lastSavedDocument() != *m_document)) {
        flushSave();
        return true;
    }
    const ScratchpadRetention retention =
        ScratchpadRetentionInfo::sanitized(m_services.defaults.stringValue(DefaultsKey::scratchpadRetention));
    const auto loaded = m_store->load(pageTitle(), retention, now());
    if (!loaded) {
        qCWarning(lcScratchpad).noquote() << "scratchpad not loaded:" << ScratchpadStore::describe(loaded.error());
        m_hasLoaded = false;
        return false;
    }
    apply(loaded.value(), false);
    m_hasLoaded = true;
    return true;
}

void ScratchpadService::apply(const ScratchpadDocument& document, bool focus) {
    m_document = document;
    if (m_pads != document.pads) {
        m_pads = document.pads;
        Q_EMIT padsChanged();
    }
    if (m_selectedPadID != document.selectedID) {
        m_selectedPadID = document.selectedID;
        Q_EMIT selectedPadIDChanged();
    }
    const ScratchpadPad* selected = document.selectedPad();
    const QString text = selected ? selected->text : QString();
    m_isReplacingText = true;
    if (m_text != text) {
        m_text = text;
        Q_EMIT textChanged();
    }
    m_isReplacingText = false;
    if (m_text.isEmpty())
        setPreviewing(false);
    if (focus)
        focusText(true);
}

// Editing and saving ----------------------------------------------------------------------------

void ScratchpadService::setText(const QString& text) {
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    if (!m_hasLoaded || m_isReplacingText || !m_document)
        return;
    m_document->updateSelectedText(text, now());
    if (m_pads != m_document->pads) {
        m_pads = m_document->pads;
        Q_EMIT padsChanged();
    }
    scheduleSave();
}

void ScratchpadService::scheduleSave() {
    if (m_pendingSave)
        m_services.clock.cancel(m_pendingSave);
    QPointer<ScratchpadService> self(this);
    m_pendingSave = m_services.clock.schedule(saveDelay, [self] {
        if (self) {
            self->m_pendingSave = 0;
            self->flushSave();
        }
    });
}

void ScratchpadService::flushSave() {
    if (m_pendingSave) {
        m_services.clock.cancel(m_pendingSave);
        m_pendingSave = 0;
    }
    if (m_hasLoaded && m_document)
        m_store->save(*m_document);
}

// Tabs ------------------------------------------------------------------------------------------

void ScratchpadService::applyTabOperation(const std::optional<ScratchpadDocument>& next, bool focus) {
    if (!next)
        return;
    // Saved before it is applied: a change the file cannot take is dropped.
    if (!m_store->save(*next))
        return;
    apply(*next, focus);
}

void ScratchpadService::createPad(const QString& defaultName) {
    if (!m_document)
        return;
    applyTabOperation(m_document->addingPad(defaultName, QUuid::createUuid()), true);
}

void ScratchpadService::selectPad(const QUuid& id) {
    if (!m_document || m_document->selectedID == id)
        return;
    applyTabOperation(m_document->selecting(id), true);
}

void ScratchpadService::renamePad(const QUuid& id, const QString& name) {
    if (!m_document)
        return;
    applyTabOperation(m_document->renaming(id, name), m_document->selectedID == id);
}

bool ScratchpadService::closePad(const QUuid& id) {
    if (!m_document)
        return false;
    const std::optional<ScratchpadDocument> next = m_document->removing(id);
    if (!next || !m_store->save(*next))
        return false;
    apply(*next, true);
    return true;
}

// Showing and hiding ----------------------------------------------------------------------------

void ScratchpadService::ensurePanel() {
    if (!m_panel && m_services.makePanel)
        m_panel = m_services.makePanel();
}

void ScratchpadService::show(bool allowsIsland) {
    Q_UNUSED(allowsIsland) // the island does not host the scratchpad page yet
    if (!m_services.isAvailable() || m_modalInteractionActive)
        return;
    if (isVisible()) {
        focusText(false);
        return;
    }
    setPreviewing(false);
    setPinned(!m_services.defaults.boolValue(DefaultsKey::scratchpadCloseOnClickOutside));
    if (!loadApplyingRetention()) {
        if (m_services.toast)
            m_services.toast(warningSymbol, FeatureStrings::scratchpad(L10n::shared().language()).loadFailed);
        return;
    }
    ensurePanel();
    if (!m_panel)
        return;
    m_panel->present();
    focusText(false);
    Q_EMIT visibilityChanged();
}

void ScratchpadService::toggle() {
    if (m_modalInteractionActive)
        return;
    if (isVisible() && m_panel->isKey())
        hide();
    else
        show(true);
}

void ScratchpadService::hide() {
    if (!m_panel)
        return;
    flushSave();
    const bool wasVisible = m_panel->isVisible();
    m_panel->dismiss();
    setPinned(false);
    setPreviewing(false);
    setModalInteractionActive(false);
    if (wasVisible)
        Q_EMIT visibilityChanged();
}

void ScratchpadService::suspend() {
    m_hotkey->unregister();
    hide();
}

void ScratchpadService::focusText(bool requiresKeyWindow) {
    if (!isVisible() || (requiresKeyWindow && !m_panel->isKey()))
        return;
    m_panel->focusEditor();
}

void ScratchpadService::setPinned(bool pinned) {
    if (m_isPinned == pinned)
        return;
    m_isPinned = pinned;
    Q_EMIT isPinnedChanged();
}

void ScratchpadService::setPreviewing(bool previewing) {
    if (m_isPreviewing == previewing)
        return;
    m_isPreviewing = previewing;
    Q_EMIT isPreviewingChanged();
}

// Settings --------------------------------------------------------------------------------------

void ScratchpadService::syncWithPreferences() {
    const bool available = m_services.isAvailable();
    const bool enabled = available && m_services.defaults.boolValue(DefaultsKey::scratchpadShortcutEnabled);
    const GlobalShortcut shortcut =
        GlobalShortcut::saved(DefaultsKey::scratchpadShortcut, GlobalShortcut::scratchpadDefault, m_services.defaults);
    const bool failed = !m_hotkey->sync(enabled, shortcut, DefaultsKey::scratchpadShortcut);
    if (failed != m_shortcutRegistrationFailed) {
        m_shortcutRegistrationFailed = failed;
        Q_EMIT shortcutRegistrationFailedChanged();
    }
    if (!available) {
        hide();
        m_panel.reset();
    }
}

void ScratchpadService::outsideClickPreferenceDidChange() {
    if (isVisible())
        setPinned(!m_services.defaults.boolValue(DefaultsKey::scratchpadCloseOnClickOutside));
}

void ScratchpadService::togglePin() {
    if (isVisible())
        setPinned(!m_isPinned);
}

void ScratchpadService::prepareForSettingsBackup() {
    if (m_hasLoaded)
        flushSave();
    else
        loadApplyingRetention();
}

void ScratchpadService::prepareForSettingsRestore() {
    if (m_pendingSave) {
        m_services.clock.cancel(m_pendingSave);
        m_pendingSave = 0;
    }
    m_hasLoaded = false;
    m_document.reset();
    m_store = std::make_unique<ScratchpadStore>(m_services.directory, m_services.defaults, m_services.container);
}

// Text actions ----------------------------------------------------------------------------------

void ScratchpadService::copyAll() {
    if (!m_text.isEmpty())
        m_services.pasteboard.writePlainText(m_text);
}

void ScratchpadService::clear() {
    if (m_text.isEmpty())
        return;
    if (!(isVisible() && m_panel->clearEditorText()))
        setText(QString());
    if (m_isPreviewing) {
        setPreviewing(false);
        focusText(true);
    }
    flushSave();
}

void ScratchpadService::togglePreview() {
    if (m_text.isEmpty())
        return;
    setPreviewing(!m_isPreviewing);
    if (m_isPreviewing) {
        if (m_panel)
            m_panel->clearEditorFocus();
    } else {
        focusText(true);
    }
}

void ScratchpadService::exportText(const QString& suggestedName) {
    if (m_text.isEmpty() || m_modalInteractionActive || !m_selectedPadID || !isVisible())
        return;
    const QUuid padID = *m_selectedPadID;
    setModalInteractionActive(true);
    flushSave();
    const std::optional<QString> path = m_services.dialogs.chooseSaveLocation(
        platform::DialogService::SaveRequest{suggestedName, {QStringLiteral("*.txt")}, true});
    setModalInteractionActive(false);
    if (path) {
        // The tab's text as it is when the place is chosen.
        const ScratchpadPad* pad = m_document ? m_document->pad(padID) : nullptr;
        const bool written = pad && platform::AtomicFile::write(*path, pad->text.toUtf8(), 0644);
        if (!written && m_services.toast)
            m_services.toast(warningSymbol, FeatureStrings::scratchpad(L10n::shared().language()).exportFailed);
    }
    QPointer<ScratchpadService> self(this);
    platform::MainQueue::post([self] {
        if (self && self->isVisible())
            self->m_panel->present();
    });
}

void ScratchpadService::setModalInteractionActive(bool active) {
    if (m_modalInteractionActive == active)
        return;
    m_modalInteractionActive = active;
    Q_EMIT modalInteractionActiveChanged();
}

bool ScratchpadService::loadForEmbedding() { return m_services.isAvailable() && loadApplyingRetention(); }

void ScratchpadService::commitEdits() { flushSave(); }

// Keys and clicks -------------------------------------------------------------------------------

bool ScratchpadService::handlePanelKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!isVisible())
        return false;
    if (key == Qt::Key_Escape) {
        // A composition takes its own Escape, and so does an open dialog.
        if (m_panel->editorIsComposing() || m_modalInteractionActive)
            return false;
        hide();
        return true;
    }
    if (m_modalInteractionActive)
        return false;
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool commandOnly = held == Qt::ControlModifier;
    std::optional<QString> characters;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        characters = QString(QChar(u'a' + (key - Qt::Key_A)));
    const auto action =
        ScratchpadFocusedTabShortcut::action(characters, commandOnly, canCreatePad(), canClosePad());
    if (!action)
        // Ctrl+T at the tab limit does nothing and does not reach the editor either.
        return commandOnly && key == Qt::Key_T;
    switch (*action) {
    case ScratchpadFocusedTabShortcut::Action::createPad: createPad(pageTitle()); break;
    case ScratchpadFocusedTabShortcut::Action::closeSelectedPad:
        ++m_keyboardCloseSelectedPadSerial;
        Q_EMIT keyboardCloseSelectedPadSerialChanged();
        break;
    case ScratchpadFocusedTabShortcut::Action::hidePad: hide(); break;
    }
    return true;
}

void ScratchpadService::handleOutsideClick(const platform::Point& point, bool onScreenKeyboard) {
    if (!isVisible() || m_isPinned || m_modalInteractionActive || onScreenKeyboard)
        return;
    const std::optional<platform::Rect> frame = m_panel->frame();
    if (!frame)
        return;
    const platform::Rect grown{frame->minX() - outsideClickSlop, frame->minY() - outsideClickSlop,
                               frame->width() + 2 * outsideClickSlop, frame->height() + 2 * outsideClickSlop};
    if (!grown.contains(point))
        hide();
}
