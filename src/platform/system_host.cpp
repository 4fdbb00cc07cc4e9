/*
 * Answers the game's questions about its desktop from the environment, the C library and SDL. Most
 * methods ask afresh on each call and keep nothing; a link or clipboard text that SDL refuses only
 * leaves an error in the log. The locale and time zone used here belong to the whole process.
 */
#include "platform/system_host.h"

#include <algorithm>
#include <clocale>
#include <ctime>
#include <map>

#include <langinfo.h>

#include <malloc.h>
#include <sys/utsname.h>

#include <fmt/core.h>

#include "platform/sdl.h"

std::string systemLanguage() {
    static const std::map<std::string_view, const char*> NAMES{
        {"en", "English"},    {"it", "Italian"}, {"fr", "French"}, {"es", "Spanish"},
        {"pt", "Portuguese"}, {"de", "German"},  {"nl", "Dutch"}};

    // In the order in which the system itself lets them override each other.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = SDL_getenv(variable);
        const std::string_view locale = value ? value : "";
        // An empty variable counts as unset, but the first one with text decides, even when its
        // language is not in the table.
        if (locale.empty())
            continue;
        // Cuts at the first separator: "pt_BR.UTF-8" gives "pt", and the list "de:en" gives "de".
        const auto name = NAMES.find(locale.substr(0, locale.find_first_of("_.@:")));
        return name == NAMES.end() ? "Unknown" : name->second;
    }
    return "Unknown";
}

// Returns a reference to one of its arguments, so both must outlive the result.
const std::string& textTheSystemCanShow(const std::string& text, const std::string& english) {
    // Without the cast, a signed char above 0x7f would be negative and pass for ASCII.
    if (std::ranges::all_of(text, [](char letter) { return static_cast<unsigned char>(letter) < 0x80; }))
        return text;
    // The box sets the locale from the environment as this does, and puts it back when it closes.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // The codeset is that of the locale just set, so it must be read before the old one returns.
    const bool isUtf8 = std::setlocale(LC_ALL, "") && std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    std::setlocale(LC_ALL, before.c_str());
    return isUtf8 ? text : english;
}

void showMessageBox(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

std::string SystemHost::operatingSystem() const {
    utsname system{};
    uname(&system);
    return fmt::format("{} {} {}", system.sysname, system.release, system.machine);
}

std::size_t SystemHost::usedHeapBytes() const {
    const auto heap = mallinfo2();
    // Large blocks are mapped outside the heap's arenas and counted apart, hence the sum.
    return heap.uordblks + heap.hblkhd;
}

WallTime SystemHost::now() const {
    return std::chrono::time_point_cast<WallTime::duration>(std::chrono::system_clock::now());
}

std::chrono::seconds SystemHost::utcOffset(WallTime time) const {
    // Rounds down before 1970 too: -0.5 s becomes -1, not 0.
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
    std::tm local{};
    // `localtime_r` need not read the time zone settings itself.
    tzset();
    localtime_r(&seconds, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

void SystemHost::keepScreenAwake() {
    SDL_DisableScreenSaver();
}

void SystemHost::openLink(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        _log.error(fmt::format("cannot open {}: {}", url, SDL_GetError()));
}

void SystemHost::copyToClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        _log.error(fmt::format("cannot copy to the clipboard: {}", SDL_GetError()));
}
