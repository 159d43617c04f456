// quorvelle-relaunch LOCK-FILE WAIT-SECONDS EXECUTABLE [ARGUMENT...]
//
// Waits until nobody holds the lock on LOCK-FILE (the running application holds it for its whole
// life), lets go of it again so that the new process can take it, and replaces itself with
// EXECUTABLE. Gives up, starting nothing, when the lock is still held after WAIT-SECONDS.
// Started detached by DetachedProcess; plain POSIX, so that it starts fast and needs nothing.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

enum Exit { Usage = 64, NoLock = 66, StillHeld = 75, NotStarted = 127 };

void onAlarm(int) {}

bool parseSeconds(const char* text, unsigned& seconds) {
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value == 0 || value > 3600 || text[0] == '-')
        return false;
    seconds = static_cast<unsigned>(value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    unsigned seconds = 0;
    if (argc < 4 || !parseSeconds(argv[2], seconds) || argv[3][0] != '/')
        return Usage;

    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return NoLock;

    // The alarm interrupts the blocking flock (no SA_RESTART); no other signal is caught.
    struct sigaction action {};
    action.sa_handler = onAlarm;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    ::alarm(seconds);
    const int locked = ::flock(fd, LOCK_EX);
    ::alarm(0);
    if (locked != 0)
        return StillHeld;
    ::close(fd); // lets go of the lock: the new process takes it itself

    ::execv(argv[3], argv + 3);
    return NotStarted;
}
