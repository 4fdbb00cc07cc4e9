// An OpenGL driver that aborts as soon as it is loaded, as a broken one may.

#include <cstdlib>

[[gnu::constructor]] static void abortAtLoad() {
    std::abort();
}
