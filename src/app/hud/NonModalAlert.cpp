#include "app/hud/NonModalAlert.h"

#include "app/hud/HudViews.h"
#include "app/look/ViewEngine.h"
#include "app/look/WindowUtilities.h"
#include "platform/core/Log.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <cmath>

namespace {

QList<std::shared_ptr<NonModalAlert>>& openAlerts() {
    static QList<std::shared_ptr<NonModalAlert>>* list = [] {
        // Windows still open at the end go before the window system does.
        qAddPostRoutine([] { openAlerts().clear(); });
        return new QList<std::shared_ptr<NonModalAlert>>;
    }();
    return *list;
}

// Keeps the window up until a button or the owner closes the alert.
class AlertWindow final : public QQuickWindow {
public:
    AlertWindow() { setFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint); }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

void centreThenFront(QQuickWindow& window) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.setPosition(area.center() - QPoint(window.width() / 2, window.height() / 2));
    }
    window.show(); // a window being mapped comes up in front
    window.requestActivate();
}

} // namespace

NonModalAlert::NonModalAlert(Alert alert, Completion completion)
    : m_alert(std::move(alert)), m_completion(std::move(completion)) {}

NonModalAlert::~NonModalAlert() = default;

std::shared_ptr<NonModalAlert> NonModalAlert::present(Alert alert, Completion completion, ShowWindow show,
                                                      QQmlEngine* engine) {
    if (alert.buttonTitles.isEmpty())
        alert.buttonTitles.append(QCoreApplication::translate("QPlatformTheme", "OK"));
    std::shared_ptr<NonModalAlert> instance(new NonModalAlert(std::move(alert), std::move(completion)));

    QQmlEngine& views = engine ? *engine : ViewEngine::shared();
    QQmlComponent component(&views, HudViews::url(QStringLiteral("NonModalAlertView")));
    QObject* made =
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(instance.get())}});
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qCWarning(lcApp).noquote() << "alert view not made:" << component.errorString();
        delete made;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);

    instance->m_window = std::make_unique<AlertWindow>();
    QQuickWindow& window = *instance->m_window;
    view->setParentItem(window.contentItem());
    view->setParent(&window);
    instance->m_view = view;
    const QSizeF size = WindowUtilities::fittingSize(view);
    window.resize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    view->setSize(window.size());

    openAlerts().append(instance);
    if (show)
        show(window);
    else
        centreThenFront(window);
    return instance;
}

QList<std::shared_ptr<NonModalAlert>> NonModalAlert::open() { return openAlerts(); }

void NonModalAlert::dismiss(int response) {
    if (!m_completion)
        return;
    const Completion completion = std::move(m_completion);
    m_completion = nullptr;
    if (m_window)
        m_window->hide();
    // The list may hold the last reference: keep this alive until the completion has run.
    std::shared_ptr<NonModalAlert> self;
    auto& list = openAlerts();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            self = list.takeAt(i);
            break;
        }
    }
    completion(response);
    if (m_window) {
        // The window goes later, as a button of its view may be running this; the alert stays
        // until the view is gone, so the view never sees it vanish.
        if (self && m_view)
            connect(m_view, &QObject::destroyed, [self] {});
        m_window.release()->deleteLater();
    }
}

QVariantList NonModalAlert::buttons() const {
    QVariantList list;
    for (qsizetype i = m_alert.buttonTitles.size() - 1; i >= 0; --i) {
        list.append(QVariantMap{{QStringLiteral("title"), m_alert.buttonTitles[i]},
                                {QStringLiteral("index"), int(i)},
                                {QStringLiteral("isDefault"), i == 0}});
    }
    return list;
}

void NonModalAlert::respond(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= m_alert.buttonTitles.size())
        return;
    dismiss(firstButtonResponse + buttonIndex);
}
