#pragma once

#include <functional>
#include <optional>

#include "engine/object.h"

/// Row by row: a value's remainder by three is its column, its quotient its row.
enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Fits the 8 x 6 canvas to the screen by cutting its sides or its top and bottom, and keeps the elements that belong
/// at an edge in view and clear of the banner.
namespace screen_manager {

struct Banner {
    float height = 0; ///< Units.
    bool isAtTop = false;
};

inline float s_iOffsetX = 0; ///< Units cut off at the left, and as many at the right.
inline float s_iOffsetY = 0; ///< Units cut off at the top, and as many at the bottom.
inline float s_iDeviceScreenRatio = 0;

/// Tells of the banner while one is shown. The application connects it to the advertising manager.
inline std::function<std::optional<Banner>()> s_oBannerQuery;

void sizeHandler();
/// From now on every fit moves the element inward from the local position that it has now.
void anchorElement(Object& oElement, Anchor oAnchor);
/// Anchors objects by their paths under `oParent`.
void anchorChildren(const Object& oParent, std::initializer_list<std::pair<std::string_view, Anchor>> aAnchors);
void fitsElements();

/// 0 while no banner is shown.
float bannerHeight();
bool isExtraWide();

} // namespace screen_manager
