#include "close_faces.h"

#include "greys.h"
#include "pattern.h"

namespace deskcalc::artgen {

namespace {
constexpr int kSize = 11;
}  // namespace

Image DrawCloseUp() {
  Image box(kSize, kSize, kBlack);
  box.Frame(0, 0, kSize, kSize, kWhite);
  return box;
}

Image DrawCloseDown() {
  // Eight rays around a black centre: three pixels up, down, left and right,
  // two along each diagonal.
  const Pattern burst{
      "...........",
      ".....#.....",
      "..#..#..#..",
      "...#.#.#...",
      "...........",
      ".###...###.",
      "...........",
      "...#.#.#...",
      "..#..#..#..",
      ".....#.....",
      "...........",
  };
  Image box(kSize, kSize, kBlack);
  Stamp(box, burst, 0, 0, kWhite);
  return box;
}

}  // namespace deskcalc::artgen
