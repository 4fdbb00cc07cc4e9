#pragma once

#include <string_view>

/// A flag as the debug log and the online saved game spell it.
constexpr std::string_view trueOrFalse(bool flag) {
    return flag ? "True" : "False";
}
