// Where the message box's text and OK button lie, at a display scale: the text
// set left to right in the calculator's font, the button's rectangle for telling
// whether the pointer is on it. Positions only; drawing is the box's job.
#pragma once

#include <string_view>
#include <vector>

#include "layout/message_places.h"
#include "window/model/readout_layout.h"

namespace deskcalc {

// The glyphs of `text` from its first glyph's left edge, in font pixels. A
// character the font lacks takes no room.
std::vector<PlacedGlyph> LayOutMessage(std::string_view text);

// Columns the laid-out text takes, up to its last glyph's ink.
int MessageWidth(const std::vector<PlacedGlyph>& glyphs);

// Whether the box pixel (x, y) lies on the OK button at display scale `scale`.
bool OnOkButton(int x, int y, int scale);

}  // namespace deskcalc
