/*
 * Turns text into play: flags into the options of a `Driver`, and script lines into calls on it.
 * `runCommand` passes a line to `run`, which finds the command by its first word, gathers the
 * arguments in a `Call`, checks their number and starts the handler, which may add to the answer.
 * Whatever cannot be followed is thrown as `BadInput`. For a script line that becomes an answer
 * with "ok" false, so the script goes on; for a flag it reaches the caller.
 */
#include "playtest/commands.h"

#include <charconv>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/main.h"
#include "mahjong/game.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int MOST = std::numeric_limits<int>::max();

// `Number` comes from the bounds, which must share one type: 0.0 reads a fraction, 0 a whole
// number.
template <class Number>
Number parseNumber(std::string_view word, Number least, Number most) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "12px" is refused. The range test is written as a
    // negation because "nan" parses but fails every comparison, and so is refused as well.
    if (error != std::errc() || end != word.data() + word.size() || !(value >= least && value <= most))
        throw BadInput(fmt::format("\"{}\" is not a number from {} to {}", word, least, most));
    return value;
}

// A float of 0.1 would print as 0.10000000149011612 once widened; rounding after the widening
// gives 0.1.
double rounded(float value) {
    return std::round(static_cast<double>(value) * 1e4) / 1e4;
}

Json describe(const Box& box) {
    return {rounded(box.min.x), rounded(box.min.y), rounded(box.max.x), rounded(box.max.y)};
}

// The path and the local position are always there. The other keys are left out where the object
// has nothing of the kind, and "rect" and "hit" are in screen pixels, unlike "local".
Json describe(const Object& object) {
    Json entry{{"path", object.path()},
               {"local", {rounded(object.position().x), rounded(object.position().y), rounded(object.position().z)}}};
    if (const auto rect = probe::rectOf(object))
        entry["rect"] = describe(*rect);
    if (const auto hit = probe::hitOf(object))
        entry["hit"] = describe(*hit);
    if (object.renderer() && object.renderer()->sprite())
        entry["sprite"] = object.renderer()->sprite()->path;
    if (object.text())
        entry["text"] = object.text()->words();
    return entry;
}

/// One command in progress: its words, and the answer that it adds to.
struct Call {
    Driver& driver;
    std::vector<std::string> words{};
    Json answer{{"ok", true}};

    // Starts at 0, so no script can take the negative finger that the driver taps with.
    FingerId finger() const { return parseNumber(words[0], 0, MOST); }
    float pixel(std::size_t word) const { return parseNumber(words[word], -1e5f, 1e5f); }
};

void tap(Call& call) {
    const std::string& path = call.words[0];
    // The driver only says no, so the path is looked up again to tell a missing object from a
    // blocked one. The second message also covers a finger that is still down.
    if (!call.driver.tap(path))
        throw BadInput(fmt::format(
            fmt::runtime(probe::find(path).empty() ? "no active object is called \"{}\"" : "\"{}\" cannot be reached"),
            path));
}

void play(Call& call) {
    if (!CLayoutSettings::knows(call.words[0]))
        throw BadInput(fmt::format("there is no layout \"{}\"", call.words[0]));
    CGame::play(call.words[0], parseNumber(call.words[1], settings::MODE_EASY, settings::MODE_HARD));
}

void look(Call& call) {
    call.answer["scene"] = world().sceneName();
    call.answer["coins"] = CMain::s_iCoins;
    // This reference holds only while no further key is added to the answer: an ordered object
    // keeps its members in a vector, which may move them.
    Json& objects = call.answer["objects"] = Json::array();
    world().root().visitActive([&](const Object& object, const Placement&, float) {
        // The root is the one object without a parent, and is left out.
        if (object.parent())
            objects.push_back(describe(object));
    });
}

void shot(Call& call) {
    if (!call.driver.shot(call.words[0]))
        throw BadInput(fmt::format("cannot write {}", call.words[0]));
}

