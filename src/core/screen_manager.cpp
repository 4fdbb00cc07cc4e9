/*
 * Works out how much of the canvas the screen cuts off and shifts anchored elements inward by that
 * much. `sizeHandler` sets the camera and the shared offsets, then `fitsElements` applies them to
 * the stored entries. It computes from the stored start positions, so repeated fits do not add up.
 */
#include "core/screen_manager.h"

#include "core/settings.h"
#include "engine/world.h"

namespace screen_manager {
namespace {

struct Entry {
    Handle<Object> element;
    Vec3 startPos;
    Anchor anchor;
};

std::vector<Entry> _aEntries;

// Drops entries whose object is gone, before `fitsElements` dereferences them.
void _eliminateElements() {
    std::erase_if(_aEntries, [](const Entry& entry) { return !entry.element; });
}

Banner _banner() {
    return s_oBannerQuery ? s_oBannerQuery().value_or(Banner()) : Banner();
}

} // namespace

void sizeHandler() {
    using settings::CANVAS_HEIGHT, settings::CANVAS_WIDTH;
    constexpr float CANVAS_RATIO = CANVAS_WIDTH / CANVAS_HEIGHT;

    s_iDeviceScreenRatio = devices().host.screen().ratio();
    // On a 16:9 screen k is 0.75: the half height becomes 2.25, and 0.75 units go at top and
    // bottom. On a square one k is 4/3: the full height stays, and 1 unit goes at either side.
    const float k = CANVAS_RATIO / s_iDeviceScreenRatio;
    const bool cutsSides = s_iDeviceScreenRatio < CANVAS_RATIO;
    world().camera.halfHeight = CANVAS_HEIGHT / 2 * (cutsSides ? 1 : k);
    s_iOffsetX = cutsSides ? (-1 / k * CANVAS_WIDTH + CANVAS_WIDTH) * 0.5f : 0;
    s_iOffsetY = cutsSides ? 0 : (CANVAS_HEIGHT - CANVAS_HEIGHT * k) * 0.5f;
    fitsElements();
}

void anchorElement(Object& oElement, Anchor oAnchor) {
    _aEntries.push_back({&oElement, oElement.position(), oAnchor});
    fitsElements();
}

void anchorChildren(const Object& oParent, std::initializer_list<std::pair<std::string_view, Anchor>> aAnchors) {
    for (const auto& [path, anchor] : aAnchors)
        anchorElement(oParent.at(path), anchor);
}

void fitsElements() {
    _eliminateElements();
    const Banner banner = _banner();
    const float byColumn[] = {s_iOffsetX, 0, -s_iOffsetX};
    const float byRow[] = {-s_iOffsetY - (banner.isAtTop ? banner.height : 0), 0,
                           s_iOffsetY + (banner.isAtTop ? 0 : banner.height)};
    // A centred element is skipped, not put back at its start position. LowerRight is 8, so column
    // 2 and row 2 move it left and up.
    for (const auto& [element, startPos, anchor] : _aEntries)
        if (const int place = static_cast<int>(anchor); anchor != Anchor::MiddleCenter)
            element->setPosition(startPos + Vec3(byColumn[place % 3], byRow[place / 3], 0));
}

float bannerHeight() {
    return _banner().height;
}

bool isExtraWide() {
    return s_iDeviceScreenRatio > settings::EXTRA_WIDE_SCREEN_RATIO;
}

} // namespace screen_manager
