/*
 * Holds the title's letters as patterns, finds them by character and sets text with them.
 * TitleWidth and DrawTitle both step by a letter's own width plus kLetterGap, so a measured width
 * fits what is drawn; change the step in both or in neither.
 */
#include "title_font.h"

#include <cassert>

namespace deskcalc::artgen {

namespace {

constexpr int kLetterGap = 1;

const Pattern kC{
    "..####.",
    ".##..##",
    "##.....",
    "##.....",
    "##.....",
    "##.....",
    "##.....",
    ".##..##",
    "..####.",
};
// The blank rows on top bring a small letter to full height, so that letters stamped at one `y`
// stand on one baseline.
const Pattern kA{
    "......",
    "......",
    "......",
    ".####.",
    "....##",
    ".#####",
    "##..##",
    "##..##",
    ".#####",
};
const Pattern kL{
    "##", "##", "##", "##", "##", "##", "##", "##", "##",
};
const Pattern kSmallC{
    ".....",
    ".....",
    ".....",
    ".####",
    "##...",
    "##...",
    "##...",
    "##...",
    ".####",
};
const Pattern kU{
    "......",
    "......",
    "......",
    "##..##",
    "##..##",
    "##..##",
    "##..##",
    "##..##",
    ".#####",
};
const Pattern kT{
    "....",
    ".##.",
    ".##.",
    "####",
    ".##.",
    ".##.",
    ".##.",
    ".##.",
    "..##",
};
const Pattern kO{
    "......",
    "......",
    "......",
    ".####.",
    "##..##",
    "##..##",
    "##..##",
    "##..##",
    ".####.",
};
const Pattern kR{
    ".....",
    ".....",
    ".....",
    "##.##",
    "###..",
    "##...",
    "##...",
    "##...",
    "##...",
};

}  // namespace

const Pattern& TitleLetter(char c) {
  switch (c) {
    case 'C': return kC;
    case 'a': return kA;
    case 'l': return kL;
    case 'c': return kSmallC;
    case 'u': return kU;
    case 't': return kT;
    case 'o': return kO;
    case 'r': return kR;
    default: break;
  }
  // Without asserts an unknown character comes out as 'C'.
  assert(false && "no such title letter");
  return kC;
}

int TitleWidth(std::string_view text) {
  int w = 0;
  for (const char c : text) w += TitleLetter(c).Width() + kLetterGap;
  // Takes off the gap counted after the last letter: "Cal" is 7 + 1 + 6 + 1 + 2 + 1 = 18, less 1.
  // Empty text has no such gap and would give -1.
  return text.empty() ? 0 : w - kLetterGap;
}

void DrawTitle(Image& image, std::string_view text, int x, int y, std::uint8_t ink) {
  for (const char c : text) {
    const Pattern& letter = TitleLetter(c);
    assert(letter.Height() == kTitleLetterHeight);
    Stamp(image, letter, x, y, ink);
    x += letter.Width() + kLetterGap;
  }
}

}  // namespace deskcalc::artgen
