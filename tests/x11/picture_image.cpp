/*
 * Converts a stored picture to screen pixel values through its colour table, and separately
 * flood-fills a face's white inwards from the corners to mark what lies outside the outline.
 */
#include "tests/x11/picture_image.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/xpm/xpm_reader.h"

namespace deskcalc::x11test {

namespace {

std::uint32_t PixelOf(const std::string& colour) {
  if (colour == "None") return kTransparent;
  char* end = nullptr;
  const unsigned long rgb = colour.size() == 7 && colour[0] == '#' ? std::strtoul(colour.c_str() + 1, &end, 16) : 0;
  // `end` stays null unless the text has the `#RRGGBB` form, so this one test rejects both a wrong
  // form and a bad digit: `#12g456` stops at the `g`.
  if (end != colour.c_str() + colour.size()) throw std::invalid_argument("not an #RRGGBB colour: " + colour);
  return static_cast<std::uint32_t>(rgb);
}

}  // namespace

Image FromPicture(const art::Picture& stored) {
  const testing::XpmPicture picture = testing::ReadPicture(stored);
  // Each table entry is converted once, so a malformed colour throws even if no pixel uses it.
  std::vector<std::uint32_t> pixel_of_entry;
  for (const std::string& colour : picture.colours) pixel_of_entry.push_back(PixelOf(colour));
  Image image{picture.w, picture.h, {}};
  for (const int entry : picture.pixels) image.pixels.push_back(pixel_of_entry[static_cast<std::size_t>(entry)]);
  return image;
}

std::vector<bool> BeyondOutline(const Image& face) {
  constexpr std::uint32_t kWhite = 0xffffff;
  std::vector<bool> beyond(face.pixels.size());
  std::vector<std::pair<int, int>> todo{
      {0, 0}, {face.width - 1, 0}, {0, face.height - 1}, {face.width - 1, face.height - 1}};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    // Neighbours are pushed unchecked, so this must come before the index: in a face 10 wide, (-1,
    // 1) would give 9, the end of the row above.
    if (x < 0 || y < 0 || x >= face.width || y >= face.height) continue;
    const auto at = static_cast<std::size_t>(y * face.width + x);
    if (beyond[at] || face.At(x, y) != kWhite) continue;
    beyond[at] = true;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return beyond;
}

}  // namespace deskcalc::x11test
