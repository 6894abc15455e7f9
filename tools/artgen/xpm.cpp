/*
 * Makes XPM source text from a picture and a colour table, and supplies two such tables. Xpm
 * writes the sizes, one string for each colour and one for each pixel row, finding a pixel's code
 * through an array indexed by its value.
 */
#include "xpm.h"

#include <array>
#include <cassert>
#include <cstdio>

namespace deskcalc::artgen {

namespace {

std::string Hex2(int v) {
  std::array<char, 3> buf{};
  std::snprintf(buf.data(), buf.size(), "%02X", v);
  return buf.data();
}

}  // namespace

std::vector<XpmColour> GreyTable() {
  std::vector<XpmColour> table;
  for (int level = 0; level < 256; ++level) {
    const std::string h = Hex2(level);
    table.push_back({h, "#" + h + h + h, static_cast<std::uint8_t>(level)});
  }
  return table;
}

std::vector<XpmColour> BitTable() {
  return {{"#", "#000000", 0}, {".", "#FFFFFF", 255}};
}

std::string Xpm(std::string_view name, const Image& image, const std::vector<XpmColour>& table) {
  assert(!table.empty());
  // XPM states one code length for the whole picture, so the first entry sets it for all.
  const std::size_t cpp = table.front().code.size();
  std::array<const XpmColour*, 256> by_value{};
  for (const XpmColour& c : table) {
    assert(c.code.size() == cpp);
    // When entries share a value, the last one gives the pixels their code, though all are listed.
    by_value[c.value] = &c;
  }
  std::string out = "/* XPM */\nstatic const char* const ";
  out += name;
  out += "[] = {\n";
  out += "\"" + std::to_string(image.Width()) + " " + std::to_string(image.Height()) + " " +
         std::to_string(table.size()) + " " + std::to_string(cpp) + "\",\n";
  for (const XpmColour& c : table) out += "\"" + c.code + " c " + c.colour + "\",\n";
  for (int y = 0; y < image.Height(); ++y) {
    out += "\"";
    for (int x = 0; x < image.Width(); ++x) {
      const XpmColour* c = by_value[image.At(x, y)];
      assert(c != nullptr && "pixel value without a colour");
      out += c->code;
    }
    out += y + 1 < image.Height() ? "\",\n" : "\"\n";
  }
  out += "};\n";
  return out;
}

}  // namespace deskcalc::artgen