// The usage text is also the rule: its first word is the name, and its blanks are counted as
// arguments, so "touch ID X Y" takes three. Words must be parted by single blanks, and a last word
// of FILE takes the rest of the line.
struct Command {
    std::string_view usage; ///< The name, then one word for each argument.
    void (*run)(Call&);
};

constexpr Command COMMANDS[] = {
    {"wait SECONDS", [](Call& call) { call.driver.wait(parseNumber(call.words[0], 0.0, 86400.0)); }},
    {"tap PATH", tap},
    {"touch ID X Y",
     [](Call& call) {
         world().input.touch(call.finger(), {call.pixel(1), call.pixel(2)});
     }},
    {"lift ID", [](Call& call) { world().input.lift(call.finger()); }},
    {"back", [](Call& call) { call.driver.back(); }},
    {"coins N", [](Call& call) { CMain::s_iCoins = parseNumber(call.words[0], 0, MOST); }},
    {"play KEY DIFFICULTY", play},
    {"look", look},
    {"shot FILE", shot},
};

Json run(Driver& driver, const std::string& line) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    // "back" has no blank, so `find` gives `npos` and `substr` keeps the whole text. An empty line
    // gives an empty name, which matches no command.
    const auto* command =
        std::ranges::find(COMMANDS, name, [](const Command& c) { return c.usage.substr(0, c.usage.find(' ')); });
    if (command == std::end(COMMANDS))
        throw BadInput(fmt::format("unknown command \"{}\"", name));

    Call call{driver};
    // A file's name is the rest of the line, blanks and all.
    const bool takesFile = command->usage.ends_with("FILE");
    // "shot my file.png" gives the single word "my file.png"; a bare "shot" gives none and is
    // answered with the usage.
    for (std::string word; takesFile ? std::getline(words >> std::ws, word) : words >> word;)
        call.words.push_back(word);
    if (std::ssize(call.words) != std::ranges::count(command->usage, ' '))
        throw BadInput(fmt::format("usage: {}", command->usage));
    command->run(call);
    return call.answer;
}

} // namespace

Driver::Options parseFlags(std::span<const std::string_view> flags) {
    Driver::Options options;
    for (auto flag = flags.begin(); flag != flags.end(); ++flag) {
        // Moves the loop's own iterator on to the value, so it may be called only once for each
        // flag. An empty value counts as missing.
        const auto value = [&] {
            if (flag + 1 == flags.end() || flag[1].empty())
                throw BadInput(fmt::format("{} needs a value", *flag));
            return *++flag;
        };
        if (*flag == "--screen") {
            const std::string_view size = value();
            const std::size_t cross = size.find('x');
            if (cross == std::string_view::npos)
                throw BadInput("--screen takes WIDTHxHEIGHT");
            // "1280x720" is cut at index 4 into "1280" and "720"; "1280x" leaves an empty word,
            // which `parseNumber` refuses.
            options.screen.width = parseNumber(size.substr(0, cross), 64, 8192);
            options.screen.height = parseNumber(size.substr(cross + 1), 64, 8192);
        } else if (*flag == "--seed") {
            options.seed = parseNumber(value(), 0U, std::numeric_limits<std::uint32_t>::max());
        } else if (*flag == "--language") {
            options.language = value();
        } else if (*flag == "--data") {
            options.data = value();
        } else if (*flag == "--no-ads") {
            options.ads = false;
        } else {
            throw BadInput(fmt::format(
                "unknown flag \"{}\"; the flags are --screen WxH, --seed N, --language NAME, --data DIR and --no-ads",
                *flag));
        }
    }
    return options;
}

std::string runCommand(Driver& driver, const std::string& line) {
    Json answer;
    try {
        answer = run(driver, line);
    } catch (const BadInput& error) {
        answer = {{"ok", false}, {"error", error.what()}};
    }
    // The indent of -1 keeps the answer on one line. Bytes that are not UTF-8, perhaps echoed from
    // the script, are replaced, as `dump` would otherwise throw.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}
