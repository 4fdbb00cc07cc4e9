#include "playtest/driver.h"

#include <cstdlib>
#include <set>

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
      _data(options.data ? *options.data : _temporary->path()), _canvas(options.screen, resourceFolder(), _data.log),
      _host(options.screen, options.language, _data.log), _services(_data.account),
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

std::vector<const Object*> Driver::find(std::string_view path) const {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::string ending = fmt::format("/{}", path);
    std::vector<const Object*> matches;
    world().root().visitActive([&](const Object& object, const Placement&, float) {
        if (object.name == name && object.parent() && ('/' + object.path()).ends_with(ending))
            matches.push_back(&object);
    });
    return matches;
}

std::optional<Vec2> Driver::reach(const Object& object) const {
    const Box screen{{}, world().camera.screenSize};
    const std::optional<Box> hit = hitOf(object);
    if (!hit || !hit->overlaps(screen))
        return std::nullopt;
    const Box area{glm::max(hit->min, screen.min), glm::min(hit->max, screen.max)};
    const auto isFrontmostAt = [&](Vec2 pixel) {
        return colliderAt(world().root(), world().camera.toWorld(pixel)) == &object;
    };
    if (isFrontmostAt(area.centre()))
        return area.centre();

    // The edges of the colliders in front cut the area into cells, each of which is wholly covered or wholly free.
    std::set<float> xs{area.min.x, area.max.x};
    std::set<float> ys{area.min.y, area.max.y};
    const float depth = object.worldPosition().z;
    world().root().visitActive([&](const Object& other, const Placement& placement, float) {
        if (const auto box = placement.position.z <= depth ? hitOf(other) : std::nullopt; box && box->overlaps(area)) {
            for (const Vec2 corner : {glm::max(box->min, area.min), glm::min(box->max, area.max)}) {
                xs.insert(corner.x);
                ys.insert(corner.y);
            }
        }
    });

    std::optional<Vec2> best;
    float bestRoom = 0.01f;
    for (auto x = xs.begin(); std::next(x) != xs.end(); ++x) {
        for (auto y = ys.begin(); std::next(y) != ys.end(); ++y) {
            const Box cell{{*x, *y}, {*std::next(x), *std::next(y)}};
            if (const float room = std::min(cell.size().x, cell.size().y);
                room > bestRoom && isFrontmostAt(cell.centre())) {
                best = cell.centre();
                bestRoom = room;
            }
        }
    }
    return best;
}

bool Driver::tap(std::string_view path) {
    for (const Object* object : find(path)) {
        if (const std::optional<Vec2> pixel = reach(*object)) {
            tapAt(*pixel);
            return true;
        }
    }
    return false;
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

std::optional<Box> Driver::rectOf(const Object& object) {
    const std::optional<Box> bounds = object.drawnBounds();
    return bounds ? std::optional(world().camera.toScreen(*bounds)) : std::nullopt;
}

std::optional<Box> Driver::hitOf(const Object& object) {
    if (!object.collider || !object.collider->enabled)
        return std::nullopt;
    return world().camera.toScreen(object.placement().toWorld(object.collider->area));
}

const SDL_Surface& Driver::draw() {
    DrawList picture;
    _application.collect(picture);
    return _canvas.draw(picture);
}

bool Driver::shot(const std::filesystem::path& file) {
    draw();
    return _canvas.save(file);
}
