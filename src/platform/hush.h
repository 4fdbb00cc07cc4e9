#pragma once

#include <fcntl.h>
#include <unistd.h>

/// Sound and display libraries print complaints while they look for a device. This keeps them off the terminal.
class Hush {
public:
    Hush() {
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(sink, STDERR_FILENO);
        close(sink);
    }
    ~Hush() {
        dup2(_terminal, STDERR_FILENO);
        close(_terminal);
    }
    Hush(const Hush&) = delete;
    Hush& operator=(const Hush&) = delete;

private:
    int _terminal = dup(STDERR_FILENO);
};
