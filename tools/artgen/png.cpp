/*
 * Builds a PNG in memory: the signature, then the header, palette, optional transparency, pixel
 * and end chunks, in the order the format requires. Chunk appends each one to the same string and
 * works out its length and checksum, so Png only prepares the data.
 */
#include "png.h"

#include <zlib.h>

#include <cassert>
#include <string_view>

namespace deskcalc::artgen {

namespace {

std::uint32_t Crc32(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

void PutBig32(std::string& out, std::uint32_t v) {
  // High byte first: 258 becomes the bytes 00 00 01 02.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFFu);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts after the length.
  const std::size_t start = out.size();
  out += type;
  out += data;
  PutBig32(out, Crc32(std::string_view(out).substr(start)));
}

// The zlib stream of `raw` without compression: stored deflate blocks, whose bytes
// do not depend on how a compressor searches for matches.
std::string StoredZlib(const std::string& raw) {
  // Goes in as the room available and comes back as the stream's real length, to which the string
  // is then cut.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  const int status = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                               reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                               Z_NO_COMPRESSION);
  assert(status == Z_OK);
  (void)status;
  out.resize(size);
  return out;
}

}  // namespace

std::string Png(const Image& image, const std::vector<Rgb>& palette, int clear) {
  assert(!palette.empty() && palette.size() <= 256);
  std::string out = "\x89PNG\r\n\x1a\n";

  std::string header;
  PutBig32(header, static_cast<std::uint32_t>(image.Width()));
  PutBig32(header, static_cast<std::uint32_t>(image.Height()));
  // The explicit 5 keeps the zero bytes, the first of which would otherwise end the string.
  header += std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, palette, deflate, no filter set, no interlace
  Chunk(out, "IHDR", header);

  std::string plte;
  for (const Rgb& c : palette) plte.append(c.begin(), c.end());
  Chunk(out, "PLTE", plte);

  if (clear >= 0 && static_cast<std::size_t>(clear) < palette.size()) {
    // Entries past the end of this list count as opaque, so it stops at `clear`: for 2 it is FF FF
    // 00.
    std::string alpha(static_cast<std::size_t>(clear) + 1, '\xFF');
    alpha.back() = '\0';
    Chunk(out, "tRNS", alpha);
  }

  std::string raw;
  for (int y = 0; y < image.Height(); ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < image.Width(); ++x) {
      assert(image.At(x, y) < palette.size());
      raw += static_cast<char>(image.At(x, y));
    }
  }
  Chunk(out, "IDAT", StoredZlib(raw));
  Chunk(out, "IEND", "");
  return out;
}

}  // namespace deskcalc::artgen
