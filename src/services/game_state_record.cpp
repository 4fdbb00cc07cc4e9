#include "services/game_state_record.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <fmt/chrono.h>

#include "core/kvn_utils.h"
#include "core/main.h"
#include "services/log_words.h"

namespace {

using namespace std::chrono;
using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr sys_days YEAR_ONE = year(1) / January / 1;
constexpr std::string_view TIMESTAMP_KEY = "timestamp";
constexpr std::string_view COINS_KEY = "coins";

std::string pageKey(std::size_t page) {
    return fmt::format("layout{}", page);
}

/// Time zones are whole quarters of an hour.
using Quarters = duration<int, std::ratio<15 * 60>>;
/// How far from a whole quarter of an hour a stamp may lie from the time at which the store wrote it, and still be
/// taken as written in a time zone that far ahead of UTC. A stamp that a clock set back has put later is kept twice
/// as far from one, so that it is read in the present zone.
constexpr seconds ZONE_TOLERANCE{5};

/// The newest stamp that the run has met, in `utcTicks`.
std::int64_t s_iNewestStamp = 0;

/// How far ahead of UTC the clock was that made the local stamp. The stamp does not say, but the store knows when it
/// was written, and time zones are whole quarters of an hour. Failing that, it is taken to be the present zone.
seconds zoneOf(Ticks stamp) {
    const sys_seconds shown = YEAR_ONE + floor<seconds>(stamp);
    const std::optional<sys_seconds> written = devices().preferences.writtenAt(TIMESTAMP_KEY);
    if (written && *written > shown - 15h && *written < shown + 15h) {
        const seconds ahead = shown - *written;
        const seconds zone = round<Quarters>(ahead);
        if (abs(ahead - zone) <= ZONE_TOLERANCE)
            return zone;
    }
    return devices().host.utcOffset(shown);
}

/// The stamp's ticks, or none where it is not the Base64 text of eight bytes that spell a time.
std::optional<Ticks> storedStamp() {
    const KeyValueStore& store = devices().preferences;
    constexpr std::size_t LENGTH = 12;
    const std::string text = store.getString(TIMESTAMP_KEY);
    const Ticks stamp(kvn_utils::PlayerPrefsGetLong(TIMESTAMP_KEY));
    if (store.kindOf(TIMESTAMP_KEY) != KeyValueStore::Kind::String || text.size() != LENGTH || text.back() != '=' ||
        stamp <= Ticks::zero() || stamp > years(10'000))
        return std::nullopt;
    return stamp;
}

/// Takes the text up to the next semicolon off the front, without the blanks around it.
std::string_view takeField(std::string_view& text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    std::string_view field = text.substr(0, text.find(';'));
    text.remove_prefix(std::min(field.size() + 1, text.size()));
    field.remove_prefix(std::min(field.find_first_not_of(BLANKS), field.size()));
    return field.substr(0, field.find_last_not_of(BLANKS) + 1);
}

bool spells(std::string_view field, bool flag) {
    constexpr char LOWER_CASE_BIT = 0x20;
    return std::ranges::equal(field, trueOrFalse(flag),
                              [](char a, char b) { return (a | LOWER_CASE_BIT) == (b | LOWER_CASE_BIT); });
}

} // namespace

GameStateRecord GameStateRecord::current() {
    return {CMain::s_iCoins, CMain::s_aEnabledLayoutPack};
}

void GameStateRecord::makeCurrent() const {
    CMain::s_iCoins = coins;
    CMain::s_aEnabledLayoutPack = pages;
}

std::string GameStateRecord::serialize() const {
    std::string text = std::to_string(coins);
    for (const bool isOpen : pages)
        text.append(";").append(trueOrFalse(isOpen));
    return text;
}

std::optional<GameStateRecord> GameStateRecord::deserialize(std::string_view saveBytes) {
    GameStateRecord record;
    const std::string_view number = takeField(saveBytes);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), record.coins);
    if (error != std::errc() || end != number.data() + number.size() || record.coins < 0)
        return std::nullopt;
    for (bool& isOpen : record.pages) {
        const std::string_view word = takeField(saveBytes);
        isOpen = spells(word, true);
        if (!isOpen && !spells(word, false))
            return std::nullopt;
    }
    return record;
}

