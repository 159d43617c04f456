// Another process sharing a settings file, for the tests of the file store:
//
//   settings-writer PATH [--wait] [set KEY TEXT | remove KEY]...
//
// Opens PATH with the file store and prints "loaded". With --wait it then reads one line from
// standard input before going on, so the test can change the file while this process holds an
// older copy. It applies the changes in order, saves, prints "saved" and exits 0 (1 when the
// save failed, 2 on wrong arguments).

#include "platform/settings/LinuxUserDefaults.h"

#include <QtCore/QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return 2;
    platform::LinuxUserDefaults defaults(arguments.takeFirst());
    std::puts("loaded");
    std::fflush(stdout);
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--wait")) {
        arguments.removeFirst();
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            return 2;
    }
    while (!arguments.isEmpty()) {
        const QString verb = arguments.takeFirst();
        if (verb == QLatin1String("set") && arguments.size() >= 2) {
            const QString key = arguments.takeFirst();
            defaults.setValue(key, arguments.takeFirst());
        } else if (verb == QLatin1String("remove") && !arguments.isEmpty()) {
            defaults.removeValue(arguments.takeFirst());
        } else {
            return 2;
        }
    }
    if (!defaults.synchronize())
        return 1;
    std::puts("saved");
    return 0;
}
