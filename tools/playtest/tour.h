#pragma once

#include "playtest/driver.h"

/// Walks a game that has just been launched through every screen and panel, and calls `visit` with the name of each.
/// Throws `std::runtime_error` when a control on the way cannot be reached.
void takeTour(Driver& driver, const std::function<void(const std::string&)>& visit);
