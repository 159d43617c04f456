#include "platform/core/SingleInstance.h"

#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {
const QByteArray kReopen = "reopen\n";
const QByteArray kAcknowledged = "ok\n";

QString defaultName() {
    const QString id = platform::Bundle::main().bundleIdentifier();
    return id.isEmpty() ? QStringLiteral("quorvelle") : id;
}
} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), m_name(name.isEmpty() ? defaultName() : std::move(name)) {}

SingleInstance::~SingleInstance() {
    if (m_lockFd >= 0)
        ::close(m_lockFd); // releases the lock
}

QString SingleInstance::lockFilePath(const QString& name) {
    if (name.isEmpty())
        return platform::Paths::instanceLockFile();
    return platform::Paths::runtimeDirectory() + QLatin1Char('/') + name + QStringLiteral(".lock");
}

QString SingleInstance::socketName() const {
    return platform::Paths::runtimeDirectory() + QLatin1Char('/') + m_name + QStringLiteral(".socket");
}

SingleInstance::Role SingleInstance::claim() {
    // Another user must not be able to hold our lock: the folder is checked before it is used.
    if (const auto folder = Paths::makeRuntimeDirectory(); !folder) {
        m_failure = folder.error();
        return Role::Failed;
    }
    const QString lockPath = lockFilePath(m_name);
    m_lockFd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0) {
        qCWarning(lcApp).noquote() << "cannot open the instance lock" << lockPath;
        m_failure = QStringLiteral("The lock file %1 cannot be opened.").arg(lockPath);
        return Role::Failed;
    }
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
        if (askPrimaryToReopen())
            return Role::Secondary;
        m_failure = QStringLiteral("Quorvelle is already running and does not answer.");
        return Role::Failed;
    }

    // The lock proves no other instance runs, so a socket left behind is stale.
    QLocalServer::removeServer(socketName());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketName()))
        qCWarning(lcApp).noquote() << "cannot listen for reopen requests:" << m_server->errorString();
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (!peer->canReadLine())
                    return;
                if (peer->readLine(64) == kReopen) {
                    peer->write(kAcknowledged);
                    peer->flush();
                    if (onReopenRequested)
                        onReopenRequested();
                }
                peer->disconnectFromServer();
            });
        }
    });
    return Role::Primary;
}

bool SingleInstance::askPrimaryToReopen() const {
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(2000))
        return false;
    socket.write(kReopen);
    socket.flush();
    if (!socket.waitForReadyRead(2000))
        return false;
    return socket.readLine(64) == kAcknowledged;
}

} // namespace platform
