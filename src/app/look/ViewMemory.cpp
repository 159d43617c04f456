#include "app/look/ViewMemory.h"

#include "app/look/ViewEngine.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <malloc.h>

ViewMemory::ViewMemory(int settleMs, QObject* parent) : QObject(parent) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &ViewMemory::release);
    QCoreApplication::instance()->installEventFilter(this);
}

ViewMemory::~ViewMemory() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

namespace {
ViewMemory* g_installed = nullptr;
}

void ViewMemory::install() {
    if (!g_installed)
        g_installed = new ViewMemory(defaultSettleMs, QCoreApplication::instance());
}

void ViewMemory::releaseSoon() {
    if (g_installed)
        g_installed->m_settle.start();
}

bool ViewMemory::eventFilter(QObject* watched, QEvent* event) {
    // Reopening a window within the settle time postpones the pass, so a quick close and open
    // never pays for rebuilding what was just released.
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Show) && watched->isWindowType())
        m_settle.start();
    return false;
}

void ViewMemory::release() {
    bool anyVisible = false;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (window->isVisible())
            anyVisible = anyVisible || window->type() != Qt::ToolTip;
        else if (quick)
            quick->releaseResources();
    }
    if (!anyVisible) {
        if (ViewEngine::exists())
            ViewEngine::shared().trimComponentCache();
        // What the views freed stays in the allocator's arenas until asked for.
        malloc_trim(0);
    }
    Q_EMIT released(!anyVisible);
}
