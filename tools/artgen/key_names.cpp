/*
 * Picks a key's name from its group, and from its index as well for digits and operators, so index
 * 7 in Num gives "digit7".
 */
#include "key_names.h"

#include <array>
#include <cassert>
#include <string_view>

namespace deskcalc::artgen {

std::string KeyName(const layout::KeySpec& key) {
  // The operator keys by index: 0 "/", 1 "+", 2 "X", 3 "-", 4 the tall "=".
  constexpr std::array<std::string_view, 5> kOperators{"divide", "add", "multiply", "subtract",
                                                       "equals_tall"};
  switch (key.group) {
    case layout::KeyGroup::Num:
      return "digit" + std::to_string(key.index);
    // The tall "=" counts as operator 4 here, which keeps its name apart from the "equals" of the
    // Equals group.
    case layout::KeyGroup::Op:
      assert(key.index >= 0 && key.index < static_cast<int>(kOperators.size()));
      return std::string(kOperators[static_cast<std::size_t>(key.index)]);
    case layout::KeyGroup::Decimal:
      return "point";
    case layout::KeyGroup::Cancel:
      return "clear";
    case layout::KeyGroup::Equals:
      return "equals";
  }
  return "";
}

}  // namespace deskcalc::artgen
