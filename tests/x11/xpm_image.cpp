/*
 * Turns an XPM array into 32-bit pixels in two passes: the colour lines fill a palette keyed by
 * each code's characters, then the rows are cut into codes of that length and looked up.
 */
#include "tests/x11/xpm_image.h"

#include <cstdlib>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace deskcalc::x11test {

Image FromXpm(art::Xpm xpm) {
  std::istringstream header(xpm[0]);
  header.imbue(std::locale::classic());  // plain digits, whatever the user's locale groups
  int width = 0;
  int height = 0;
  int colours = 0;
  int chars_per_pixel = 0;
  if (!(header >> width >> height >> colours >> chars_per_pixel) || chars_per_pixel < 1) {
    throw std::invalid_argument("not an XPM header: " + std::string(xpm[0]));
  }
  const auto cpp = static_cast<std::size_t>(chars_per_pixel);
  std::map<std::string, std::uint32_t> palette;
  for (int i = 1; i <= colours; ++i) {
    const std::string line = xpm[i];
    // The search starts behind the code, since the code itself may contain spaces or look like
    // part of a colour.
    if (line.find(" c None", cpp) == cpp) {
      palette[line.substr(0, cpp)] = kTransparent;
      continue;
    }
    const auto hash = line.find(" c #", cpp);
    if (hash == std::string::npos) throw std::invalid_argument("not an #RRGGBB colour: " + line);
    // The 4 skips " c #", so "2060a0" is read as 0x2060a0; six digits leave the top byte zero,
    // which keeps colours apart from kTransparent.
    palette[line.substr(0, cpp)] = static_cast<std::uint32_t>(std::strtoul(line.c_str() + hash + 4, nullptr, 16));
  }
  Image image{width, height, {}};
  for (int row = 0; row < height; ++row) {
    // With 3 colours, row 0 is string 4.
    const std::string line = xpm[1 + colours + row];
    if (line.size() != static_cast<std::size_t>(width) * cpp) throw std::invalid_argument("short XPM row");
    for (int column = 0; column < width; ++column) {
      const auto found = palette.find(line.substr(static_cast<std::size_t>(column) * cpp, cpp));
      if (found == palette.end()) throw std::invalid_argument("XPM pixel of no colour");
      image.pixels.push_back(found->second);
    }
  }
  return image;
}

}  // namespace deskcalc::x11test
