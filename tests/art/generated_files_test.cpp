// The committed pictures are exactly what the art generator draws, and the
// desktop's PNG icons are sound PNG files showing the program icon.
#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "art/pictures.h"
#include "tests/xpm/xpm_reader.h"

namespace deskcalc {
namespace {

namespace fs = std::filesystem;

// The stream is opened in binary mode so that the bytes compare exactly. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The files the generator writes: pictures and the font table.
bool IsGenerated(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".xpm" || ext == ".png" || ext == ".inc";
}

// Paths come out relative to dir with forward slashes, such as icons/deskcalc-16.png, so the sets
// of two different directories can be compared name by name.
std::set<std::string> GeneratedFilesIn(const fs::path& dir) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && IsGenerated(entry.path())) {
      files.insert(fs::relative(entry.path(), dir).generic_string());
    }
  }
  return files;
}

// The generator runs once for the suite, and its output stays until the suite ends. out_ stays
// null if the directory could not be made.
class GeneratedFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp replaces the six X in place, so the pattern must be a writable string; afterwards it
    // holds the real path.
    std::string pattern = (fs::temp_directory_path() / "deskcalc-art-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    out_ = new fs::path(pattern);
    const std::string command = "'" + std::string(DESKCALC_ARTGEN) + "' '" + out_->string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() {
    if (out_ != nullptr) fs::remove_all(*out_);
    delete out_;
    out_ = nullptr;
  }
  static fs::path* out_;
  const fs::path art_dir_{DESKCALC_ART_DIR};
};

fs::path* GeneratedFilesTest::out_ = nullptr;

TEST_F(GeneratedFilesTest, CommittedFilesAreExactlyTheGeneratorsOutput) {
  ASSERT_NE(out_, nullptr);
  const std::set<std::string> generated = GeneratedFilesIn(*out_);
  // The stored pictures, the desktop's six icons, and the font's table and picture.
  EXPECT_GE(generated.size(), 1u + 6u + 2u);
  for (const std::string& name : generated) {
    ASSERT_TRUE(fs::exists(art_dir_ / name)) << "art/" << name << " is missing: run the `art` target";
    EXPECT_TRUE(ReadFile(*out_ / name) == ReadFile(art_dir_ / name))
        << "art/" << name << " differs from what the generator draws";
  }
  EXPECT_EQ(GeneratedFilesIn(art_dir_), generated) << "no stale picture files in art/";
}

// A PNG's chunks, after checking the signature and every chunk's CRC.
std::multimap<std::string, std::string> PngChunks(const std::string& png) {
  // Chunks of equal type keep their file order in a multimap, which the joining of the IDAT chunks
  // relies on.
  std::multimap<std::string, std::string> chunks;
  if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    ADD_FAILURE() << "no PNG signature";
    return chunks;
  }
  const auto big32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    // Going through uint8_t stops bytes of 0x80 and up from being sign-extended where char is
    // signed. The bytes 00 00 01 00 give 256.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(png[at + i]);
    return v;
  };
  std::size_t pos = 8;
  // A chunk takes 12 bytes besides its data: length, type and CRC of 4 each. An IHDR with 13 data
  // bytes at 8 puts the next chunk at 33.
  while (pos + 12 <= png.size()) {
    const std::uint32_t len = big32(pos);
    // A length that runs past the end stops the walk here, and pos then fails the size check
    // below.
    if (pos + 12 + len > png.size()) break;
    const std::string type = png.substr(pos + 4, 4);
    const auto* typed = reinterpret_cast<const Bytef*>(png.data() + pos + 4);
    // The CRC covers type and data but not the length, hence the start at pos + 4 and the extra 4
    // bytes.
    EXPECT_EQ(crc32(0L, typed, len + 4), big32(pos + 8 + len)) << type << " CRC";
    chunks.emplace(type, png.substr(pos + 8, len));
    pos += 12 + len;
  }
  EXPECT_EQ(pos, png.size()) << "chunks fill the file";
  EXPECT_EQ(chunks.count("IEND"), 1u);
  return chunks;
}

