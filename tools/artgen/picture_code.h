// Writing the program's pictures in the form it stores them: C++ tables of
// integers, each picture's palette and its pixels packed at the fewest bits that
// tell its colours apart. Nothing here draws.
#pragma once

#include <string>
#include <vector>

#include "image.h"
#include "xpm.h"

namespace deskcalc::artgen {

struct StoredPicture {
  std::string name;                 // in the file's comments only
  Image image;
  std::vector<XpmColour> colours;   // every pixel value must have one
};

// The text of art/pictures.inc: the pictures in the order given, each palette
// holding only the colours its picture uses, in the table's order.
std::string PictureCode(const std::vector<StoredPicture>& pictures);

}  // namespace deskcalc::artgen
