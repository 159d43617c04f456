#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <bit>
#include <sys/stat.h>

namespace settingstest {

// The lcPlatform warnings logged while it lives.
class PlatformWarnings {
public:
    PlatformWarnings() : m_previous(qInstallMessageHandler(&PlatformWarnings::handle)) { s_lines.clear(); }
    ~PlatformWarnings() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg && qstrcmp(context.category, "quorvelle.platform") == 0)
            s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// The files a broken settings file at `path` was moved aside to.
inline QStringList asideFiles(const QString& path) {
    const QFileInfo info(path);
    return QDir(info.path()).entryList({info.fileName() + ".corrupt-*"}, QDir::Files, QDir::Name);
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// The process's peak resident memory so far, in KiB; resetPeakResident() starts it again from
// what is resident now, where the kernel allows it.
inline qint64 peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

inline void resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Binary property lists made object by object, for inputs no writer would produce.
// References and offsets are four bytes wide.
namespace bin {

inline QByteArray bigEndian(quint64 value, int size) {
    QByteArray out;
    for (int i = size - 1; i >= 0; --i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
    return out;
}

inline QByteArray withCount(int kind, quint64 count) {
    QByteArray out;
    if (count < 15)
        return out.append(static_cast<char>((kind << 4) | static_cast<int>(count)));
    out.append(static_cast<char>((kind << 4) | 0x0f));
    out.append(static_cast<char>(0x13));
    return out + bigEndian(count, 8);
}

inline QByteArray array(const QList<quint32>& refs) {
    QByteArray out = withCount(0xA, refs.size());
    for (quint32 ref : refs)
        out += bigEndian(ref, 4);
    return out;
}

inline QByteArray dict(const QList<quint32>& keys, const QList<quint32>& values) {
    QByteArray out = withCount(0xD, keys.size());
    for (quint32 ref : keys + values)
        out += bigEndian(ref, 4);
    return out;
}

inline QByteArray ascii(const QByteArray& text) { return withCount(0x5, text.size()) + text; }
inline QByteArray int8(qint64 value) { return QByteArray(1, '\x13') + bigEndian(static_cast<quint64>(value), 8); }
// A 16-byte integer: how writers store unsigned values above the signed range.
inline QByteArray int16(quint64 value) { return QByteArray(1, '\x14') + bigEndian(0, 8) + bigEndian(value, 8); }
inline QByteArray date(double secondsSince2001) {
    return QByteArray(1, '\x33') + bigEndian(std::bit_cast<quint64>(secondsSince2001), 8);
}
inline QByteArray uid(quint8 value) { return QByteArray("\x80", 1) + QByteArray(1, static_cast<char>(value)); }

inline QByteArray plist(const QList<QByteArray>& objects, quint64 top = 0) {
    QByteArray out("bplist00");
    QList<quint64> offsets;
    for (const QByteArray& object : objects) {
        offsets.append(static_cast<quint64>(out.size()));
        out += object;
    }
    const quint64 table = static_cast<quint64>(out.size());
    for (quint64 offset : offsets)
        out += bigEndian(offset, 4);
    out += QByteArray(6, '\0');
    out.append(static_cast<char>(4)).append(static_cast<char>(4));
    return out + bigEndian(static_cast<quint64>(objects.size()), 8) + bigEndian(top, 8) + bigEndian(table, 8);
}

// Object i is an array holding object i + 1; the last is the integer 1.
inline QByteArray chain(int levels) {
    QList<QByteArray> objects;
    for (int i = 0; i < levels; ++i)
        objects.append(array({static_cast<quint32>(i + 1)}));
    objects.append(int8(1));
    return plist(objects);
}

} // namespace bin
} // namespace settingstest
