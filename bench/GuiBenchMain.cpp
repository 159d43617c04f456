#include "BenchRun.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

// Benchmarks that draw or show views: text needs a GUI application, offscreen when no display is
// asked for; what they store goes to a home of their own.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
