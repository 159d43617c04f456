// logind for the end-to-end scripts: the fake of the tests, served on a bus of its own choosing.
//
//   fake-logind [--refuse-inhibit]
//
// Serves org.freedesktop.login1 on the session bus of the test desktop, prints "ready" and runs
// until it is ended. The application finds it there through QUORVELLE_SYSTEM_BUS_ADDRESS. With
// --refuse-inhibit every Inhibit call is answered with an access-denied error.

#include "FakeLogind.h"

#include <QtCore/QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::FakeLogind logind;
    if (!logind.isRunning()) {
        std::fprintf(stderr, "fake-logind: cannot serve on %s\n", qPrintable(logind.busAddress()));
        return 1;
    }
    logind.setRefuseInhibit(app.arguments().contains(QStringLiteral("--refuse-inhibit")));
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
