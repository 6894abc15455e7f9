// The driver's names for the keys: the key's value text, and "C" for the clear key.
#pragma once

#include <optional>
#include <string_view>

#include "engine/key.h"

namespace deskcalc {

[[nodiscard]] std::optional<Key> KeyFromName(std::string_view name);

}  // namespace deskcalc
