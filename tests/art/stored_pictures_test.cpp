// The pictures as the program stores them (a few palette colours, a few bits a
// pixel) decode to exactly the pixels the art generator drew, which it also writes
// as XPM files for this test alone; and the stored form holds no stray bits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "art/pictures.h"
#include "layout/key_table.h"
#include "tests/xpm/xpm_reader.h"

namespace deskcalc {
namespace {

namespace fs = std::filesystem;

// Every stored picture, in the order the generator stores them.
std::vector<std::pair<std::string, art::Picture>> StoredPictures() {
  std::vector<std::pair<std::string, art::Picture>> pictures{
      {"face", art::Face()},          {"title strip", art::TitleStrip()}, {"close up", art::CloseUp()},
      {"close down", art::CloseDown()}, {"message face", art::MessageFace()}, {"exclamation", art::Exclamation()},
      {"ok up", art::OkFace(false)},  {"ok down", art::OkFace(true)},      {"icon16", art::Icon16()},
      {"icon32", art::Icon32()}};
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    pictures.emplace_back("key " + std::string(layout::kKeys[row].name) + " normal", art::KeyFace(row, false));
    pictures.emplace_back("key " + std::string(layout::kKeys[row].name) + " pressed", art::KeyFace(row, true));
  }
  return pictures;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(StoredPictures, DecodeToExactlyWhatTheGeneratorDrew) {
  std::string pattern = (fs::temp_directory_path() / "deskcalc-xpm-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path out(pattern);
  const std::string command =
      "'" + std::string(DESKCALC_ARTGEN) + "' '" + (out / "art").string() + "' --xpm '" + (out / "xpm").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const auto pictures = StoredPictures();
  std::size_t n = 0;
  for (const auto& [name, stored] : pictures) {
    SCOPED_TRACE(name);
    const fs::path file = out / "xpm" / ((n < 10 ? "0" : "") + std::to_string(n) + ".xpm");
    ++n;
    ASSERT_TRUE(fs::exists(file)) << file;
    const testing::XpmPicture drawn = testing::ReadXpmText(ReadFile(file));
    const testing::XpmPicture decoded = testing::ReadPicture(stored);
    ASSERT_EQ(decoded.w, drawn.w);
    ASSERT_EQ(decoded.h, drawn.h);
    for (int y = 0; y < drawn.h; ++y) {
      for (int x = 0; x < drawn.w; ++x) {
        ASSERT_EQ(decoded.Colour(x, y), drawn.Colour(x, y)) << "pixel " << x << "," << y;
      }
    }
  }
  EXPECT_FALSE(fs::exists(out / "xpm" / (std::to_string(n) + ".xpm"))) << "the generator draws more pictures";
  fs::remove_all(out);
}

// The fewest bits that tell the colours apart, no palette entry unused, and the
// bits after each row's last pixel clear: nothing is stored that is not drawn.
TEST(StoredPictures, HoldTheFewestBitsAndNoStrayOnes) {
  for (const auto& [name, stored] : StoredPictures()) {
    SCOPED_TRACE(name);
    ASSERT_GE(stored.colours, 1);
    EXPECT_LT(1 << (stored.bits - 1), std::max(stored.colours, 2)) << stored.bits << " bits for " << stored.colours;
    EXPECT_LE(stored.colours, 1 << stored.bits);
    const testing::XpmPicture decoded = testing::ReadPicture(stored);
    std::vector<bool> used(static_cast<std::size_t>(stored.colours));
    for (const int entry : decoded.pixels) used[static_cast<std::size_t>(entry)] = true;
    for (int i = 0; i < stored.colours; ++i) EXPECT_TRUE(used[static_cast<std::size_t>(i)]) << "entry " << i;
    const int row_bytes = (stored.width * stored.bits + 7) / 8;
    const int spare = row_bytes * 8 - stored.width * stored.bits;
    for (int y = 0; y < stored.height; ++y) {
      const int last = stored.pixels[(y + 1) * row_bytes - 1];
      EXPECT_EQ(last & ((1 << spare) - 1), 0) << "row " << y;
    }
  }
}

}  // namespace
}  // namespace deskcalc
