#pragma once

#include "FakeSystemTree.h"
#include "TestEnvironment.h"
#include "core/apps/InstalledApps.h"
#include "platform/desktop/SimRunningApps.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) { *out << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}'; }

// A temporary XDG tree of application folders (the user's, a local one, the system's and
// Flatpak's) and a session of simulated running applications.
class AppTreeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        home = testsupport::temporaryHome();
        user = home + QStringLiteral("/.local/share/applications");
        local = home + QStringLiteral("/usr/local/share/applications");
        system = home + QStringLiteral("/usr/share/applications");
        flatpak = home + QStringLiteral("/flatpak/exports/share/applications");
        for (const QString& folder : {user, local, system, flatpak})
            QDir().mkpath(folder);
        environment.folders = {{user, false}, {local, false}, {system, true}, {flatpak, false}};
        environment.home = home;
        environment.locale = QStringLiteral("en_US");
        environment.running = &running;
        environment.proc = proc.systemRoot();
    }

    // An application entry; `extra` lines go into its main group.
    QString entry(const QString& folder, const QString& file, const QString& name, const QString& extra = {}) {
        return write(folder + QLatin1Char('/') + file,
                     QStringLiteral("# generated\n[Desktop Entry]\nType=Application\nName=%1\nExec=true\n%2\n"
                                    "[Desktop Action new]\nName=Not this one\n")
                         .arg(name, extra));
    }

    static QString write(const QString& path, const QString& text) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    static QString executable(const QString& path) {
        write(path, QStringLiteral("#!/bin/sh\n"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QString home, user, local, system, flatpak;
    platform::SimRunningApps running;
    testsupport::FakeSystemTree proc;
    InstalledApps::Environment environment;
};
