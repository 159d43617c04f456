#include "TestEnvironment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

namespace {
QString g_home;

class TemporaryHomeListener final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvelle-test-XXXXXX"));
        g_home = m_dir->path();
        qputenv("HOME", QFile::encodeName(g_home));
        const struct {
            const char* name;
            const char* below;
        } folders[] = {{"XDG_CONFIG_HOME", "/.config"},
                       {"XDG_DATA_HOME", "/.local/share"},
                       {"XDG_CACHE_HOME", "/.cache"},
                       {"XDG_STATE_HOME", "/.local/state"}};
        for (const auto& f : folders) {
            const QString path = g_home + QLatin1String(f.below);
            QDir().mkpath(path);
            qputenv(f.name, QFile::encodeName(path));
        }
    }
    void OnTestEnd(const testing::TestInfo&) override {
        m_dir.reset();
        g_home.clear();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
} // namespace

testing::TestEventListener* makeTemporaryHomeListener() { return new TemporaryHomeListener; }

QString temporaryHome() { return g_home; }

void drainMainQueue() {
    // Posted work may post more; enough rounds settle any chain a test builds.
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool inTestDesktop() { return qEnvironmentVariable("QUORVELLE_TEST_DESKTOP") == QLatin1String("1"); }

} // namespace testsupport
