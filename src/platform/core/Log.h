#pragma once

#include <QtCore/QLoggingCategory>

// Logging categories shared by several areas; an area with its own category declares it beside
// its code as "quorvelle.<category>".
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcMenubar)
Q_DECLARE_LOGGING_CATEGORY(lcNotifications)
Q_DECLARE_LOGGING_CATEGORY(lcFiles)
