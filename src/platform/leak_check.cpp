/*
 * Pins each loaded library with "/dri/" in its path, so that a later `dlclose` does not unload it;
 * without AddressSanitizer it is an empty function.
 */
#include "platform/leak_check.h"

#if defined(__SANITIZE_ADDRESS__)

#include <string_view>

#include <dlfcn.h>
#include <link.h>

void keepGraphicsDriversForTheLeakCheck() {
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void*) {
            if (std::string_view(library->dlpi_name).find("/dri/") != std::string_view::npos)
                dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // Anything but 0 would end the walk.
            return 0;
        },
        nullptr);
}

#else

void keepGraphicsDriversForTheLeakCheck() {}

#endif
