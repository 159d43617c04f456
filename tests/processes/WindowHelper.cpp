// A small application with one window, for the desktop tests: it quits when its window is closed,
// and writes its pid to the file it is given once the window is shown.
//   processes_window_helper <pid file>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QRasterWindow>
#include <QtCore/QTimer>
#include <unistd.h>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QRasterWindow window;
    window.setTitle(QStringLiteral("Quorvelle process test"));
    window.resize(200, 120);
    window.show();
    if (app.arguments().size() > 1) {
        QTimer::singleShot(0, [&] {
            QFile file(app.arguments().at(1));
            if (file.open(QIODevice::WriteOnly | QIODevice::Append))
                file.write(QByteArray::number(::getpid()) + '\n');
        });
    }
    return app.exec();
}
