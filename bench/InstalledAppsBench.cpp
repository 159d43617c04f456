#include "core/apps/InstalledApps.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const languages[] = {"ar", "bg", "ca", "cs", "da", "de", "el", "en_GB", "eo", "es", "et", "eu", "fa", "fi",
                                 "fr", "gl", "he", "hr", "hu", "id", "it", "ja", "ko", "lt", "lv", "nb", "nl", "pl",
                                 "pt", "pt_BR", "ro", "ru", "sk", "sl", "sr", "sr@latin", "sv", "tr", "uk", "zh_CN"};

// An entry the size of a desktop's own: names, comments and keywords in 40 languages, actions.
QByteArray entryText(int n, bool hidden) {
    QByteArray text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=Application " + QByteArray::number(n) + "\n";
    for (const char* language : languages)
        text += QByteArray("Name[") + language + "]=Anwendung " + QByteArray::number(n) + " " + language + "\n";
    text += "Comment=Does the work of number " + QByteArray::number(n) + "\n";
    for (const char* language : languages)
        text += QByteArray("Comment[") + language + "]=Erledigt die Arbeit von Nummer " + QByteArray::number(n) + "\n";
    for (const char* language : languages)
        text += QByteArray("Keywords[") + language + "]=work;tool;number;" + QByteArray::number(n) + ";\n";
    text += "Exec=/usr/bin/app" + QByteArray::number(n) + " %U\nIcon=app" + QByteArray::number(n) +
            "\nCategories=Utility;Office;\nStartupNotify=true\nActions=new;\n";
    if (hidden)
        text += "NoDisplay=true\n";
    text += "\n[Desktop Action new]\nName=New Window\nExec=/usr/bin/app" + QByteArray::number(n) + " --new\n";
    return text;
}

// 2,000 entries: 1,500 of the system, 300 of the user (100 of them hiding a system entry of the
// same id), 200 exported by Flatpak; 50 of them kept out of menus.
struct Tree {
    QTemporaryDir dir;
    InstalledApps::Environment environment;

    Tree() {
        const QString user = dir.path() + QStringLiteral("/home/.local/share/applications");
        const QString system = dir.path() + QStringLiteral("/usr/share/applications");
        const QString flatpak = dir.path() + QStringLiteral("/var/lib/flatpak/exports/share/applications");
        for (const QString& folder : {user, system, flatpak})
            QDir().mkpath(folder);
        const auto write = [](const QString& folder, int n, bool hidden) {
            QFile file(folder + QStringLiteral("/org.example.App%1.desktop").arg(n));
            file.open(QIODevice::WriteOnly);
            file.write(entryText(n, hidden));
        };
        for (int n = 0; n < 1500; ++n)
            write(system, n, n % 30 == 0);
        for (int n = 1400; n < 1700; ++n)
            write(user, n, false);
        for (int n = 1700; n < 1900; ++n)
            write(flatpak, n, false);
        environment.folders = {{user, false}, {system, true}, {flatpak, false}};
        environment.home = dir.path() + QStringLiteral("/home");
        environment.locale = QStringLiteral("pt_BR");
    }
};

} // namespace

// The whole catalogue, read from disk each time (as the pickers load it).
static void BM_InstalledAppsScan2000Entries(benchmark::State& state) {
    Tree tree;
    qsizetype listed = 0;
    for (auto _ : state) {
        const auto apps = InstalledApps::installedApplications(true, {}, tree.environment);
        listed = apps.size();
        benchmark::DoNotOptimize(apps);
    }
    state.counters["listed"] = double(listed);
}
BENCHMARK(BM_InstalledAppsScan2000Entries)->Unit(benchmark::kMillisecond);
