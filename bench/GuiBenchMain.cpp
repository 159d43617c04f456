#include "BenchRun.h"

#include <QtGui/QGuiApplication>

// Benchmarks that draw: text needs a GUI application, offscreen when no display is asked for.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
