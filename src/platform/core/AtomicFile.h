#pragma once

#include "platform/core/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <sys/types.h>

namespace platform {

// Whole-file writes that readers never see half done: the bytes go to a temporary file beside
// the destination, created with the final mode before the first byte, then renamed over it.
namespace AtomicFile {

enum class Error {
    CreateFailed,  // no temporary file could be made in the destination's folder
    ModeFailed,    // the requested mode could not be set or did not stick
    WriteFailed,   // writing or flushing the bytes failed
    ReplaceFailed, // the temporary file could not replace the destination
};

Status<Error> write(const QString& path, const QByteArray& data, mode_t mode = 0600);

QString describe(Error error);

} // namespace AtomicFile
} // namespace platform
