#pragma once

#include "platform/core/Geometry.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <functional>

// An ordinary window of the application (settings, feedback, about, onboarding, introductions)
// that hosts one view filling it. Its frame is the area of its content, in global y-up
// coordinates; the window manager's decoration lies outside it.
//
// A close the user starts (the close button, Ctrl+W, the window manager) asks shouldClose first;
// a window without a close button closes that way only when shouldClose says yes. A close the
// application makes is not asked. Every close that happens is announced by willClose() before the
// window goes.
class AppWindow : public QQuickWindow {
    Q_OBJECT
public:
    // standard: titled, closable, minimizable, resizable. dialog and intro: titled and closable,
    // of the size the application gives them. lockedIntro: as intro, without a close button.
    enum class Style { standard, dialog, intro, lockedIntro };

    explicit AppWindow(Style style);
    ~AppWindow() override;

    Style style() const { return m_style; }
    void setStyle(Style style);
    bool hasCloseButton() const { return flags().testFlag(Qt::WindowCloseButtonHint); }
    bool isResizable() const { return m_style == Style::standard; }
    // Kept above ordinary windows.
    void setFloating(bool floating);
    bool isFloating() const { return flags().testFlag(Qt::WindowStaysOnTopHint); }
    // A press on the window where its view does not take it moves the window.
    void setMovableByBackground(bool movable);
    bool isMovableByBackground() const { return m_dragHandle != nullptr; }

    // Hosts `view` (the window takes it over) in place of the earlier one.
    void setContentView(QQuickItem* view);
    // `release` runs once the window has stayed closed for `afterMs`: a window opened a few times
    // a day gives its view's memory back in between. Showing the window again cancels it.
    void releaseWhenClosedFor(int afterMs, std::function<void()> release);
    QQuickItem* contentView() const { return m_view; }
    void setContentSize(platform::Size size);
    platform::Size contentSize() const { return platform::Size{double(width()), double(height())}; }

    platform::Rect frame() const;
    void setFrame(const platform::Rect& frame);

    // Shows the window in front and gives it the keyboard.
    void bringForward();
    // The close button's path: asks shouldClose.
    void performClose();
    // Closes without asking.
    void closeWindow();

    // Asked before a close the user started; false keeps the window open. Missing means yes, except
    // for a window without a close button.
    std::function<bool()> shouldClose;

Q_SIGNALS:
    void willClose();
    // The user changed the window's size (not a placement of the application).
    void userResized();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyFlags();
    void tellWindowManager();
    // Keeps a window that is not resizable at `size`.
    void holdSize(QSize size);
    bool userMayClose() const;
    void layoutContent();

    Style m_style;
    QTimer m_closedTimer;
    std::function<void()> m_releaseWhenClosed;
    bool m_floating = false;
    bool m_closingWithoutAsking = false;
    QSize m_placedSize;
    QPointer<QQuickItem> m_view;
    QQuickItem* m_dragHandle = nullptr;
};
