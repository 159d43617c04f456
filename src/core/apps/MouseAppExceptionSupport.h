#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <functional>
#include <optional>

// The app identity rule that settings lists, the installed-app catalogue and the app pickers share:
// an application is named by its desktop-file id ("org.gnome.Nautilus", without ".desktop"), or,
// when it has none, by the absolute path of its executable with symbolic links resolved.
namespace MouseAppExceptionSupport {

// True for an executable-path identity (it begins with "/"), false for a desktop-file id.
bool isExecutablePathIdentity(const QString& identity);

// The desktop-file id when one is given (even an empty one); otherwise the executable path, asked
// for only then, symlinks resolved, when it exists and begins with "/"; otherwise none.
std::optional<QString> identity(const std::optional<QString>& bundleID,
                                const std::function<std::optional<QString>()>& executablePath);

// The identity of a file the user picked: a desktop entry of an application gives its id (the
// file name without ".desktop"); any other file its resolved absolute path; none for a location
// that is not an absolute local path or an entry that is not an application.
std::optional<QString> pickedIdentity(const QUrl& url);

} // namespace MouseAppExceptionSupport
