// artgen: draws every picture of the calculator from this folder's source and
// writes them as the image files (and the font table) that art/ embeds.
// Usage: artgen OUTPUT_DIR [--preview PREVIEW_DIR] [--xpm XPM_DIR]
// The preview folder gets enlarged PNG copies to look at; they are not committed.
// The XPM folder gets the program's pictures as XPM files, 00.xpm on in the stored
// order, for the tests to check the stored form against.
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
#include "picture_code.h"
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

// Every picture the program draws, in the order of art::StoredName.
std::vector<StoredPicture> ProgramPictures() {
  const Image face = DrawFace();
  const Image message = DrawMessageFace();
  std::vector<StoredPicture> pictures{
      {"face", face, GreyTable()},
      {"title strip", DrawTitleStrip(face), GreyTable()},
      {"close up", DrawCloseUp(), BitTable()},
      {"close down", DrawCloseDown(), BitTable()},
      {"message face", message, GreyTable()},
      {"exclamation", DrawExclamation(), BitTable()},
      {"message ok up", DrawOkFace(message, false), BitTable()},
      {"message ok down", DrawOkFace(message, true), BitTable()},
      {"icon16", DrawIcon16(), IconXpmTable()},
      {"icon32", DrawIcon32(), IconXpmTable()},
  };
  static_assert(static_cast<int>(art::StoredName::FirstKeyFace) == 10, "the list above follows art::StoredName");
  for (const layout::KeySpec& key : layout::kKeys) {
    for (const bool pressed : {false, true}) {
      pictures.push_back({std::string("key ") + std::string(key.stem) + (pressed ? " down" : " up"),
                          DrawKeyFace(face, key, pressed), BitTable()});
    }
  }
  return pictures;
}

std::vector<OutputFile> Pictures() {
  std::vector<OutputFile> files{{"pictures.inc", PictureCode(ProgramPictures())}};
  const Image icon16 = DrawIcon16();
  const Image icon32 = DrawIcon32();
  // The desktop's sizes, each pixel a whole block so the icon stays sharp.
  const struct { int size; const Image& source; } kDesktopIcons[] = {
      {16, icon16}, {32, icon32}, {48, icon16}, {64, icon32}, {128, icon32}, {256, icon32}};
  for (const auto& [size, source] : kDesktopIcons) {
    files.push_back({"icons/deskcalc-" + std::to_string(size) + ".png",
                     Png(source.Scaled(size / source.Width()), IconPngPalette(), kIconClear)});
  }
  files.push_back({"readout_font.xpm", Xpm("readout_font_xpm", FontStrip(), BitTable())});
  files.push_back({"readout_font.inc", FontTable()});
  return files;
}

// The program's pictures as XPM files, numbered in the stored order, for the
// tests to read with a reader of their own.
std::vector<OutputFile> ReferencePictures() {
  std::vector<OutputFile> files;
  int n = 0;
  for (const StoredPicture& p : ProgramPictures()) {
    const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
    files.push_back({number + ".xpm", Xpm("picture_" + number, p.image, p.colours)});
    ++n;
  }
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
  const auto usage = [] {
    std::fprintf(stderr, "usage: artgen OUTPUT_DIR [--preview PREVIEW_DIR] [--xpm XPM_DIR]\n");
    return 2;
  };
  if (args.empty() || args.size() % 2 != 1) return usage();
  for (std::size_t i = 1; i < args.size(); i += 2) {
    if (args[i] != "--preview" && args[i] != "--xpm") return usage();
  }
  if (!WriteAll(fs::path(args[0]), Pictures())) return 1;
  for (std::size_t i = 1; i < args.size(); i += 2) {
    const bool preview = args[i] == "--preview";
    if (!WriteAll(fs::path(args[i + 1]), preview ? Previews() : ReferencePictures())) return 1;
  }
  return 0;
}