void GameStateRecord::saveOnLocal() const {
    const WallTime now = devices().host.now();
    const Ticks zone = devices().host.utcOffset(now);
    // A clock set back must not make the newest copy lose.
    Ticks stamp(utcTicks(now));
    if (stamp.count() <= s_iNewestStamp) {
        const Ticks ahead = Ticks(s_iNewestStamp + 1) - stamp;
        const Ticks pastQuarter = ahead % Quarters(1);
        const Ticks away = 2 * ZONE_TOLERANCE;
        const Ticks nudge = pastQuarter < away                 ? away - pastQuarter
                            : pastQuarter > Quarters(1) - away ? Quarters(1) - pastQuarter + away
                                                               : Ticks::zero();
        stamp += ahead + nudge;
    }
    noteStamp(stamp.count());
    kvn_utils::PlayerPrefsSetBool(settings::GAME_NAME, true);
    kvn_utils::PlayerPrefsSetLong(TIMESTAMP_KEY, (stamp + zone).count());
    devices().preferences.setInt(COINS_KEY, coins);
    for (std::size_t page = 0; page < pages.size(); ++page)
        kvn_utils::PlayerPrefsSetBool(pageKey(page), pages[page]);
}

std::optional<GameStateRecord> GameStateRecord::loadFromLocal() {
    // A missing number reads as 0, but one of another kind is damage, and would read as 0 as well.
    const KeyValueStore& store = devices().preferences;
    const std::int64_t storedCoins = store.getInt(COINS_KEY);
    if (!kvn_utils::PlayerPrefsGetBool(settings::GAME_NAME) || !store.holdsIntOrNothing(COINS_KEY) || storedCoins < 0 ||
        storedCoins > std::numeric_limits<int>::max())
        return std::nullopt;
    GameStateRecord record{static_cast<int>(storedCoins)};
    for (std::size_t page = 0; page < record.pages.size(); ++page) {
        if (!store.holdsIntOrNothing(pageKey(page)))
            return std::nullopt;
        record.pages[page] = kvn_utils::PlayerPrefsGetBool(pageKey(page));
    }
    return record;
}

std::optional<std::int64_t> GameStateRecord::localTimestamp() {
    if (!loadFromLocal())
        return 0;
    std::optional<std::int64_t> ticks;
    if (const std::optional<Ticks> stamp = storedStamp()) {
        ticks = (*stamp - zoneOf(*stamp)).count();
    } else {
        const std::optional<sys_seconds> written = devices().preferences.writtenAt(COINS_KEY);
        if (written && written->time_since_epoch() > seconds::zero())
            ticks = utcTicks(*written);
        devices().log.debug(fmt::format("the device's copy has a damaged timestamp; its age is {}",
                                        ticks ? "taken from when it was written" : "unknown"));
    }
    if (ticks)
        noteStamp(*ticks);
    return ticks;
}

void GameStateRecord::noteStamp(std::int64_t ticks) {
    s_iNewestStamp = std::max(s_iNewestStamp, ticks);
}

WallTime GameStateRecord::newestStamp() {
    return ceil<microseconds>(YEAR_ONE + Ticks(s_iNewestStamp));
}

void GameStateRecord::forgetStamps() {
    s_iNewestStamp = 0;
}

std::int64_t GameStateRecord::worth() const {
    std::int64_t worth = coins;
    for (std::size_t page = 0; page < pages.size(); ++page)
        worth += pages[page] ? settings::LAYOUT_PACK_COST[page] : 0;
    return worth;
}

std::int64_t utcTicks(WallTime time) {
    return Ticks(time - YEAR_ONE).count();
}

std::string localDateAndTime(WallTime time) {
    const auto local = std::chrono::floor<std::chrono::seconds>(time + devices().host.utcOffset(time));
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(static_cast<std::time_t>(local.time_since_epoch().count())));
}
