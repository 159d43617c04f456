#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Geometry.h"
#include "scratchpad/ScratchpadDocument.h"
#include "scratchpad/ScratchpadPanelHost.h"
#include "scratchpad/ScratchpadStore.h"
#include "scratchpad/ScratchpadSupport.h"

#include <QtCore/QObject>
#include <functional>
#include <memory>
#include <optional>

class QuickToolHotkey;
class SystemShortcutTakeover;

namespace platform {
class DialogService;
class GeneralPasteboardAccess;
class GlobalHotkeys;
class UserDefaults;
} // namespace platform

// The scratchpad at run time: the document in memory, saved 0.8 s after the last edit; the tabs,
// the selection and the selected tab's text for the views; the floating panel with its hot key,
// its keys and its closing on an outside click; export and copying. Main thread only.
class ScratchpadService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shortcutRegistrationFailed READ shortcutRegistrationFailed NOTIFY shortcutRegistrationFailedChanged)
    Q_PROPERTY(bool isPinned READ isPinned NOTIFY isPinnedChanged)
    Q_PROPERTY(bool isPreviewing READ isPreviewing NOTIFY isPreviewingChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    static constexpr double saveDelay = 0.8;
    static constexpr quint32 hotKeyID = 18;
    // Clicks this close outside the panel's edge do not count as outside.
    static constexpr double outsideClickSlop = 2;

    struct Services {
        platform::UserDefaults& defaults;
        platform::Clock& clock;
        platform::GeneralPasteboardAccess& pasteboard;
        platform::DialogService& dialogs;
        // The folder of the scratchpad file and the private folder around it.
        std::optional<QString> directory;
        std::optional<QString> container;
        // Whether the scratchpad feature is installed.
        std::function<bool()> isAvailable;
        // The panel, made on the first show.
        std::function<std::unique_ptr<ScratchpadPanelHost>()> makePanel;
        // The application's toast: symbol and message.
        std::function<void(const QString&, const QString&)> toast;
        // The global hot keys and the take-over of the desktop's equal shortcut; none uses the
        // platform's and the shared one.
        platform::GlobalHotkeys* hotkeys = nullptr;
        SystemShortcutTakeover* takeover = nullptr;
    };

    explicit ScratchpadService(Services services, QObject* parent = nullptr);
    ~ScratchpadService() override;

    static ScratchpadService& shared();
    // The shared instance's panel and toast, set by the application before the first show.
    static void setApplicationHooks(std::function<std::unique_ptr<ScratchpadPanelHost>()> makePanel,
                                    std::function<void(const QString&, const QString&)> toast);
    static ScratchpadService* sharedIfMade();

    bool shortcutRegistrationFailed() const { return m_shortcutRegistrationFailed; }
    bool isPinned() const { return m_isPinned; }
    bool isPreviewing() const { return m_isPreviewing; }
    const QVector<ScratchpadPad>& pads() const { return m_pads; }
    std::optional<QUuid> selectedPadID() const { return m_selectedPadID; }
    int keyboardCloseSelectedPadSerial() const { return m_keyboardCloseSelectedPadSerial; }
    QString text() const { return m_text; }
    // Every keystroke of the editor arrives here.
    void setText(const QString& text);

    bool canCreatePad() const { return m_pads.size() < ScratchpadDocument::maximumPadCount; }
    bool canClosePad() const { return m_pads.size() > 1; }
    QString selectedPadName() const;
    bool isVisible() const { return m_panel && m_panel->isVisible(); }
    bool hasLoaded() const { return m_hasLoaded; }
    bool modalInteractionActive() const { return m_modalInteractionActive; }

    void show(bool allowsIsland = true);
    void toggle();
    void hide();
    // At quit and before removal: the hot key goes, then as hide.
    void suspend();

    void syncWithPreferences();
    void outsideClickPreferenceDidChange();
    void prepareForSettingsBackup();
    void prepareForSettingsRestore();

    void createPad(const QString& defaultName);
    void selectPad(const QUuid& id);
    void renamePad(const QUuid& id, const QString& name);
    bool closePad(const QUuid& id);

    void copyAll();
    // Through the editor when it is there, so the clearing can be undone.
    void clear();
    void togglePreview();
    void togglePin();
    void exportText(const QString& suggestedName);

    void setModalInteractionActive(bool active);
    bool loadForEmbedding();
    void commitEdits();

    // A key pressed in the panel: Qt key, modifiers and whether an input method composes. True
    // when the service took it.
    bool handlePanelKey(int key, Qt::KeyboardModifiers modifiers);
    // A mouse button pressed anywhere on the desktop, at a global point (y up). `onScreenKeyboard`:
    // the point lies on an on-screen keyboard.
    void handleOutsideClick(const platform::Point& point, bool onScreenKeyboard);

    // For tests and the benchmark.
    const ScratchpadStore& store() const { return *m_store; }
    std::optional<ScratchpadDocument> document() const { return m_document; }
    ScratchpadPanelHost* panel() const { return m_panel.get(); }
    QuickToolHotkey& hotkey() { return *m_hotkey; }
    bool hasPendingSave() const { return m_pendingSave != 0; }

Q_SIGNALS:
    void shortcutRegistrationFailedChanged();
    void isPinnedChanged();
    void isPreviewingChanged();
    void padsChanged();
    void selectedPadIDChanged();
    void keyboardCloseSelectedPadSerialChanged();
    void textChanged();
    void visibilityChanged();
    void modalInteractionActiveChanged();

private:
    bool loadApplyingRetention();
    void apply(const ScratchpadDocument& document, bool focus);
    void scheduleSave();
    void flushSave();
    void ensurePanel();
    void focusText(bool requiresKeyWindow);
    void applyTabOperation(const std::optional<ScratchpadDocument>& next, bool focus);
    void setPinned(bool pinned);
    void setPreviewing(bool previewing);
    QString pageTitle() const;
    double now() const;

    Services m_services;
    std::unique_ptr<QuickToolHotkey> m_hotkey;
    std::unique_ptr<ScratchpadStore> m_store;
    std::unique_ptr<ScratchpadPanelHost> m_panel;
    std::optional<ScratchpadDocument> m_document;
    QVector<ScratchpadPad> m_pads;
    std::optional<QUuid> m_selectedPadID;
    QString m_text;
    platform::TimerId m_pendingSave = 0;
    int m_keyboardCloseSelectedPadSerial = 0;
    bool m_shortcutRegistrationFailed = false;
    bool m_isPinned = false;
    bool m_isPreviewing = false;
    bool m_hasLoaded = false;
    bool m_isReplacingText = false;
    bool m_modalInteractionActive = false;
};
