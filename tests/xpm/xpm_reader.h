// The tests' one picture reader: the program's stored pictures, read by bit
// arithmetic of the tests' own, and enough of XPM to read the reference pictures
// the art generator writes (one "c" colour per entry, "#RRGGBB" or "None"). No drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "art/pictures.h"

namespace deskcalc::testing {

struct XpmPicture {
  int w = 0;
  int h = 0;
  std::vector<std::string> colours;  // the colour table in file order: "#RRGGBB" or "None"
  std::vector<int> pixels;           // entry of the colour table, row by row

  int Entry(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
  const std::string& Colour(int x, int y) const { return colours[static_cast<std::size_t>(Entry(x, y))]; }
  // The grey level of a pixel whose colour is a grey; -1 for any other colour.
  int Grey(int x, int y) const;
};

// From the strings of an XPM array. Throws std::invalid_argument on malformed data.
XpmPicture ReadXpm(const char* const* data);
// From a picture the program stores: colours "#RRGGBB", or "None" for alpha 0.
// Throws std::invalid_argument on an entry beyond the palette.
XpmPicture ReadPicture(const art::Picture& stored);
// From the text of an XPM file; throws like ReadXpm.
XpmPicture ReadXpmText(std::string_view text);

// The grey of "#RRGGBB", or -1 when it is not a grey.
int GreyOf(std::string_view colour);

}  // namespace deskcalc::testing
