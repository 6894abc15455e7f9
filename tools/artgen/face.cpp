#include "face.h"

#include <array>
#include <cassert>
#include <string_view>

#include "art/pictures.h"
#include "close_faces.h"
#include "greys.h"
#include "key_glyphs.h"
#include "readout_glyphs.h"
#include "title_font.h"
#include "layout/round_rect.h"

namespace deskcalc::artgen {

namespace {

constexpr int kFaceW = 106;
constexpr int kFaceH = 168;
constexpr int kTitleBarRows = 19;
constexpr std::string_view kTitle = "Calculator";

// The body's stipple, repeated from the window's top-left corner:
// 'd' dark grey, 'm' mid grey, 'l' light grey.
constexpr std::array<std::string_view, 2> kStipple{
    "ml",
    "ld",
};

bool Inside(const std::vector<layout::Span>& region, int x, int y) {
  if (y < 0 || y >= static_cast<int>(region.size())) return false;
  const layout::Span& s = region[static_cast<std::size_t>(y)];
  return x >= s.x_begin && x < s.x_end;
}

// The body inside the window's rounded region, white outside it; the region's
// outermost ring of pixels black; the title bar black across the top rows.
void DrawShell(Image& face) {
  const std::vector<layout::Span> region =
      layout::RoundRectSpans(kFaceW + 1, kFaceH + 1, layout::kCornerEllipse, layout::kCornerEllipse);
  assert(static_cast<int>(region.size()) == kFaceH);
  for (int y = 0; y < kFaceH; ++y) {
    for (int x = 0; x < kFaceW; ++x) {
      if (!Inside(region, x, y)) continue;
      const bool ring = !Inside(region, x - 1, y) || !Inside(region, x + 1, y) ||
                        !Inside(region, x, y - 1) || !Inside(region, x, y + 1);
      face.Set(x, y, ring || y < kTitleBarRows ? kBlack : BodyStippleAt(x, y));
    }
  }
}

void DrawTitleBar(Image& face) {
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip);
  const layout::PixelRect box = layout::ToPixels(layout::kCloseBox);
  // The close box at rest, so that the face alone is the window at rest.
  const Image close = DrawCloseUp();
  for (int y = 0; y < close.Height(); ++y) {
    for (int x = 0; x < close.Width(); ++x) face.Set(strip.x + box.x + x, strip.y + box.y + y, close.At(x, y));
  }
  const int x = (kFaceW - TitleWidth(kTitle)) / 2;
  const int y = strip.y + box.y + (box.h - kTitleLetterHeight) / 2;
  DrawTitle(face, kTitle, x, y, kWhite);
}

// The display window, with the readout's "0." where the readout itself draws it.
void DrawDisplay(Image& face) {
  const layout::PixelRect frame = layout::kDisplayFrame;
  face.Fill(frame.x, frame.y, frame.w, frame.h, kWhite);
  face.Frame(frame.x, frame.y, frame.w, frame.h, kBlack);
  const layout::PixelRect readout = layout::ToPixels(layout::kReadout);
  int x = readout.x + readout.w - art::kReadoutRightPad - ReadoutTextWidth(art::kFaceCaption);
  const int y = readout.y + art::kReadoutTopPad;
  for (const char c : art::kFaceCaption) {
    Stamp(face, ReadoutGlyph(c).pattern, x, y, kBlack);
    x += ReadoutGlyph(c).advance;
  }
}

// A white face with its glyph, a black outline just outside it and a black
// shadow two pixels wide to the right of and below the outline.
void DrawKey(Image& face, const layout::KeySpec& key) {
  const layout::PixelRect p = layout::ToPixels(key.place);
  DrawKeyBlank(face, p);
  const PlacedPattern glyph = KeyGlyph(key, p.h);
  Stamp(face, glyph.pattern, p.x + glyph.x, p.y + glyph.y, kBlack);
}

}  // namespace

Image DrawFace() {
  Image face(kFaceW, kFaceH, kWhite);
  DrawShell(face);
  DrawTitleBar(face);
  DrawDisplay(face);
  for (const layout::KeySpec& key : layout::kKeys) DrawKey(face, key);
  return face;
}

Image DrawTitleStrip(const Image& face) {
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip);
  return face.Crop(strip.x, strip.y, strip.w, strip.h);
}

std::uint8_t BodyStippleAt(int x, int y) {
  const std::string_view row = kStipple[static_cast<std::size_t>(y) % kStipple.size()];
  switch (row[static_cast<std::size_t>(x) % row.size()]) {
    case 'd': return kDarkGrey;
    case 'm': return kMidGrey;
    case 'l': return kLightGrey;
    default: break;
  }
  assert(false && "unknown stipple grey");
  return kWhite;
}

void DrawKeyBlank(Image& face, const layout::PixelRect& p) {
  face.Fill(p.x + 1, p.y + 1, p.w + 2, p.h + 2, kBlack);
  face.Frame(p.x - 1, p.y - 1, p.w + 2, p.h + 2, kBlack);
  face.Fill(p.x, p.y, p.w, p.h, kWhite);
}

Image CutKeyFace(const Image& face, const layout::PixelRect& p, bool pressed) {
  Image out = face.Crop(p.x, p.y, p.w, p.h);
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      assert(out.At(x, y) == kBlack || out.At(x, y) == kWhite);
      if (pressed) out.Set(x, y, out.At(x, y) == kBlack ? kWhite : kBlack);
    }
  }
  return out;
}

Image DrawKeyFace(const Image& face, const layout::KeySpec& key, bool pressed) {
  return CutKeyFace(face, layout::ToPixels(key.place), pressed);
}

}  // namespace deskcalc::artgen
