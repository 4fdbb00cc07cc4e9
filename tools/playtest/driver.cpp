#include "playtest/driver.h"

#include <cstdlib>

#include <SDL_image.h>

namespace {

/// No script uses a negative finger.
constexpr FingerId TAPPING_FINGER = -1;

} // namespace

TemporaryFolder::TemporaryFolder() {
    std::error_code ignored;
    std::string pattern = std::filesystem::temp_directory_path(ignored) / "tovaly-mahjong-XXXXXX";
    if (ignored || !mkdtemp(pattern.data()))
        throw StartupError("cannot make a temporary folder");
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

Driver::Driver(const Options& options)
    : _temporary(options.data ? nullptr : std::make_unique<TemporaryFolder>()),
      _lock(options.data ? *options.data : _temporary->path()),
      _data(options.data ? *options.data : _temporary->path(), _lock),
      _canvas(options.screen, resourceFolder(), _data.log), _host(options.screen, options.language, _data.log),
      _services(_data.account),
      _application({_host, _data.log, _canvas.graphics(), _audio, _data.preferences, options.web ? *options.web : _web},
                   options.services.value_or(_services.all())) {
    _services.advertising.hasStock = options.ads;
    if (options.seed)
        world().random.seed(*options.seed);
}

void Driver::step(int frames) {
    for (int frame = 0; frame < frames; ++frame)
        _application.step(FRAME_TIME);
}

void Driver::wait(double seconds) {
    step(static_cast<int>(std::ceil(seconds * 60 - 0.05)));
}

bool Driver::tap(std::string_view path) {
    // Only a first finger presses anything, so one that has just been lifted must be gone.
    for (int frame = 0; frame < 2 && !world().input.isIdle(); ++frame)
        step();
    const std::optional<Vec2> pixel = world().input.isIdle() ? probe::reach(path) : std::nullopt;
    if (pixel)
        tapAt(*pixel);
    return pixel.has_value();
}

void Driver::tapAt(Vec2 pixel) {
    world().input.touch(TAPPING_FINGER, pixel);
    step();
    world().input.lift(TAPPING_FINGER);
    step();
}

void Driver::back() {
    world().input.pressBack();
    step();
}

const SDL_Surface& Driver::draw() {
    DrawList picture;
    _application.collect(picture);
    return _canvas.draw(picture);
}

bool Driver::shot(const std::filesystem::path& file) {
    // The picture is only read, but the encoder does not say so.
    auto& picture = const_cast<SDL_Surface&>(draw());
    SDL_RWops* output = SDL_RWFromFile(file.c_str(), "wb");
    // What a full disk refuses may only show when the file is closed.
    const bool isEncoded = output && IMG_SavePNG_RW(&picture, output, 0) == 0;
    return output && SDL_RWclose(output) == 0 && isEncoded;
}
