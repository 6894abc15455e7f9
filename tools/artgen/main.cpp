// artgen: draws every picture of the calculator from this folder's source and
// writes them as the image files (and the font table) that art/ embeds.
// Usage: artgen OUTPUT_DIR [--preview PREVIEW_DIR]
// The preview folder gets enlarged PNG copies to look at; they are not committed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "close_faces.h"
#include "engine/divide_by_zero_alert.h"
#include "art/pictures.h"
#include "face.h"
#include "greys.h"
#include "font_table.h"
#include "icons.h"
#include "layout/message_places.h"
#include "message_faces.h"
#include "png.h"
#include "readout_glyphs.h"
#include "xpm.h"

namespace fs = std::filesystem;
using namespace deskcalc;
using namespace deskcalc::artgen;

namespace {

struct OutputFile {
  std::string path;  // relative to the output folder
  std::string bytes;
};

std::vector<Rgb> GreyPalette() {
  std::vector<Rgb> palette;
  for (int level = 0; level < 256; ++level) {
    const auto v = static_cast<std::uint8_t>(level);
    palette.push_back({v, v, v});
  }
  return palette;
}

std::vector<OutputFile> Pictures() {
  const Image face = DrawFace();
  std::vector<OutputFile> files{
      {"face.xpm", Xpm("face_xpm", face, GreyTable())},
      {"title_strip.xpm", Xpm("title_strip_xpm", DrawTitleStrip(face), GreyTable())},
      {"close_up.xpm", Xpm("close_up_xpm", DrawCloseUp(), BitTable())},
      {"close_down.xpm", Xpm("close_down_xpm", DrawCloseDown(), BitTable())},
  };
  for (const layout::KeySpec& key : layout::kKeys) {
    for (const bool pressed : {false, true}) {
      const std::string stem = std::string(key.stem) + (pressed ? "_down" : "_up");
      files.push_back({"keys/" + stem + ".xpm",
                       Xpm("key_" + stem + "_xpm", DrawKeyFace(face, key, pressed), BitTable())});
    }
  }
  const Image icon16 = DrawIcon16();
  const Image icon32 = DrawIcon32();
  files.push_back({"icon16.xpm", Xpm("icon16_xpm", icon16, IconXpmTable())});
  files.push_back({"icon32.xpm", Xpm("icon32_xpm", icon32, IconXpmTable())});
  // The desktop's sizes, each pixel a whole block so the icon stays sharp.
  const struct { int size; const Image& source; } kDesktopIcons[] = {
      {16, icon16}, {32, icon32}, {48, icon16}, {64, icon32}, {128, icon32}, {256, icon32}};
  for (const auto& [size, source] : kDesktopIcons) {
    files.push_back({"icons/deskcalc-" + std::to_string(size) + ".png",
                     Png(source.Scaled(size / source.Width()), IconPngPalette(), kIconClear)});
  }
  const Image message = DrawMessageFace();
  files.push_back({"message_face.xpm", Xpm("message_face_xpm", message, UsedGreyTable(message))});
  files.push_back({"message_ok_up.xpm", Xpm("message_ok_up_xpm", DrawOkFace(message, false), BitTable())});
  files.push_back({"message_ok_down.xpm", Xpm("message_ok_down_xpm", DrawOkFace(message, true), BitTable())});
  files.push_back({"exclamation.xpm", Xpm("exclamation_xpm", DrawExclamation(), BitTable())});
  files.push_back({"readout_font.xpm", Xpm("readout_font_xpm", FontStrip(), BitTable())});
  files.push_back({"readout_font.inc", FontTable()});
  return files;
}

// The face with `caption` in the readout, set as the readout sets it.
Image WithCaption(Image face, std::string_view caption) {
  const layout::PixelRect box = layout::ToPixels(layout::kReadout);
  face.Fill(box.x, box.y, box.w, box.h, kWhite);
  int x = box.x + box.w - art::kReadoutRightPad - ReadoutTextWidth(caption);
  for (const char c : caption) {
    Stamp(face, ReadoutGlyph(c).pattern, x, box.y + art::kReadoutTopPad, kBlack);
    x += ReadoutGlyph(c).advance;
  }
  return face;
}

// The message box as the user sees it: its face with the icon and the text set.
Image WithMessage(Image face) {
  const layout::PixelRect icon = layout::ToPixels(layout::kMessageIcon);
  const Image mark = DrawExclamation();
  for (int y = 0; y < mark.Height(); ++y) {
    for (int x = 0; x < mark.Width(); ++x) face.Set(icon.x + x, icon.y + y, mark.At(x, y));
  }
  const layout::PixelRect text = layout::ToPixels(layout::kMessageText);
  int x = text.x;
  for (const char c : kDivideByZeroText) {
    Stamp(face, ReadoutGlyph(c).pattern, x, text.y, kBlack);
    x += ReadoutGlyph(c).advance;
  }
  return face;
}

std::vector<OutputFile> Previews() {
  const Image face = DrawFace();
  return {
      {"face-x4.png", Png(face.Scaled(4), GreyPalette())},
      {"caption-x4.png", Png(WithCaption(face, "-1.2345678E+15").Scaled(4), GreyPalette())},
      {"icon16-x8.png", Png(DrawIcon16().Scaled(8), IconPngPalette(), kIconClear)},
      {"icon32-x8.png", Png(DrawIcon32().Scaled(8), IconPngPalette(), kIconClear)},
      {"close-x8.png", Png(DrawCloseDown().Scaled(8), GreyPalette())},
      {"font-x8.png", Png(FontStrip().Scaled(8), GreyPalette())},
      {"message-x4.png", Png(WithMessage(DrawMessageFace()).Scaled(4), GreyPalette())},
  };
}

bool WriteAll(const fs::path& dir, const std::vector<OutputFile>& files) {
  for (const OutputFile& file : files) {
    const fs::path path = dir / file.path;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() != 1 && !(args.size() == 3 && args[1] == "--preview")) {
    std::fprintf(stderr, "usage: artgen OUTPUT_DIR [--preview PREVIEW_DIR]\n");
    return 2;
  }
  if (!WriteAll(fs::path(args[0]), Pictures())) return 1;
  if (args.size() == 3 && !WriteAll(fs::path(args[2]), Previews())) return 1;
  return 0;
}
