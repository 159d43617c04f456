#pragma once

#include "platform/windows/WindowSystem.h"
#include "scratchpad/ScratchpadPanelHost.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <memory>
#include <optional>

class OverlayPanel;
class QQmlEngine;
class QQuickItem;
class ScratchpadService;

namespace platform {
class PointerPresses;
class Screens;
class UserDefaults;
} // namespace platform

// The floating scratchpad panel: a keyable overlay panel on every desktop and off the task bar,
// 380 × 300 and at least 280 × 220, holding ScratchpadView. It takes the keyboard when shown and
// gives it back to the window that had it when it goes. Its keys go to the service before the
// editor sees them, and while it shows, every press anywhere goes to the service, which closes
// the panel on a press outside it.
class ScratchpadPanel final : public QObject, public ScratchpadPanelHost {
    Q_OBJECT
public:
    static constexpr double width = 380;
    static constexpr double height = 300;
    static constexpr double minimumWidth = 280;
    static constexpr double minimumHeight = 220;
    static constexpr double fadeInDuration = 0.13;

    ScratchpadPanel(ScratchpadService& service, platform::UserDefaults& defaults, platform::Screens& screens,
                    platform::WindowSystem& windows, platform::PointerPresses* presses, QQmlEngine* engine = nullptr);

    // Whether the topmost window at a global point, our own skipped, is an on-screen keyboard.
    static bool isOnScreenKeyboard(const QList<platform::WindowInfo>& frontToBack, const platform::Point& point,
                                   qint32 ownPid);
    ~ScratchpadPanel() override;

    bool isVisible() const override;
    bool isKey() const override;
    void present() override;
    void dismiss() override;
    void focusEditor() override;
    void clearEditorFocus() override;
    bool editorIsComposing() const override;
    bool clearEditorText() override;
    std::optional<platform::Rect> frame() const override;

    OverlayPanel* window() const { return m_panel.get(); }
    QQuickItem* view() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensurePanel();
    void center();
    QQuickItem* editor() const;

    ScratchpadService& m_service;
    platform::UserDefaults& m_defaults;
    platform::Screens& m_screens;
    platform::WindowSystem& m_windows;
    platform::PointerPresses* m_presses;
    QQmlEngine* m_engine;
    std::unique_ptr<OverlayPanel> m_panel;
    std::optional<platform::WindowID> m_previousWindow;
};
