/*
 * Turns pictures into the text of three C++ tables: one row of sizes and offsets for each picture,
 * then a palette table and a pixel table that the pictures share. Each picture appends to the
 * shared lists, and the list sizes noted just before become the offsets in its row. A picture's
 * palette is settled before its pixels, since the number of colours decides the bits a pixel
 * takes.
 */
#include "picture_code.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace deskcalc::artgen {

namespace {

// `digits` is a least width, filled with zeros: Hex(10, 2) gives "0x0A".
std::string Hex(unsigned value, int digits) {
  std::array<char, 16> buf{};
  std::snprintf(buf.data(), buf.size(), "0x%0*X", digits, value);
  return buf.data();
}

// 0xAARRGGBB: alpha 0 for "None", else opaque.
std::uint32_t Argb(std::string_view colour) {
  if (colour == "None") return 0;
  assert(colour.size() == 7 && colour[0] == '#');
  std::uint32_t rgb = 0;
  for (const char c : colour.substr(1)) {
    // Clearing bit 0x20 turns a small letter into its capital, so 'f' and 'F' both give 15.
    rgb = rgb << 4 | static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c & ~0x20) - 'A' + 10);
  }
  return 0xff000000u | rgb;
}

// Lines of at most 12 values, indented as the rest of the file.
void AppendValues(std::string& out, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += i % 12 == 0 ? "    " : " ";
    out += values[i] + ",";
    if (i % 12 == 11 || i + 1 == values.size()) out += "\n";
  }
}

}  // namespace

std::string PictureCode(const std::vector<StoredPicture>& pictures) {
  std::string table;
  std::vector<std::string> palette;
  std::vector<std::string> pixels;
  for (const StoredPicture& p : pictures) {
    std::array<bool, 256> used{};
    for (int y = 0; y < p.image.Height(); ++y) {
      for (int x = 0; x < p.image.Width(); ++x) used[p.image.At(x, y)] = true;
    }
    std::array<int, 256> entry{};
    // -1 marks a value that has no palette entry yet.
    entry.fill(-1);
    const std::size_t palette_at = palette.size();
    int colours = 0;
    for (const XpmColour& c : p.colours) {
      // Of several colours for one value the first listed wins; skipping the others and the unused
      // ones keeps the entry numbers free of gaps.
      if (!used[c.value] || entry[c.value] >= 0) continue;
      entry[c.value] = colours++;
      palette.push_back(Hex(Argb(c.colour), 8));
    }
    // One bit even for a single colour; 5 colours take 3 bits, as 4 < 5 <= 8.
    int bits = 1;
    while ((1 << bits) < colours) ++bits;
    const std::size_t pixels_at = pixels.size();
    for (int y = 0; y < p.image.Height(); ++y) {
      // Each row starts on a byte, its first pixel in the high bits.
      std::vector<std::uint8_t> row(static_cast<std::size_t>((p.image.Width() * bits + 7) / 8));
      for (int x = 0; x < p.image.Width(); ++x) {
        const int e = entry[p.image.At(x, y)];
        assert(e >= 0 && "pixel value without a colour");
        for (int b = 0; b < bits; ++b) {
          // Bits go in from the highest down and may cross a byte: at 3 bits, entry 5 (101) of
          // pixel 2 sets row bits 6 and 8, which is 0x02 in the first byte and 0x80 in the second.
          if ((e >> (bits - 1 - b) & 1) == 0) continue;
          const int at = x * bits + b;
          row[static_cast<std::size_t>(at / 8)] |= static_cast<std::uint8_t>(0x80 >> (at % 8));
        }
      }
      for (const std::uint8_t byte : row) pixels.push_back(Hex(byte, 2));
    }
    table += "    {" + std::to_string(p.image.Width()) + ", " + std::to_string(p.image.Height()) + ", " +
             std::to_string(bits) + ", " + std::to_string(palette_at) + ", " + std::to_string(colours) + ", " +
             std::to_string(pixels_at) + "},  // " + p.name + "\n";
  }
  std::string out = "// Every picture the program draws, written by the art generator from its own source:\n"
                    "// width, height, bits a pixel, first palette entry, colours, first byte of pixels.\n"
                    "inline constexpr StoredPicture kStoredPictures[] = {\n";
  out += table;
  out += "};\n\n// 0xAARRGGBB, alpha 0 where the picture shows what lies behind it.\n"
         "inline constexpr std::uint32_t kPalettes[] = {\n";
  AppendValues(out, palette);
  out += "};\n\n// Row by row, each row starting on a byte, the first pixel in the high bits.\n"
         "inline constexpr std::uint8_t kPixels[] = {\n";
  AppendValues(out, pixels);
  out += "};\n";
  return out;
}

}  // namespace deskcalc::artgen
