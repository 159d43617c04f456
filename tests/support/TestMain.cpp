// The main of every test executable: a Qt application object of the right kind, then GoogleTest
// with a temporary HOME per test.

#include "TestEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef QUORVELLE_TEST_GUI
#include <QtGui/QGuiApplication>
#include <QtQuickControls2/QQuickStyle>
using TestApplication = QGuiApplication;
#else
#include <QtCore/QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
#ifdef QUORVELLE_TEST_GUI
    // Without a display a GUI application aborts; views render offscreen in software.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickStyle::setStyle(QStringLiteral("Basic"));
#endif
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    TestApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(testsupport::makeTemporaryHomeListener());
    return RUN_ALL_TESTS();
}
