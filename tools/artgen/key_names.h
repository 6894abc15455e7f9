// The file name of each key's faces: "digit7", "divide", "equals_tall", ...
#pragma once

#include <string>

#include "window/layout.h"

namespace deskcalc::artgen {

std::string KeyName(const layout::KeySpec& key);

}  // namespace deskcalc::artgen
