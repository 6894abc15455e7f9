/*
 * Decodes binary PPM and PNG files into one number per pixel, row by row from the top. Both
 * readers check the header first, give nullopt for what they cannot take, and pack three bytes
 * into each pixel at the end. In between, the PNG reader walks the file's chunks, inflates their
 * joined image data and undoes each row's filter.
 */
#include "tests/wayland/screenshot_file.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <locale>
#include <memory>
#include <vector>

#include <zlib.h>

namespace deskcalc::waylandtest {

std::optional<x11test::Image> ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The header's numbers, whatever the locale's digit grouping (French: a space).
  in.imbue(std::locale::classic());
  std::string magic;
  int width = 0;
  int height = 0;
  int most = 0;
  in >> magic >> width >> height >> most;
  in.get();  // the one blank after the header
  // A missing file fails the stream and ends here too. A largest value of 255 means one byte per
  // sample, which the size below counts on.
  if (!in || magic != "P6" || most != 255 || width <= 0 || height <= 0) return std::nullopt;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  // A file cut short fails here.
  if (!in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()))) return std::nullopt;
  x11test::Image image{width, height, {}};
  image.pixels.reserve(rgb.size() / 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    // Bytes 0x12, 0x34, 0x56 become 0x123456.
    image.pixels.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  }
  return image;
}

namespace {

// PNG stores numbers high byte first: 0, 0, 1, 0 gives 256. The cast keeps bytes from 0x80 up from
// being sign-extended where char is signed. The caller sees to it that four bytes lie from `at`
// on.
std::uint32_t BigEndian(const std::string& data, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(data[at + i]);
  return value;
}

// Picks whichever of left, above and above-left lies nearest to a + b - c, ties going to a, then
// b. For 10, 20 and 12, p is 18 and the distances are 8, 2 and 6, so b is taken.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

// 8-bit RGB or RGBA, not interlaced: what the screenshooter writes.
std::optional<x11test::Image> ReadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 8 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  int width = 0;
  int height = 0;
  int channels = 0;
  std::string packed;
  // A chunk is a 4-byte length, a 4-byte type, the body and a 4-byte checksum: 12 bytes beside the
  // body.
  for (std::size_t at = 8; at + 12 <= data.size();) {
    const std::uint32_t length = BigEndian(data, at);
    if (at + 12 + length > data.size()) return std::nullopt;
    const std::string type = data.substr(at + 4, 4);
    const std::string body = data.substr(at + 8, length);
    if (type == "IHDR") {
      if (body.size() < 13 || body[8] != 8 || body[12] != 0) return std::nullopt;
      width = static_cast<int>(BigEndian(body, 0));
      height = static_cast<int>(BigEndian(body, 4));
      // Colour type 6 is RGBA and 2 is RGB; others leave 0, refused after the loop.
      channels = body[9] == 6 ? 4 : body[9] == 2 ? 3 : 0;
    } else if (type == "IDAT") {
      // The IDAT bodies are pieces of one zlib stream, so they are joined before inflating.
      packed += body;
    }
    at += 12 + length;
  }
  if (width <= 0 || height <= 0 || channels == 0) return std::nullopt;
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  // Each row has a filter byte ahead of its samples: 100 RGB pixels take 301 bytes.
  std::vector<unsigned char> rows((stride + 1) * static_cast<std::size_t>(height));
  uLongf size = static_cast<uLongf>(rows.size());
  if (uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())) !=
          Z_OK ||
      size != rows.size()) {
    return std::nullopt;
  }
  // Each row undone from its filter, against the row above it.
  std::vector<unsigned char> pixels(stride * static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const unsigned char filter = rows[y * (stride + 1)];
    const unsigned char* line = &rows[y * (stride + 1) + 1];
    unsigned char* out = &pixels[y * stride];
    const unsigned char* above = y > 0 ? &pixels[(y - 1) * stride] : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // The same channel one pixel to the left, above, and above-left, or 0 outside the image.
      // They are read from bytes already unfiltered, so rows and bytes must be done in order.
      const int a = i >= static_cast<std::size_t>(channels) ? out[i - static_cast<std::size_t>(channels)] : 0;
      const int b = above != nullptr ? above[i] : 0;
      const int c = above != nullptr && i >= static_cast<std::size_t>(channels) ? above[i - static_cast<std::size_t>(channels)] : 0;
      int value = line[i];
      switch (filter) {
        case 0: break;
        case 1: value += a; break;
        case 2: value += b; break;
        case 3: value += (a + b) / 2; break;
        case 4: value += Paeth(a, b, c); break;
        default: return std::nullopt;
      }
      // Filters add modulo 256: 200 + 100 is stored as 44.
      out[i] = static_cast<unsigned char>(value);
    }
  }
  x11test::Image image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Stepping by `channels` passes over the alpha of RGBA.
  for (std::size_t i = 0; i < pixels.size(); i += static_cast<std::size_t>(channels)) {
    image.pixels.push_back(std::uint32_t{pixels[i]} << 16 | std::uint32_t{pixels[i + 1]} << 8 | pixels[i + 2]);
  }
  return image;
}

}  // namespace deskcalc::waylandtest
