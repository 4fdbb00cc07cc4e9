// Loaded before the C library, stands in for the locks of file systems that this machine cannot mount. The variable
// FILE_LOCKS chooses which:
//   "records"  flock as a network file system emulates it: a record lock over the whole file, so that an exclusive
//              lock needs a descriptor open for writing (EBADF otherwise), and a lock is the process's, not the
//              descriptor's. Record locks themselves are the system's.
//   a number   a file system that keeps no locks: every flock and every record lock fails with that errno (ENOLCK,
//              EOPNOTSUPP, ENOSYS, ...).
// Unset, everything is the system's.

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

namespace {

/// The errno that every lock fails with, or 0.
int failure() {
    const char* chosen = std::getenv("FILE_LOCKS");
    return chosen && std::strcmp(chosen, "records") != 0 ? std::atoi(chosen) : 0;
}

bool isRecordLock(int command) {
    return command == F_SETLK || command == F_SETLKW || command == F_GETLK || command == F_OFD_SETLK ||
           command == F_OFD_SETLKW || command == F_OFD_GETLK;
}

using Fcntl = int (*)(int, int, ...);

/// The C library's own, under its name for 64-bit offsets, which the newer callers use, where it has one.
int passOn(int file, int command, void* argument) {
    static void* const wide = dlsym(RTLD_NEXT, "fcntl64");
    static const auto next = reinterpret_cast<Fcntl>(wide ? wide : dlsym(RTLD_NEXT, "fcntl"));
    return next(file, command, argument);
}

} // namespace

extern "C" {

int flock(int file, int operation) {
    static const auto next = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "flock"));
    const char* chosen = std::getenv("FILE_LOCKS");
    if (!chosen)
        return next(file, operation);
    if (const int error = failure(); error != 0) {
        errno = error;
        return -1;
    }
    struct flock record {};
    record.l_whence = SEEK_SET;
    record.l_type = (operation & LOCK_UN) ? F_UNLCK : (operation & LOCK_EX) ? F_WRLCK : F_RDLCK;
    const int result = passOn(file, (operation & LOCK_NB) ? F_SETLK : F_SETLKW, &record);
    if (result != 0 && errno == EACCES)
        errno = EWOULDBLOCK;
    return result;
}

// Every argument that fcntl takes fits where a pointer does, so it is passed on as one.
int fcntl(int file, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (const int error = failure(); error != 0 && isRecordLock(command)) {
        errno = error;
        return -1;
    }
    return passOn(file, command, argument);
}

int fcntl64(int file, int command, ...) __attribute__((alias("fcntl")));
}
