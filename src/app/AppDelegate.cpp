#include "app/AppDelegate.h"

#include "app/StatusItemController.h"
#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/StatusItem.h"

#include <QtCore/QCoreApplication>

namespace {
AppDelegate* g_delegate = nullptr;
}

AppDelegate* appDelegate() { return g_delegate; }

AppDelegate::AppDelegate(platform::Platform& platform, QObject* parent) : QObject(parent), m_platform(platform) {
    if (!g_delegate)
        g_delegate = this;
}

AppDelegate::~AppDelegate() {
    if (g_delegate == this)
        g_delegate = nullptr;
}

void AppDelegate::applicationDidFinishLaunching() {
    m_statusController = std::make_unique<StatusItemController>(m_platform.makeStatusItem());
    m_statusController->onRightClick = [this](platform::StatusItem* item) { presentContextMenu(item); };
    qCInfo(lcApp) << "started";
}

void AppDelegate::applicationWillTerminate() {
    if (m_terminated)
        return;
    m_terminated = true;
    m_statusController.reset();
    qCInfo(lcApp) << "stopped";
}

void AppDelegate::quitApp() { QCoreApplication::quit(); }

platform::Menu AppDelegate::buildContextMenu() {
    using platform::MenuItem;
    platform::Menu menu;
    menu << MenuItem::makeAction(QStringLiteral("Quit Quorvelle"), [this] { quitApp(); }, QStringLiteral("q"));
    return menu;
}

void AppDelegate::presentContextMenu(platform::StatusItem* from) {
    if (!m_statusController)
        return;
    platform::StatusItem* host = m_statusController->menuHost(from);
    host->popUpMenu(buildContextMenu());
}
