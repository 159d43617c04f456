// Another application that owns the test desktop's clipboard with representations of its own
// choosing, as a password manager does, until it is killed:
//
//   clipboard-owner TYPE=TEXT...
//
// Prints "owning" once the clipboard is its own; exits 1 when it could not take it.

#include "platform/pasteboard/LinuxPasteboard.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    std::unique_ptr<platform::LinuxPasteboard> board = platform::LinuxPasteboard::open();
    if (!board)
        return 1;
    QList<platform::PasteboardItem> items;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        const qsizetype equals = argument.indexOf('=');
        if (equals <= 0)
            return 2;
        items.append({QString::fromUtf8(argument.left(equals)), argument.mid(equals + 1)});
    }
    if (!board->write(items))
        return 1;
    std::puts("owning");
    std::fflush(stdout);
    // The pasteboard's own thread answers the requests.
    for (;;)
        ::pause();
}
