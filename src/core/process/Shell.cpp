#include "core/process/Shell.h"

#include "core/process/BoundedProcessRunner.h"

namespace Shell {

Output run(const QString& path, const QStringList& arguments, double timeout, qint64 maxOutputBytes) {
    const BoundedProcessRunner::Result result = BoundedProcessRunner::run(path, arguments, timeout, maxOutputBytes);
    return Output{result.status, QString::fromUtf8(result.output)};
}

} // namespace Shell
