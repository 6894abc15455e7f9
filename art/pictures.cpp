#include "art/pictures.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>

#include "layout/key_table.h"

// Each XPM file is C source: a static array named after the file.
#include "close_down.xpm"
#include "close_up.xpm"
#include "exclamation.xpm"
#include "face.xpm"
#include "icon16.xpm"
#include "icon32.xpm"
#include "message_face.xpm"
#include "message_ok_down.xpm"
#include "message_ok_up.xpm"
#include "title_strip.xpm"

namespace deskcalc::art {

namespace {

struct NamedXpm {
  std::string_view stem;
  Xpm xpm = nullptr;
};

#include "key_pictures.inc"

// The picture art/keys/<stem><suffix>.xpm, or nullptr when there is none.
constexpr Xpm KeyPicture(std::string_view stem, std::string_view suffix) {
  for (const NamedXpm& picture : kKeyPictures) {
    const std::string_view name = picture.stem;
    if (name.size() == stem.size() + suffix.size() && name.starts_with(stem) && name.ends_with(suffix)) {
      return picture.xpm;
    }
  }
  return nullptr;
}

struct FacePictures {
  Xpm normal = nullptr;
  Xpm pressed = nullptr;
};

// The faces of each row of layout::kKeys, found by the row's stem.
constexpr std::array<FacePictures, layout::kKeys.size()> kKeyFaces = [] {
  std::array<FacePictures, layout::kKeys.size()> faces{};
  for (std::size_t row = 0; row < faces.size(); ++row) {
    faces[row] = {KeyPicture(layout::kKeys[row].stem, "_up"), KeyPicture(layout::kKeys[row].stem, "_down")};
  }
  return faces;
}();
static_assert(std::ranges::all_of(kKeyFaces, [](const FacePictures& f) { return f.normal && f.pressed; }),
              "every key of the table has both faces in art/keys");

}  // namespace

Xpm Face() { return face_xpm; }
Xpm TitleStrip() { return title_strip_xpm; }
Xpm CloseUp() { return close_up_xpm; }
Xpm CloseDown() { return close_down_xpm; }

Xpm KeyFace(std::size_t row, bool pressed) {
  assert(row < kKeyFaces.size());
  return pressed ? kKeyFaces[row].pressed : kKeyFaces[row].normal;
}

Xpm MessageFace() { return message_face_xpm; }
Xpm Exclamation() { return exclamation_xpm; }
Xpm OkFace(bool pressed) { return pressed ? message_ok_down_xpm : message_ok_up_xpm; }

Xpm Icon16() { return icon16_xpm; }
Xpm Icon32() { return icon32_xpm; }

}  // namespace deskcalc::art
