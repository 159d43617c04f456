#pragma once

#include "platform/core/Geometry.h"

#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

// The application's floating panel: frameless, above ordinary windows, on every desktop, off the
// task bar and window cycling. By default it never takes the keyboard, so showing it leaves the
// frontmost application active; a keyable panel can take it. It lets clicks through to whatever
// lies beneath when asked. Owners put one view in it and place it in global coordinates.
class OverlayPanel : public QQuickWindow {
    Q_OBJECT
public:
    struct Options {
        // The panel may take the keyboard (for panels with shortcuts or text fields).
        bool canBecomeKey = false;
        bool ignoresMouseEvents = false;
        bool hasShadow = true;
    };

    OverlayPanel();
    explicit OverlayPanel(Options options);
    ~OverlayPanel() override;

    bool canBecomeKey() const { return m_canBecomeKey; }
    bool ignoresMouseEvents() const { return flags().testFlag(Qt::WindowTransparentForInput); }
    void setIgnoresMouseEvents(bool ignores);
    bool hasShadow() const { return !flags().testFlag(Qt::NoDropShadowWindowHint); }
    void setHasShadow(bool shadow);

    // Hosts `view` (the panel takes it over) filling the panel, in place of the earlier view.
    void setView(QQuickItem* view);
    QQuickItem* view() const { return m_view; }
    void removeView();

    // The frame in global coordinates (y up).
    void setFrame(const platform::Rect& frame);
    platform::Rect frame() const;

    // Shows the panel in front without activating the application.
    void orderFrontRegardless();
    // Shows it in front and gives it the keyboard; a panel that cannot become key only shows.
    void makeKeyAndOrderFront();
    void orderOut();

    // The window system's number of the panel's window.
    quint32 windowNumber() const { return quint32(winId()); }

private:
    bool m_canBecomeKey;
    QPointer<QQuickItem> m_view;
};