struct PngCase {
  int size;
  art::Picture source;  // the icon it enlarges by a whole factor
};

TEST(DesktopIconTest, PngIconsAreTheIconEnlargedWithoutSmoothing) {
  for (const PngCase& c : {PngCase{16, art::Icon16()}, PngCase{32, art::Icon32()}, PngCase{48, art::Icon16()},
                           PngCase{64, art::Icon32()}, PngCase{128, art::Icon32()}, PngCase{256, art::Icon32()}}) {
    SCOPED_TRACE(c.size);
    const std::string png =
        ReadFile(fs::path(DESKCALC_ART_DIR) / "icons" / ("deskcalc-" + std::to_string(c.size) + ".png"));
    const auto chunks = PngChunks(png);
    ASSERT_EQ(chunks.count("IHDR"), 1u);
    const std::string ihdr = chunks.find("IHDR")->second;
    ASSERT_EQ(ihdr.size(), 13u);
    const auto u8 = [](char ch) { return static_cast<std::uint8_t>(ch); };
    // Width is bytes 0 to 3 and height bytes 4 to 7, high byte first; the low two are enough here,
    // as 256 is 01 00.
    EXPECT_EQ((u8(ihdr[2]) << 8) | u8(ihdr[3]), c.size);
    EXPECT_EQ((u8(ihdr[6]) << 8) | u8(ihdr[7]), c.size);
    ASSERT_EQ(u8(ihdr[8]), 8) << "8 bits per pixel";
    ASSERT_EQ(u8(ihdr[9]), 3) << "palette colours";
    EXPECT_EQ(u8(ihdr[12]), 0) << "not interlaced";

    const testing::XpmPicture icon = testing::ReadPicture(c.source);
    const std::string plte = chunks.find("PLTE")->second;
    const std::string trns = chunks.count("tRNS") ? chunks.find("tRNS")->second : "";
    const auto colour_of = [&](std::uint8_t index) -> std::string {
      if (index < trns.size() && u8(trns[index]) == 0) return "None";
      if (3u * index + 2 >= plte.size()) return "?";
      std::array<char, 8> hex{};
      std::snprintf(hex.data(), hex.size(), "#%02X%02X%02X", u8(plte[3u * index]),
                    u8(plte[3u * index + 1]), u8(plte[3u * index + 2]));
      return hex.data();
    };

    std::string data;
    // The IDAT chunks are pieces of one zlib stream and must be joined before unpacking.
    for (auto [it, end] = chunks.equal_range("IDAT"); it != end; ++it) data += it->second;
    // A filter byte precedes the pixels of a row: at size 16 a row takes 17 bytes and the picture
    // 272.
    const std::size_t stride = static_cast<std::size_t>(c.size) + 1;
    std::string raw(stride * static_cast<std::size_t>(c.size), '\0');
    // uncompress takes the buffer's size in raw_len and leaves the count written there, so a short
    // picture shows up in the check below.
    uLongf raw_len = raw.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_len,
                         reinterpret_cast<const Bytef*>(data.data()), data.size()),
              Z_OK);
    ASSERT_EQ(raw_len, raw.size());
    const int scale = c.size / icon.w;
    for (int y = 0; y < c.size; ++y) {
      // Filter type 0 leaves the bytes as plain palette indices; another type would need undoing
      // before the lookup.
      ASSERT_EQ(raw[static_cast<std::size_t>(y) * stride], '\0') << "row " << y << " unfiltered";
      for (int x = 0; x < c.size; ++x) {
        const auto index = u8(raw[static_cast<std::size_t>(y) * stride + 1 + static_cast<std::size_t>(x)]);
        ASSERT_EQ(colour_of(index), icon.Colour(x / scale, y / scale)) << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace deskcalc
