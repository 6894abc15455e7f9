/*
 * Brings three kinds of source to one form, a colour table and one table index per pixel. The two
 * XPM readers only gather strings and leave the parsing to Parse, while ReadPicture unpacks the
 * stored bits itself. Pixels keep their entry and not just their colour, so two entries of the
 * same colour stay distinguishable.
 */
#include "tests/xpm/xpm_reader.h"

#include <cstdint>
#include <cstdio>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>

namespace deskcalc::testing {

namespace {

XpmPicture Parse(const std::vector<std::string>& lines) {
  XpmPicture pic;
  if (lines.empty()) throw std::invalid_argument("empty XPM");
  int ncolours = 0;
  int cpp = 0;
  std::istringstream header(lines[0]);
  header.imbue(std::locale::classic());  // plain digits, whatever the user's locale groups
  header >> pic.w >> pic.h >> ncolours >> cpp;
  // Checked before any line is indexed: 2 colours and 5 rows need at least 8 strings. Further
  // strings are accepted and not read.
  if (!header || pic.w <= 0 || pic.h <= 0 || ncolours <= 0 || cpp <= 0 ||
      lines.size() < static_cast<std::size_t>(1 + ncolours + pic.h)) {
    throw std::invalid_argument("bad XPM header: " + lines[0]);
  }
  std::map<std::string, int> entry_of;
  for (int i = 0; i < ncolours; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(1 + i)];
    // The code is cut off by length and not split at blanks, because a space may itself be a code.
    std::istringstream rest(line.substr(static_cast<std::size_t>(cpp)));
    std::string key;
    std::string colour;
    rest >> key >> colour;
    if (key != "c" || colour.empty()) throw std::invalid_argument("not a \"c\" colour: " + line);
    // emplace leaves an existing key alone and reports it, so a repeated code is caught instead of
    // one colour hiding another.
    if (!entry_of.emplace(line.substr(0, static_cast<std::size_t>(cpp)), i).second) {
      throw std::invalid_argument("code used twice: " + line);
    }
    pic.colours.push_back(colour);
  }
  for (int y = 0; y < pic.h; ++y) {
    const std::string& row = lines[static_cast<std::size_t>(1 + ncolours + y)];
    if (row.size() != static_cast<std::size_t>(pic.w * cpp)) {
      throw std::invalid_argument("row " + std::to_string(y) + " has " + std::to_string(row.size()) + " characters");
    }
    for (int x = 0; x < pic.w; ++x) {
      // The map gives the colour's position in pic.colours, as both are filled once per round in
      // the same order.
      const auto it = entry_of.find(row.substr(static_cast<std::size_t>(x * cpp), static_cast<std::size_t>(cpp)));
      if (it == entry_of.end()) {
        throw std::invalid_argument("unknown colour code in row " + std::to_string(y));
      }
      pic.pixels.push_back(it->second);
    }
  }
  return pic;
}

}  // namespace

int XpmPicture::Grey(int x, int y) const { return GreyOf(Colour(x, y)); }

int GreyOf(std::string_view colour) {
  // "None" fails on its length, so a transparent pixel gives -1. "#c0c0c0" gives 192, and
  // "#c0c0c1" gives -1.
  if (colour.size() != 7 || colour[0] != '#') return -1;
  const std::string_view r = colour.substr(1, 2);
  if (colour.substr(3, 2) != r || colour.substr(5, 2) != r) return -1;
  return std::stoi(std::string(r), nullptr, 16);
}

// The array carries no length, so the header is read here first to learn how many strings to take.
// If its numbers cannot be read at all, the counts stay 0 and Parse gets the header alone, which
// it rejects.
XpmPicture ReadXpm(const char* const* data) {
  std::vector<std::string> lines{data[0]};
  int w = 0, h = 0, ncolours = 0;
  std::istringstream header(lines[0]);
  header.imbue(std::locale::classic());
  header >> w >> h >> ncolours;
  for (int i = 1; i < 1 + ncolours + h; ++i) lines.emplace_back(data[i]);
  return Parse(lines);
}

XpmPicture ReadPicture(const art::Picture& stored) {
  XpmPicture pic;
  pic.w = stored.width;
  pic.h = stored.height;
  for (int i = 0; i < stored.colours; ++i) {
    const std::uint32_t argb = stored.palette[i];
    char text[8];
    // The mask drops alpha and keeps the text to "#", six digits and the closing zero, exactly the
    // 8 characters of the buffer.
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(argb & 0xffffff));
    pic.colours.push_back((argb >> 24) == 0 ? "None" : text);
  }
  // Bit by bit, the first pixel of a row in the high bit of the row's first byte.
  const int row_bytes = (stored.width * stored.bits + 7) / 8;
  // Each row starts on a whole byte: 11 pixels of 2 bits make 22 bits, rounded up to 3 bytes.
  for (int y = 0; y < stored.height; ++y) {
    for (int x = 0; x < stored.width; ++x) {
      int entry = 0;
      for (int b = 0; b < stored.bits; ++b) {
        // Pixel 5 at 2 bits has bits 10 and 11 of its row: byte 1, shifted right by 5 and then by
        // 4, the first becoming the entry's higher bit.
        const int bit = x * stored.bits + b;
        const int byte = stored.pixels[y * row_bytes + bit / 8];
        entry = entry << 1 | (byte >> (7 - bit % 8) & 1);
      }
      // The bits can express more than the palette holds: with 3 colours in 2 bits, the value 3
      // has no entry.
      if (entry >= stored.colours) {
        throw std::invalid_argument("pixel " + std::to_string(x) + "," + std::to_string(y) + " beyond the palette");
      }
      pic.pixels.push_back(entry);
    }
  }
  return pic;
}

XpmPicture ReadXpmText(std::string_view text) {
  // Every quoted string, in order; the pictures here hold no escaped quotes.
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while ((pos = text.find('"', pos)) != std::string_view::npos) {
    const std::size_t end = text.find('"', pos + 1);
    if (end == std::string_view::npos) break;
    lines.emplace_back(text.substr(pos + 1, end - pos - 1));
    // Goes on behind the closing quote, which would otherwise be taken for the next opening one.
    pos = end + 1;
  }
  return Parse(lines);
}

}  // namespace deskcalc::testing
