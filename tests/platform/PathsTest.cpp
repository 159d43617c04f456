#include "TestEnvironment.h"
#include "platform/core/Bundle.h"
#include "platform/core/Paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

TEST(Paths, FollowTheBaseDirectoryRules) {
    const QString home = testsupport::temporaryHome();
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(Paths::home(), home);
    EXPECT_EQ(Paths::configHome(), home + "/.config");

    qputenv("XDG_DATA_HOME", "/srv/data/");
    EXPECT_EQ(Paths::dataHome(), "/srv/data");
    qputenv("XDG_CACHE_HOME", "relative/cache"); // relative values are ignored
    EXPECT_EQ(Paths::cacheHome(), home + "/.cache");
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(Paths::stateHome(), home + "/.local/state");
}

TEST(Paths, ApplicationFoldersAreNamedByTheBundleIdentifier) {
    const QString id = Bundle::main().bundleIdentifier();
    ASSERT_TRUE(id.startsWith("com.quorvelle.utils"));
    EXPECT_EQ(Paths::applicationSupport(), Paths::dataHome() + "/" + id);
    EXPECT_EQ(Paths::caches(), Paths::cacheHome() + "/" + id);
    EXPECT_EQ(Paths::preferencesFile(), Paths::configHome() + "/" + id + ".plist");
}

namespace {
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// A temporary folder of this test's own for the fallback, without a session runtime folder;
// the environment and the umask come back afterwards.
class RuntimeFallback {
public:
    RuntimeFallback()
        : m_tmp(testsupport::temporaryHome() + "/tmp"), m_savedTmp(qgetenv("TMPDIR")),
          m_savedRuntime(qgetenv("XDG_RUNTIME_DIR")), m_savedMask(::umask(022)) {
        QDir().mkpath(m_tmp);
        qputenv("TMPDIR", QFile::encodeName(m_tmp));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    ~RuntimeFallback() {
        ::umask(m_savedMask);
        restore("TMPDIR", m_savedTmp);
        restore("XDG_RUNTIME_DIR", m_savedRuntime);
    }
    QString folder() const { return m_tmp + QStringLiteral("/quorvelle-runtime-%1").arg(::geteuid()); }

private:
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QString m_tmp;
    QByteArray m_savedTmp;
    QByteArray m_savedRuntime;
    mode_t m_savedMask;
};
} // namespace

TEST(Paths, TheSessionRuntimeFolderIsUsedWhenItIsPrivate) {
    RuntimeFallback fallback;
    const QString session = testsupport::temporaryHome() + "/run";
    ASSERT_EQ(::mkdir(QFile::encodeName(session).constData(), 0700), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session));
    EXPECT_EQ(Paths::runtimeDirectory(), session);
    EXPECT_EQ(Paths::makeRuntimeDirectory().value(), session);

    // Open to others, it is not the session's private folder: the fallback takes its place and
    // the session's folder is left as it is.
    ::chmod(QFile::encodeName(session).constData(), 0755);
    EXPECT_EQ(Paths::runtimeDirectory(), fallback.folder());
    const auto made = Paths::makeRuntimeDirectory();
    ASSERT_TRUE(made) << made.error().toStdString();
    EXPECT_EQ(made.value(), fallback.folder());
    EXPECT_EQ(modeOf(session), 0755u);
    EXPECT_EQ(Paths::instanceLockFile(), fallback.folder() + "/" + Bundle::main().bundleIdentifier() + ".lock");
}

TEST(Paths, TheFallbackRuntimeFolderIsPrivateOrRefused) {
    const struct Case {
        const char* name;
        std::function<void(const QString& folder)> arrange;
        const char* refusal; // empty: made private and used
    } cases[] = {
        {"missing, whatever the umask", [](const QString&) { ::umask(0277); }, ""},
        {"ours but open to others",
         [](const QString& folder) {
             ::mkdir(QFile::encodeName(folder).constData(), 0700);
             ::chmod(QFile::encodeName(folder).constData(), 01777);
         },
         ""},
        {"a link to a folder of ours",
         [](const QString& folder) {
             const QString target = testsupport::temporaryHome() + "/elsewhere";
             ::mkdir(QFile::encodeName(target).constData(), 0700);
             QFile::link(target, folder);
         },
         "is a symbolic link"},
        {"a file", [](const QString& folder) { QFile(folder).open(QIODevice::WriteOnly); }, "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeFallback fallback;
        c.arrange(fallback.folder());
        const auto made = Paths::makeRuntimeDirectory();
        if (*c.refusal == '\0') {
            ASSERT_TRUE(made) << made.error().toStdString();
            EXPECT_EQ(made.value(), fallback.folder());
            EXPECT_EQ(modeOf(fallback.folder()), 0700u);
        } else {
            ASSERT_FALSE(made);
            EXPECT_TRUE(made.error().contains(fallback.folder())) << made.error().toStdString();
            EXPECT_TRUE(made.error().contains(c.refusal)) << made.error().toStdString();
        }
        QFile::remove(fallback.folder());
        QDir(fallback.folder()).removeRecursively();
    }
}

TEST(Paths, AFallbackRuntimeFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    RuntimeFallback fallback;
    ASSERT_EQ(::mkdir(QFile::encodeName(fallback.folder()).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(fallback.folder()).constData(), 12345, 12345), 0);
    const auto made = Paths::makeRuntimeDirectory();
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error(), fallback.folder() + " belongs to another user (uid 12345)");
    EXPECT_EQ(modeOf(fallback.folder()), 0700u);
}
