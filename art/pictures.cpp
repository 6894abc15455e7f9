/*
 * Turns compact records in static tables into Picture values whose pointers reach straight into
 * the shared palette and pixel arrays. The named accessors pass through Named, while KeyFace works
 * out its index from a row; both end in At, where offsets become pointers. A Picture owns nothing,
 * so handing one out copies no pixels.
 */
#include "art/pictures.h"

#include <cassert>
#include <cstdint>

#include "layout/key_table.h"

namespace deskcalc::art {

namespace {

// Offsets, not pointers: the tables need no relocation when the program starts.
struct StoredPicture {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t bits = 1;
  std::uint16_t palette_at = 0;
  std::uint8_t colours = 0;
  std::uint32_t pixels_at = 0;
};

#include "pictures.inc"

constexpr std::size_t kKeyFacesAt = static_cast<std::size_t>(StoredName::FirstKeyFace);
static_assert(std::size(kStoredPictures) == kKeyFacesAt + 2 * layout::kKeys.size(),
              "the generator stores both faces of every key of the table, after the other pictures");

// The pointers lead into static arrays, so the result stays valid for the whole run.
Picture At(std::size_t index) {
  assert(index < std::size(kStoredPictures));
  const StoredPicture& s = kStoredPictures[index];
  return {s.width, s.height, s.bits, kPalettes + s.palette_at, s.colours, kPixels + s.pixels_at};
}

Picture Named(StoredName name) { return At(static_cast<std::size_t>(name)); }

}  // namespace

Picture Face() { return Named(StoredName::Face); }
Picture TitleStrip() { return Named(StoredName::TitleStrip); }
Picture CloseUp() { return Named(StoredName::CloseUp); }
Picture CloseDown() { return Named(StoredName::CloseDown); }

Picture KeyFace(std::size_t row, bool pressed) {
  assert(row < layout::kKeys.size());
  // Faces lie in pairs, normal before pressed: with FirstKeyFace at 10, row 3 gives 16 at rest and
  // 17 pressed.
  return At(kKeyFacesAt + 2 * row + (pressed ? 1 : 0));
}

Picture MessageFace() { return Named(StoredName::MessageFace); }
Picture Exclamation() { return Named(StoredName::Exclamation); }
Picture OkFace(bool pressed) { return Named(pressed ? StoredName::OkDown : StoredName::OkUp); }

Picture Icon16() { return Named(StoredName::Icon16); }
Picture Icon32() { return Named(StoredName::Icon32); }

}  // namespace deskcalc::art
