/*
 * Samples the world in every frame and rewrites two labels: smoothed timing with heap use, and a
 * census of what is loaded. `build` makes the labels before it adds the component, because
 * `update` finds them by name on its own object. The census walks the object tree afresh, so
 * nothing has to be kept in step as objects come and go.
 */
#include "core/performance_meter.h"

#include <set>

#include "core/sound_manager.h"
#include "core/ui.h"

namespace {

constexpr int COUNTS_FONT_PIXELS = 13;

struct Census {
    std::size_t objects = 0;
    std::size_t components = 0;
    std::size_t meshes = 0; ///< One quad for each sprite and each text.
    std::set<Material> materials;

    // Counts what lies below `parent` but not `parent` itself, so the root object and its
    // components are left out. Sprites that share a material add it once.
    void add(const Object& parent) {
        for (const auto& child : parent.children()) {
            ++objects;
            components += child->componentCount();
            meshes += (child->renderer() ? 1 : 0) + (child->text() ? 1 : 0);
            if (child->renderer())
                materials.insert(child->renderer()->material());
            add(*child);
        }
    }
};

std::string describeCounts() {
    Census census;
    census.add(world().root());
    const std::size_t textures = devices().graphics.textureCount();
    const std::size_t clips = CSoundManager::s_aSounds.size();
    const std::size_t all =
        textures + clips + census.meshes + census.materials.size() + census.objects + census.components;
    return fmt::format("All {}\nTextures {}\nAudioClips {}\nMeshes {}\nMaterials {}\nObjects {}\nComponents {}", all,
                       textures, clips, census.meshes, census.materials.size(), census.objects, census.components);
}

} // namespace

void CPerformanceMeter::build(Object& overlay) {
    overlay.setDepth(depth::OVERLAY);
    for (const char* name : {"summary", "counts"}) {
        Text& text = ui::label(overlay, name, {}, ui::CANVAS_SIZE, 1, ui::Ink::Plain);
        text.setFont(settings::SECONDARY_FONT);
        text.setAlign(Align::Left);
    }
    overlay.add<CPerformanceMeter>();
}

void CPerformanceMeter::update() {
    // Moves a tenth of the way to the newest frame time. From 0, a first frame of 0.02 s gives
    // 0.002 s, shown as 500 fps, and the reading then settles towards 50.
    deltaTime += (world().unscaledDeltaTime() - deltaTime) * 0.1f;
    _write("summary",
           fmt::format("Version 1.05\n{:.0f} fps \nMemory Usage: {} kB", deltaTime > 0 ? 1 / deltaTime : 0,
                       devices().host.usedHeapBytes() / 1024),
           {120, 0}, 3 * devices().host.screen().height / 100);
    _write("counts", describeCounts(), {}, COUNTS_FONT_PIXELS);
}

void CPerformanceMeter::_write(std::string_view label, std::string words, Vec2 corner, int fontPixels) const {
    const Camera& camera = world().camera;
    Text& text = ui::textOf(object(), label);
    text.setWords(std::move(words));
    // Screen pixels become units, then design pixels. Words and size must be set before the layout
    // is read, since its bounds decide the position.
    text.setFontSize(static_cast<float>(fontPixels) / camera.pixelsPerUnit() * settings::PIXELS_TO_UNITS);
    const Box lines = text.layout()->bounds();
    object().at(label).setPosition({camera.toWorld(corner) - Vec2(lines.min.x, lines.max.y), 0});
}
