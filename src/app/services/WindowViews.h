#pragma once

#include "platform/core/Geometry.h"

#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <functional>
#include <map>

class QQuickItem;

// The application's own windows by id; the area that owns what a window shows provides its view.
namespace WindowID {
inline const QString settings = QStringLiteral("settings");
// `variant` is the feedback kind's raw value.
inline const QString feedback = QStringLiteral("feedback");
// `variant` is the onboarding mode's raw value.
inline const QString onboarding = QStringLiteral("onboarding");
// The view lays itself out for `availableSize`; it may have an "availableSize" property (QSizeF)
// that follows the screen.
inline const QString updateHighlights = QStringLiteral("updateHighlights");
inline const QString supportIntro = QStringLiteral("supportIntro");
inline const QString updateShowcase = QStringLiteral("updateShowcase");
// `values` holds "version" and "notes"; `done` installs the update, `cancel` closes.
inline const QString updatePreview = QStringLiteral("updatePreview");
} // namespace WindowID

// What the window asks of a new view.
struct WindowViewRequest {
    QString variant;
    platform::Size availableSize;
    QVariantMap values;
    // The view is finished (or asks to close); the window closes.
    std::function<void()> done;
    std::function<void()> cancel;
};

struct WindowView {
    // A new view for the window, which takes it over.
    std::function<QQuickItem*(const WindowViewRequest& request)> make;
    // The window's title in the interface language; none keeps the window's own.
    std::function<QString()> title;
};

// The views of the application's windows, each registered under its window's id by the area that
// owns it, so the windows name no feature. A window whose view is missing is not opened (the
// settings window, which sizes itself, opens empty). Main thread only.
class WindowViews {
public:
    static WindowViews& shared();

    // A later registration of the same id replaces the earlier one; an empty view removes it.
    void provide(const QString& windowID, WindowView view);
    bool has(const QString& windowID) const;
    // Nothing when the window has no view.
    QQuickItem* make(const QString& windowID, const WindowViewRequest& request) const;
    QString title(const QString& windowID) const;

private:
    std::map<QString, WindowView> m_views;
};
