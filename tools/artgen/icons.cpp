#include "icons.h"

#include <array>
#include <cstdio>

#include "layout/key_table.h"

namespace deskcalc::artgen {

namespace {

constexpr std::array<Rgb, 16> kClassic{{
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

constexpr std::uint8_t kBlackIndex = 0;
constexpr std::uint8_t kSilver = 7;
constexpr std::uint8_t kGrey = 8;
constexpr std::uint8_t kWhiteIndex = 15;

// How one size of the icon is laid out, in pixels (right and bottom inclusive).
struct IconPlan {
  int size = 0;
  int left = 0, right = 0;  // the calculator's outline columns
  int title_rows = 0;       // black rows at the top, the outline's included
  int display_top = 0, display_bottom = 0, display_left = 0, display_right = 0;
  bool display_frame = false;  // a black frame around the white display
  int keys_left = 0, keys_top = 0;
  int pitch_x = 0, pitch_y = 0;  // from one key to the next
  int key_w = 0, key_h = 0;      // the white of a plain key
  bool key_shadow = false;       // a grey shadow to the right and below each key
};

void DrawKeyGrid(Image& icon, const IconPlan& plan) {
  // The same grid as the window's keypad: four columns and five rows, the wide 0
  // across two columns and the tall "=" down two rows.
  for (const layout::KeySpec& key : layout::kKeys) {
    const layout::PixelRect p = layout::ToPixels(key.place);
    const int col = (p.x - 10) / 22;
    const int row = (p.y - 52) / 22;
    const int cols = (p.w + 6) / 22;
    const int rows = (p.h + 8) / 22;
    const int x = plan.keys_left + col * plan.pitch_x;
    const int y = plan.keys_top + row * plan.pitch_y;
    const int w = (cols - 1) * plan.pitch_x + plan.key_w;
    const int h = (rows - 1) * plan.pitch_y + plan.key_h;
    if (plan.key_shadow) icon.Fill(x + 1, y + 1, w, h, kGrey);
    icon.Fill(x, y, w, h, kWhiteIndex);
  }
}

Image DrawIcon(const IconPlan& plan) {
  Image icon(plan.size, plan.size, kIconClear);
  const int w = plan.right - plan.left + 1;
  icon.Fill(plan.left, 0, w, plan.size, kSilver);
  icon.Frame(plan.left, 0, w, plan.size, kBlackIndex);
  icon.Fill(plan.left, 0, w, plan.title_rows, kBlackIndex);
  const int dw = plan.display_right - plan.display_left + 1;
  const int dh = plan.display_bottom - plan.display_top + 1;
  icon.Fill(plan.display_left, plan.display_top, dw, dh, kWhiteIndex);
  if (plan.display_frame) icon.Frame(plan.display_left, plan.display_top, dw, dh, kBlackIndex);
  DrawKeyGrid(icon, plan);
  // Rounded corners: the outline's corner pixels are left out.
  for (const int x : {plan.left, plan.right}) {
    for (const int y : {0, plan.size - 1}) icon.Set(x, y, kIconClear);
  }
  return icon;
}

}  // namespace

Image DrawIcon16() {
  return DrawIcon({.size = 16, .left = 1, .right = 15, .title_rows = 2,
                   .display_top = 3, .display_bottom = 4, .display_left = 3, .display_right = 13,
                   .display_frame = false, .keys_left = 3, .keys_top = 6,
                   .pitch_x = 3, .pitch_y = 2, .key_w = 2, .key_h = 1, .key_shadow = false});
}

Image DrawIcon32() {
  return DrawIcon({.size = 32, .left = 4, .right = 27, .title_rows = 4,
                   .display_top = 5, .display_bottom = 9, .display_left = 6, .display_right = 25,
                   .display_frame = true, .keys_left = 7, .keys_top = 11,
                   .pitch_x = 5, .pitch_y = 4, .key_w = 3, .key_h = 2, .key_shadow = true});
}

std::vector<XpmColour> IconXpmTable() {
  std::vector<XpmColour> table;
  constexpr std::string_view kCodes = "0123456789ABCDEF";
  for (std::size_t i = 0; i < kClassic.size(); ++i) {
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "#%02X%02X%02X", kClassic[i][0], kClassic[i][1], kClassic[i][2]);
    table.push_back({std::string(1, kCodes[i]), hex.data(), static_cast<std::uint8_t>(i)});
  }
  table.push_back({" ", "None", kIconClear});
  return table;
}

std::vector<Rgb> IconPngPalette() {
  std::vector<Rgb> palette(kClassic.begin(), kClassic.end());
  palette.push_back({0xFF, 0xFF, 0xFF});  // kIconClear: transparent
  return palette;
}

}  // namespace deskcalc::artgen
