#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>

class BoundedProcessCancellation;

// Runs a system tool to its end with a time limit and an output cap. The tool is started by
// absolute path with an argument list (never through a search path or a shell), in a process
// group of its own, with standard output and standard error on one pipe. The pipe is always read
// to its end, so a tool that prints without end never stalls; what goes beyond the cap is read
// and dropped. It blocks the calling thread: call it from a background thread, never the main one.
namespace BoundedProcessRunner {

struct Result {
    // The tool's exit code, or the number of the signal that ended it; -1 when it could not be
    // started, when its token refused the run, or when the time limit passed.
    std::int32_t status = -1;
    // Standard output and standard error in the order the bytes arrived, cut at the cap.
    QByteArray output;
    bool timedOut = false;

    bool operator==(const Result&) const = default;
};

// When the limit passes, the tool's process group gets SIGTERM, SIGKILL half a second later if
// the tool is still there, and whatever is left of the group SIGKILL once the tool has ended; the
// last bytes written are then collected for up to 0.2 s. A call returns at most `timeout` + 1.2 s
// after the start. A negative or not-a-number `timeout` counts as 0; a negative cap as 0.
Result run(const QString& path, const QStringList& arguments, double timeout, qint64 maxOutputBytes,
           BoundedProcessCancellation* cancellation = nullptr);

} // namespace BoundedProcessRunner
