#include "platform/core/Log.h"

Q_LOGGING_CATEGORY(lcPlatform, "quorvelle.platform")
Q_LOGGING_CATEGORY(lcApp, "quorvelle.app")
Q_LOGGING_CATEGORY(lcMenubar, "quorvelle.menubar")
Q_LOGGING_CATEGORY(lcNotifications, "quorvelle.notifications")
Q_LOGGING_CATEGORY(lcFiles, "quorvelle.files")
