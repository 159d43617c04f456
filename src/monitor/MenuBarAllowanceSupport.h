#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <optional>

// Whether the desktop allows the application's menu-bar item, as a desktop's own record of
// allowed items says. Only the fields named below are read; any other shape is unknown.
namespace MenuBarAllowanceSupport {

enum class Allowance { allowed, disallowed, unknown };

// The record's place under the home folder on the system that keeps one.
inline const QString groupContainerPlistPath = QStringLiteral(
    "Library/Group Containers/group.com.apple.controlcenter/Library/Preferences/group.com.apple.controlcenter.plist");

// Linux desktops keep no such record: a tray shows every item it is given, so this is unknown.
Allowance currentAllowance(const std::optional<QString>& bundleID);
// From the record's bytes: a property list whose "trackedApplications" data is itself a
// property list, an array of entries.
Allowance allowance(const QString& bundleID, const QByteArray& groupContainerPlist);
// The first entry whose location.bundle._0 is the identifier decides by its "isAllowed".
Allowance allowance(const QString& bundleID, const QVariantList& trackedApplications);

} // namespace MenuBarAllowanceSupport
